#include "platform/system/buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/system/system_blocks.h"

namespace platform {
namespace {

using system_blocks::kLarge;

#if defined(__linux__)
// Large blocks start on a huge page's boundary and ask for huge pages: giving a process fresh
// memory a small page at a time costs more than reading a dictionary file into it.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

void* mapLarge(std::size_t bytes) {
    // No reservation against the system's commit limit: a line-start buffer is reserved for
    // the worst case and only the part written is ever touched.
    void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t end = (aligned + bytes + page - 1) & ~(page - 1);
    if (aligned > begin) ::munmap(mapped, aligned - begin);
    if (begin + bytes + kHugePage > end) {
        ::munmap(reinterpret_cast<void*>(end), begin + bytes + kHugePage - end);
    }
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
#else
void* mapLarge(std::size_t bytes) {
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}
#endif

}  // namespace

void* system_blocks::take(std::size_t bytes) {
    return mapLarge(bytes);
}

void system_blocks::giveBack(void* block, std::size_t bytes) noexcept {
    ::munmap(block, bytes);
}

void giveBackPages(void* p, std::size_t bytes) noexcept {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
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
