#pragma once

#include <cstddef>

// Large blocks of memory straight from the system, each its own mapping, so that giving one back
// returns its memory whatever the C library's heap holds. Each system's file has its own.
namespace platform::system_blocks {

// Below this size the C library's heap serves.
constexpr std::size_t kLarge = std::size_t{1} << 20;

// Room for `bytes`; throws std::bad_alloc when the system has none.
void* take(std::size_t bytes);
// A block from take(), `bytes` as asked of it.
void giveBack(void* block, std::size_t bytes) noexcept;

}  // namespace platform::system_blocks
