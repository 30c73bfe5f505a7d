#pragma once

// A scratch folder for tests and benchmarks: a new folder under /tmp,
// removed with everything in it when the object goes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform_test {

class SCRATCH_FOLDER {
public:
    SCRATCH_FOLDER() {
        char pattern[] = "/tmp/oxlin-scratch-XXXXXX";
        if (::mkdtemp(pattern))
            path_ = pattern;
    }
    ~SCRATCH_FOLDER() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    SCRATCH_FOLDER(const SCRATCH_FOLDER&) = delete;
    SCRATCH_FOLDER& operator=(const SCRATCH_FOLDER&) = delete;

    // The folder's POSIX path ("" when it could not be made).
    const std::string& Path() const { return path_; }
    // Writes a file ('/'-separated path inside the folder), making its folders.
    void Put(const std::string& relative, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(path_ + "/" + relative).parent_path());
        std::ofstream(path_ + "/" + relative, std::ios::binary) << content;
    }
    // A file's content ("" when it is missing).
    std::string Get(const std::string& relative) const {
        std::ifstream in(path_ + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

}  // namespace platform_test
