#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/line_scan.h"
#include "platform/text/line_scan_variants.h"
#include "platform/text/line_split.h"

namespace {

// Texts drawn from a few bytes, so that CR, LF, CR LF, the bytes asked for and NULs fall at
// every place of a block and across blocks.
struct Text {
    const char* name;
    std::string alphabet;
};

const Text kTexts[] = {
    {"CrLf", std::string("abAB\r\nx", 7)},  {"LfOnly", std::string("abAB\nxy", 7)},
    {"LoneCr", std::string("abAB\rxy", 7)}, {"Ends", std::string("a\r\n\r\nb\n\r", 8)},
    {"Nul", std::string("abAB\r\nx\0", 8)},
};

std::string drawn(const Text& text, unsigned seed, size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, ' ');
    // A NUL only now and then, so that blocks without one are common too.
    for (char& c : bytes) {
        do {
            c = text.alphabet[random() % text.alphabet.size()];
        } while (c == '\0' && random() % 40 != 0);
    }
    return bytes;
}

bool endsAt(const std::string& text, size_t k) {
    return text[k] == '\n' || (text[k] == '\r' && !(k + 1 < text.size() && text[k + 1] == '\n'));
}

bool in(const platform::ByteSet& set, char c) {
    if (set.any) return true;
    for (const char b : set.bytes)
        if (b == c) return true;
    return false;
}

class LineBlocksTest : public testing::TestWithParam<Text> {};

TEST_P(LineBlocksTest, EveryBuildAgreesWithTheLineRule) {
    const platform::ByteSet sets[] = {
        platform::ByteSet{}, {{'a', 'A', 'a', 'a'}, false}, {{'b', 'B', 'b', 'b'}, false}};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = drawn(GetParam(), seed, 64 * 9 + seed);
        for (const platform::BlockPasses& passes : platform::blockPassVariants()) {
            SCOPED_TRACE(std::string(passes.name) + ", seed " + std::to_string(seed));
            for (const auto& first : sets) {
                for (const auto& second : sets) {
                    // What scanBlocks must find, block by block, by the rule itself.
                    std::vector<platform::LineStart> expected;
                    size_t expectedEnds = 3;  // counted on from what the caller had
                    size_t pos = 0;
                    bool nul = false;
                    for (; pos + 66 <= text.size(); pos += 64) {
                        if (text.substr(pos, 64).find('\0') != std::string::npos) {
                            nul = true;
                            break;
                        }
                        for (size_t k = pos; k < pos + 64; ++k) {
                            if (!endsAt(text, k)) continue;
                            ++expectedEnds;
                            if (in(first, text[k + 1]) && in(second, text[k + 2])) {
                                expected.push_back({k + 1, expectedEnds});
                            }
                        }
                    }
                    std::vector<platform::LineStart> found(64 * 10);
                    size_t ends = 3;
                    const platform::BlockScan scan =
                        passes.scan(text.data(), 0, text.size(), first, second, ends, found.data(),
                                    found.size());
                    EXPECT_EQ(scan.pos, pos);
                    EXPECT_EQ(scan.nul, nul);
                    EXPECT_EQ(ends, expectedEnds);
                    ASSERT_EQ(scan.found, expected.size());
                    for (size_t i = 0; i < expected.size(); ++i) {
                        EXPECT_EQ(found[i].at, expected[i].at) << i;
                        EXPECT_EQ(found[i].row, expected[i].row) << i;
                    }
                }
            }

            // Each block's ends, up to a NUL.
            for (size_t pos = 0; pos + 65 <= text.size(); pos += 64) {
                uint64_t expected = 0;
                bool expectedNul = false;
                for (size_t k = 0; k < 64 && !expectedNul; ++k) {
                    expectedNul = text[pos + k] == '\0';
                    if (!expectedNul && endsAt(text, pos + k)) expected |= uint64_t{1} << k;
                }
                bool nul = false;
                EXPECT_EQ(passes.endsIn(text.data() + pos, nul), expected) << pos;
                EXPECT_EQ(nul, expectedNul) << pos;
            }

            // Skipping stops at the block that holds the end sought, or a NUL.
            for (size_t want = 1; want < 200; want += 7) {
                size_t need = want;
                size_t expectedPos = 0;
                size_t expectedNeed = want;
                for (; expectedPos + 65 <= text.size(); expectedPos += 64) {
                    const std::string block = text.substr(expectedPos, 64);
                    if (block.find('\0') != std::string::npos) break;
                    size_t count = 0;
                    for (size_t k = expectedPos; k < expectedPos + 64; ++k)
                        count += endsAt(text, k);
                    if (count >= expectedNeed) break;
                    expectedNeed -= count;
                }
                EXPECT_EQ(passes.skip(text.data(), 0, text.size(), need), expectedPos) << want;
                EXPECT_EQ(need, expectedNeed) << want;
            }

            // The split's blocks: a line starts after every end, from any place to any place,
            // up to a block that holds a NUL.
            for (const size_t from : {size_t{0}, size_t{7}, size_t{64}}) {
                for (const size_t to :
                     {text.size(), text.size() - 1, size_t{64 * 4}, size_t{64 * 4 + 10}}) {
                    std::vector<uint32_t> expected{9};  // what the caller had found before
                    size_t expectedPos = from;
                    for (; expectedPos + 64 <= to && expectedPos + 65 <= text.size();
                         expectedPos += 64) {
                        if (text.substr(expectedPos, 64).find('\0') != std::string::npos) break;
                        for (size_t k = expectedPos; k < expectedPos + 64; ++k) {
                            if (endsAt(text, k)) expected.push_back(static_cast<uint32_t>(k + 1));
                        }
                    }
                    std::vector<uint32_t> out(text.size() + 1);
                    out[0] = 9;
                    size_t lines = 1;
                    EXPECT_EQ(passes.starts(text.data(), from, to, text.size(), out.data(), lines),
                              expectedPos)
                        << from << " to " << to;
                    out.resize(lines);
                    EXPECT_EQ(out, expected) << from << " to " << to;
                }
            }
        }
    }
}

// Where a line's end must be, by the rule: the line starts after each end, from the first byte
// to the NUL that ends the text.
std::vector<uint32_t> startsByTheRule(const std::string& text) {
    std::vector<uint32_t> starts;
    const size_t size = std::min(text.find('\0'), text.size());
    if (size == 0) return starts;
    starts.push_back(0);
    for (size_t k = 0; k + 1 < size; ++k) {
        if (endsAt(text, k)) starts.push_back(static_cast<uint32_t>(k + 1));
    }
    return starts;
}

TEST_P(LineBlocksTest, SplitInStepsOfAnySizeFindsTheLinesOfTheRule) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = drawn(GetParam(), seed, 64 * 5 + seed * 3);
        for (const size_t step :
             {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{100}, text.size()}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", steps of " + std::to_string(step));
            // As a list finds its lines: a step at a time, until the end or a NUL.
            std::vector<uint32_t> starts(text.size() + 1);
            starts[0] = 0;
            size_t lines = 1;
            size_t size = text.size();
            for (size_t from = 0; from < size;) {
                const size_t to = std::min(from + step, size);
                const platform::SplitStep split =
                    platform::findLineStarts(text.data(), from, to, size, starts.data(), lines);
                if (split.nul) {
                    EXPECT_EQ(text[split.end], '\0');
                    EXPECT_EQ(text.find('\0', from), split.end);
                    size = split.end;
                } else {
                    EXPECT_EQ(split.end, to);
                }
                from = split.end;
            }
            starts.resize(lines);
            // A terminator just before the NUL starts no line, as the list drops it.
            while (!starts.empty() && starts.back() >= size) starts.pop_back();
            EXPECT_EQ(starts, startsByTheRule(text));
        }
    }
}

// A sparse split fed the text a piece at a time, as a file is read: pieces that end inside a
// CR LF, just after a kept start or inside a block must keep exactly the rule's starts, one in
// `every`, and count every line; from each kept start, every line up to the next is found.
TEST_P(LineBlocksTest, SparseSplitKeepsEveryNthStartOfTheRule) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = drawn(GetParam(), seed, 64 * 6 + seed * 5);
        const std::vector<uint32_t> rule = startsByTheRule(text);
        const size_t size = std::min(text.find('\0'), text.size());
        for (const size_t every : {size_t{1}, size_t{2}, size_t{3}, size_t{16}, size_t{64}}) {
            for (const size_t piece : {size_t{1}, size_t{2}, size_t{63}, size_t{65}, text.size()}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", every " + std::to_string(every) +
                             ", pieces of " + std::to_string(piece));
                platform::SparseSplit split(every, text.size());
                for (size_t known = std::min(piece, text.size()); known < text.size();
                     known += piece) {
                    split.advance(text.data(), known, false);
                }
                split.advance(text.data(), text.size(), true);
                EXPECT_EQ(split.size(), size);
                EXPECT_EQ(split.lines(), rule.size());
                const platform::Buffer<uint32_t> kept = split.takeStarts();
                std::vector<uint32_t> expected;
                for (size_t k = 0; k < rule.size(); k += every) expected.push_back(rule[k]);
                ASSERT_EQ(std::vector<uint32_t>(kept.begin(), kept.end()), expected);
                for (size_t k = 0; k < rule.size(); ++k) {
                    EXPECT_EQ(
                        platform::startAfterLines(text.data(), kept[k / every], size, k % every),
                        rule[k])
                        << "line " << k;
                }
            }
        }
    }
}

TEST_P(LineBlocksTest, AfterLineEndsFindsTheLineAfterTheEndSought) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string text = drawn(GetParam(), seed, 64 * 4 + seed);
        for (size_t pos = 0; pos + 65 <= text.size(); pos += 16) {
            for (size_t need = 1; need <= 66; ++need) {
                size_t expected = 0;
                size_t passed = 0;
                for (size_t k = pos; k < pos + 64 && text[k] != '\0' && expected == 0; ++k) {
                    if (endsAt(text, k) && ++passed == need) expected = k + 1 - pos;
                }
                EXPECT_EQ(platform::afterLineEnds(text.data() + pos, need), expected)
                    << "seed " << seed << ", at " << pos << ", end " << need;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBlocksTest, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<Text>& text) { return text.param.name; });

TEST(LineBlocksTest, StopsWhereTheFoundLinesWouldNotFit) {
    // Every line wanted: a block of one-byte lines finds 32, and room for 90 lines takes one
    // block only, as the next might find 64.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "a\n";
    for (const platform::BlockPasses& passes : platform::blockPassVariants()) {
        std::vector<platform::LineStart> found(90);
        size_t ends = 0;
        const platform::BlockScan scan =
            passes.scan(text.data(), 0, text.size(), {}, {}, ends, found.data(), found.size());
        EXPECT_EQ(scan.pos, 64u) << passes.name;
        EXPECT_EQ(scan.found, 32u) << passes.name;
        EXPECT_EQ(ends, 32u) << passes.name;
    }
}

// A line's text ends at its CR, LF or NUL, or where the caller stops looking. The bytes before
// the one that ends it are those that a carry between bytes could take for it (0x01 beside a
// NUL, 0x0C beside a CR, 0x0B beside an LF), at every place of an eight-byte step.
TEST(TextEndTest, StopsAtTheFirstEndOfTheLine) {
    for (const char filler : {'a', '\x01', '\x0B', '\x0C', '\x0E', '\x80', '\xFF'}) {
        for (const char stop : {'\r', '\n', '\0', 'z'}) {
            for (size_t at = 0; at < 24; ++at) {
                std::string text(24, filler);
                text[at] = stop;
                for (const size_t from : {size_t{0}, size_t{1}, size_t{3}, size_t{8}}) {
                    for (size_t to = from; to <= text.size(); ++to) {
                        size_t expected = from;
                        while (expected < to && text[expected] != '\r' && text[expected] != '\n' &&
                               text[expected] != '\0') {
                            ++expected;
                        }
                        EXPECT_EQ(platform::textEnd(text.data(), from, to), expected)
                            << int{filler} << " " << int{stop} << " at " << at << ", " << from
                            << " to " << to;
                    }
                }
            }
        }
    }
}

}  // namespace
