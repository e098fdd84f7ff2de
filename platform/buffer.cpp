#include "platform/buffer.h"

#include <cstdint>
#include <cstdlib>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// Below this, the C library's heap serves; above it, every block is a mapping of its own, so
// that freeing it returns it to the system whatever the heap's state.
constexpr std::size_t kLarge = std::size_t{1} << 20;

}  // namespace

void* allocateBuffer(std::size_t bytes) {
#if defined(__unix__)
    if (bytes >= kLarge) {
        // No reservation against the system's commit limit: a line-start buffer is reserved for
        // the worst case and only the part written is ever touched.
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
#endif
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void freeBuffer(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#if defined(__unix__)
    if (bytes >= kLarge) {
        ::munmap(block, bytes);
        return;
    }
#else
    (void)bytes;
#endif
    std::free(block);
}

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
namespace {

// Asks the system for the pages of [p, p + bytes) with `advice`, from the page `p` is in.
void advise(const void* p, std::size_t bytes, int advice) noexcept {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace
#endif

void prefault(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes >= kLarge) advise(p, bytes, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace platform
