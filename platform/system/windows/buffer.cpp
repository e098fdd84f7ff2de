#include "platform/system/buffer.h"

#include <windows.h>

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

// Windows has no call that gives fresh memory its pages ahead of their writing.
void prefault(void*, std::size_t) noexcept {}

}  // namespace platform
