#include <cstdlib>
#include <new>

#include "platform/system/buffer.h"

// The C library's heap serves every block; Windows gives a large freed block back by itself.
namespace platform {

void* allocateBuffer(std::size_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void freeBuffer(void* block, std::size_t) noexcept {
    std::free(block);
}

void prefault(void*, std::size_t) noexcept {}

}  // namespace platform
