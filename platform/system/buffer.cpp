/*
 * Serves requests of kLarge bytes and up from a shared pool over the system's blocks, and smaller
 * ones from malloc. While a BufferReuse lives, freed large blocks collect in the pool and later
 * requests take them where one fits; the end of the last one returns the leftovers to the system.
 * The size given to freeBuffer picks the path, so it must be the size asked for.
 */
#include "platform/system/buffer.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/system/system_blocks.h"

namespace platform {
namespace {

struct Block {
    void* start;
    std::size_t bytes;  // as the system was asked
};

// The large blocks given back while a BufferReuse lives, and those of them handed out again.
class Pool {
public:
    static Pool& instance() {
        static Pool pool;
        return pool;
    }

    void* take(std::size_t bytes) {
        {
            const std::lock_guard lock(mutex_);
            // The smallest kept block that fits, as a reloaded list's own buffer must.
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it) {
                // A kept block of 8 MiB serves a request for 7 MiB, as the spare 1 MiB is just an
                // eighth of it, but not one for 6 MiB.
                if (fitsInReused(it->bytes, bytes) &&
                    (best == kept_.end() || it->bytes < best->bytes)) {
                    best = it;
                }
            }
            if (best != kept_.end()) {
                // Recorded as lent before it leaves kept_, so that a push_back that throws loses
                // no block.
                lent_.push_back(*best);
                kept_.erase(best);
                return lent_.back().start;
            }
        }
        return system_blocks::take(bytes);
    }

    void giveBack(void* start, std::size_t bytes) noexcept {
        Block block{start, bytes};
        {
            const std::lock_guard lock(mutex_);
            for (auto it = lent_.begin(); it != lent_.end(); ++it) {
                if (it->start == start) {
                    // A reused block can be larger than its last request, so the recorded size
                    // replaces the caller's.
                    block = *it;
                    lent_.erase(it);
                    break;
                }
            }
            if (reusing_ > 0) {
                try {
                    kept_.push_back(block);
                    return;
                } catch (const std::bad_alloc&) {
                    // Not kept, then: returned below.
                }
            }
        }
        system_blocks::giveBack(block.start, block.bytes);
    }

    void beginReuse() {
        const std::lock_guard lock(mutex_);
        ++reusing_;
    }

    void endReuse() noexcept {
        std::vector<Block> unused;
        {
            const std::lock_guard lock(mutex_);
            if (--reusing_ > 0) return;
            // Taken out under the lock and given back after it, so other threads do not wait for
            // the system calls.
            unused.swap(kept_);
        }
        for (const Block& block : unused) system_blocks::giveBack(block.start, block.bytes);
    }

private:
    std::mutex mutex_;
    int reusing_ = 0;
    std::vector<Block> kept_;
    std::vector<Block> lent_;
};

}  // namespace

void* allocateBuffer(std::size_t bytes) {
    if (bytes >= system_blocks::kLarge) return Pool::instance().take(bytes);
    // malloc(0) may return null, which would pass for exhausted memory on the next line.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void freeBuffer(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes >= system_blocks::kLarge) {
        Pool::instance().giveBack(block, bytes);
        return;
    }
    std::free(block);
}

BufferReuse::BufferReuse() {
    Pool::instance().beginReuse();
}

BufferReuse::~BufferReuse() {
    Pool::instance().endReuse();
}

}  // namespace platform
