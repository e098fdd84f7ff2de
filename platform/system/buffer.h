#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Storage for the large arrays a dictionary lives in: its file bytes, line offsets and index.
// New elements are left uninitialised, since a buffer sized for a whole file is overwritten by
// it at once. Large blocks come straight from the system and go straight back to it when freed,
// so a large dictionary leaves nothing behind once another one replaces it; room reserved but
// never written costs no memory, only address space.
namespace platform {

void* allocateBuffer(std::size_t bytes);
// `bytes` as asked of allocateBuffer.
void freeBuffer(void* block, std::size_t bytes) noexcept;

// While one lives, the large blocks freed are kept, and a large block asked for is one of them
// where one fits: memory that already has its pages, which fresh memory is given one fault at a
// time. Those not taken again go back to the system when the last one ends. For replacing a
// dictionary by the next: the memory of the last pair serves the next one.
class BufferReuse {
public:
    BufferReuse();
    ~BufferReuse();
    BufferReuse(const BufferReuse&) = delete;
    BufferReuse& operator=(const BufferReuse&) = delete;
};

// Gives [p, p + bytes) its memory in one request to the system, for memory about to be written
// whole: a page fault for every page costs more than the writing itself. Only a hint.
void prefault(void* p, std::size_t bytes) noexcept;

// Hands the whole pages within [p, p + bytes) back to the system: the part of a block in use that
// was given memory ahead of a need that never came. What is left there is lost. Only a hint.
void giveBackPages(void* p, std::size_t bytes) noexcept;

// Asks for the cache line at `p` ahead of its use, so that the wait overlaps other work. Only a
// hint.
inline void prefetch(const void* p) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    static_cast<void>(p);
#endif
}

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

// Whether a buffer with room for `capacity` elements should hold `needed` of them again rather
// than give way to a new one: it must have the room, and not much more, since what lies past
// `needed` may have been written and so counts as the program's memory.
inline bool fitsInReused(std::size_t capacity, std::size_t needed) {
    return capacity >= needed && capacity - needed <= capacity / 8;
}

// `old` when it should hold `needed` elements again (see fitsInReused), else an empty buffer, with
// `old`'s memory given back first, before a new block is taken for them.
template <typename T>
Buffer<T> reusedFor(Buffer<T> old, std::size_t needed) {
    if (!fitsInReused(old.capacity(), needed)) old = Buffer<T>();
    return old;
}

// The memory a buffer's elements take: what has been written, not what was reserved.
template <typename T>
std::size_t footprint(const Buffer<T>& buffer) {
    return buffer.size() * sizeof(T);
}

}  // namespace platform
