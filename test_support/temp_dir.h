#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder for one test, removed with everything in it at the end. The test names its
// files there by full path and hands the folder to the code under test; the working directory
// is never changed, so nothing depends on where the test was started.
class TempDir {
public:
    TempDir() {
        // Tests may run side by side: a folder that this constructor made itself is theirs alone.
        std::random_device random;
        do {
            path_ =
                std::filesystem::temp_directory_path() / ("marudin-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& path() const { return path_; }

    // The full path of `name` in the folder, as the code under test is given it.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // A file in the folder, by its name there.
    void write(const std::string& name, std::string_view bytes) const {
        writeFile(path_ / name, bytes);
    }
    std::string read(const std::string& name) const { return readFile(path_ / name); }

    // Any file, by its full path.
    static void writeFile(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Makes the file `size` bytes long, its new bytes a hole that takes no room where the file
    // system allows: false when the file system takes no file that large.
    static bool grow(const std::filesystem::path& file, std::uintmax_t size) {
        std::error_code failure;
        std::filesystem::resize_file(file, size, failure);
        return !failure;
    }

    // The lines as a file holds them, each followed by CR LF.
    static std::string crlfLines(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        return bytes;
    }

private:
    std::filesystem::path path_;
};
