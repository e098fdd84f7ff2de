#include "platform/system/buffer.h"

#include <windows.h>

#include <cstdint>
#include <new>

#include "platform/system/system_blocks.h"

namespace platform {

// Reserved and committed in one call: the heap would do the same for a block this large, a
// piece at a time.
void* system_blocks::take(std::size_t bytes) {
    void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void system_blocks::giveBack(void* block, std::size_t) noexcept {
    ::VirtualFree(block, 0, MEM_RELEASE);
}

// Their contents are dropped, and unlocking pages that are not locked takes them out of the
// working set; the range stays committed, so the block can still be written anywhere.
void giveBackPages(void* p, std::size_t bytes) noexcept {
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    const auto page = static_cast<std::uintptr_t>(system.dwPageSize);
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end <= begin) return;
    void* const first = reinterpret_cast<void*>(begin);
    if (::VirtualAlloc(first, end - begin, MEM_RESET, PAGE_READWRITE) != nullptr) {
        ::VirtualUnlock(first, end - begin);
    }
}

// Windows has no call that gives fresh memory its pages ahead of their writing.
void prefault(void*, std::size_t) noexcept {}

}  // namespace platform
