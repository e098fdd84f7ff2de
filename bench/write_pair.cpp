// Writes the benchmarks' generated pair into a folder, for the scripts that time the real
// programs on it: write_pair FOLDER [LINES], a million lines unless LINES says otherwise.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/generated_pair.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: write_pair FOLDER [LINES]\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        const int lines = argc == 3 ? std::stoi(argv[2]) : bench::kPairLines;
        const bench::GeneratedPair pair = bench::generatePair(lines, bench::kPairSeed);
        bench::writePair(pair, argv[1]);
        std::printf("%s: %zu bytes of words, %zu bytes of meanings\n", argv[1], pair.words.size(),
                    pair.meanings.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_pair: %s\n", e.what());
        return 1;
    }
    return 0;
}
