#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// A fresh working directory for one test: the system names its files relative to the current
// directory, so each test runs inside its own and leaves nothing behind.
class TempDir {
public:
    TempDir() : previous_(std::filesystem::current_path()) {
        // Tests may run side by side: a folder that this constructor made itself is theirs alone.
        std::random_device random;
        do {
            path_ =
                std::filesystem::temp_directory_path() / ("marudin-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
        std::filesystem::current_path(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

    const std::filesystem::path& path() const { return path_; }

    static void write(const std::string& name, std::string_view bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // The lines as a file holds them, each followed by CR LF.
    static std::string crlfLines(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        return bytes;
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
