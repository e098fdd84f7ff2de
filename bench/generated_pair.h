#pragma once

#include <filesystem>
#include <string>

// A made-up dictionary pair in the shape of the real ones, for the benchmarks: the same bytes
// for the same seed, so runs compare.
namespace bench {

// Both benchmarks read the same pair, so their yardsticks measure the same bytes.
inline constexpr int kPairLines = 1'000'000;
inline constexpr unsigned kPairSeed = 20240607;

struct GeneratedPair {
    std::string words;     // the word file's bytes, CR LF after each line
    std::string meanings;  // the meaning file's bytes, line for line with `words`
};

// Entries of 3 to 15 Windows-1254 letters, the Turkish ones among them: most small, some
// capitalised or in capitals, and about 3% an earlier entry again in another case. Each meaning
// is 20 to 56 bytes of small words, as long as real ones: about 11 MB of words and 40 MB of
// meanings for a million lines.
GeneratedPair generatePair(int lines, unsigned seed);

// Writes the pair as the English to Elvish files into `folder` and flushes them to disk, so no
// write-back runs during the timed part. Throws std::runtime_error if a file was not written
// whole.
void writePair(const GeneratedPair& pair, const std::filesystem::path& folder);

}  // namespace bench
