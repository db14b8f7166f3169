// A temporary folder for a test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class TempTree {
public:
    TempTree() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qor-watch-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }

    // Creates the folder (and its parents) below the root; returns its path.
    std::string folder(const std::string& relative) const {
        std::string path = root_ + "/" + relative;
        std::filesystem::create_directories(path);
        return path;
    }

    static void write(const std::string& path, const std::string& text = "x") {
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::string root_;
};
