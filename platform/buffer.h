#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Storage for the large arrays a dictionary lives in: its file bytes, line offsets and index.
// New elements are left uninitialised, since a buffer sized for a whole file is overwritten
// by it at once; and blocks of 2 MiB and more ask the system for huge pages, so filling a
// million-line dictionary takes a handful of page faults instead of thousands. Freed large
// blocks are kept for the next dictionary.
namespace platform {

void* allocateBuffer(std::size_t bytes);
// `bytes` as asked of allocateBuffer.
void freeBuffer(void* block, std::size_t bytes) noexcept;
// The memory a block of `bytes` really takes, huge-page rounding included.
std::size_t bufferFootprint(std::size_t bytes);

template <typename T>
struct BufferAllocator {
    static_assert(std::is_trivially_copyable_v<T>);
    using value_type = T;

    BufferAllocator() = default;
    template <typename U>
    BufferAllocator(const BufferAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocateBuffer(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { freeBuffer(block, n * sizeof(T)); }

    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const BufferAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using Buffer = std::vector<T, BufferAllocator<T>>;
using Bytes = Buffer<char>;

template <typename T>
std::size_t footprint(const Buffer<T>& buffer) {
    return buffer.capacity() == 0 ? 0 : bufferFootprint(buffer.capacity() * sizeof(T));
}

}  // namespace platform
