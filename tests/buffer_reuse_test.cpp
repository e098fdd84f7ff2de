#include <gtest/gtest.h>

#include <cstddef>

#include "platform/system/buffer.h"

// A dictionary loaded in place of another writes into the memory the other one gave back, where
// it fits; the block keeps its whole size for whoever takes it next.
namespace {

constexpr std::size_t kBlock = std::size_t{8} << 20;

struct Asked {
    std::size_t bytes;
    bool reused;
};

class BufferReuseTest : public testing::TestWithParam<Asked> {};

TEST_P(BufferReuseTest, AFreedBlockServesALaterRequestItFitsClosely) {
    const platform::BufferReuse reuse;
    void* freed = platform::allocateBuffer(kBlock);
    platform::freeBuffer(freed, kBlock);
    void* taken = platform::allocateBuffer(GetParam().bytes);
    EXPECT_EQ(taken == freed, GetParam().reused);
    platform::freeBuffer(taken, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferReuseTest,
                         testing::Values(Asked{kBlock, true}, Asked{kBlock - kBlock / 8, true},
                                         Asked{kBlock - kBlock / 4, false},  // too much unused
                                         Asked{kBlock + 1, false},           // too small
                                         Asked{4096, false}));               // the heap's

TEST(BufferReuse, ABlockTakenForLessIsKeptWhole) {
    const platform::BufferReuse reuse;
    void* block = platform::allocateBuffer(kBlock);
    platform::freeBuffer(block, kBlock);
    void* smaller = platform::allocateBuffer(kBlock - kBlock / 8);
    ASSERT_EQ(smaller, block);
    platform::freeBuffer(smaller, kBlock - kBlock / 8);
    // Had it been kept at the size last asked, it would not hold this.
    void* again = platform::allocateBuffer(kBlock);
    EXPECT_EQ(again, block);
    static_cast<char*>(again)[kBlock - 1] = 1;
    platform::freeBuffer(again, kBlock);
}

TEST(BufferReuse, BlocksAreKeptUntilTheOutermostReuseEnds) {
    void* block = nullptr;
    {
        const platform::BufferReuse outer;
        {
            const platform::BufferReuse inner;
            block = platform::allocateBuffer(kBlock);
            platform::freeBuffer(block, kBlock);
        }
        void* taken = platform::allocateBuffer(kBlock);
        EXPECT_EQ(taken, block);
        platform::freeBuffer(taken, kBlock);
    }
}

}  // namespace
