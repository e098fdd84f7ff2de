#include "buffer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__unix__)

// Large blocks are mapped straight from the system with a small header holding their size,
// and a freed one is kept for the next load (choosing a direction again) rather than given
// back: fresh pages would have to be faulted in and zeroed again.
constexpr std::size_t kHeader = 64;
constexpr std::size_t kMaxKept = 8;

struct KeptBlocks {
    std::mutex mutex;
    std::vector<std::pair<char*, std::size_t>> blocks;  // mapping and its size
};

KeptBlocks& kept() {
    static KeptBlocks* blocks = new KeptBlocks;  // outlives every static buffer
    return *blocks;
}

void* mapLarge(std::size_t bytes) {
    const std::size_t size = bufferFootprint(bytes + kHeader);
    {
        KeptBlocks& k = kept();
        const std::lock_guard lock(k.mutex);
        // The smallest kept block that fits without wasting more than it holds.
        auto best = k.blocks.end();
        for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it) {
            if (it->second >= size && it->second <= 2 * size &&
                (best == k.blocks.end() || it->second < best->second)) {
                best = it;
            }
        }
        if (best != k.blocks.end()) {
            char* block = best->first;
            k.blocks.erase(best);
            return block + kHeader;
        }
    }
    void* mapping =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    ::madvise(mapping, size, MADV_HUGEPAGE);  // only a hint
#endif
    auto* block = static_cast<char*>(mapping);
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + kHeader;
}

void unmapLarge(void* data) noexcept {
    char* block = static_cast<char*>(data) - kHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    {
        KeptBlocks& k = kept();
        const std::lock_guard lock(k.mutex);
        if (k.blocks.size() < kMaxKept) {
            k.blocks.emplace_back(block, size);
            return;
        }
    }
    ::munmap(block, size);
}

#else

void* mapLarge(std::size_t bytes) {
    return std::malloc(bytes);
}
void unmapLarge(void* data) noexcept {
    std::free(data);
}

#endif

}  // namespace

std::size_t bufferFootprint(std::size_t bytes) {
    return bytes < kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* allocateBuffer(std::size_t bytes) {
    void* block =
        bytes < kHugePage ? std::malloc(std::max<std::size_t>(bytes, 1)) : mapLarge(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void freeBuffer(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes < kHugePage) {
        std::free(block);
    } else {
        unmapLarge(block);
    }
}

}  // namespace platform
