#pragma once

// A scratch folder for tests and benchmarks: a new folder under the system's
// temporary folder, removed with everything in it when the object goes.
// Header-only, so benchmark programs use it without the test library.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace TESTING {

// Makes a new, empty folder "<temporary folder>/<prefix>-XXXXXX"; "" when it
// cannot be made.
inline std::string MakeTemporaryFolder(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

class SCRATCH_FOLDER {
public:
    explicit SCRATCH_FOLDER(const std::string& prefix = "oxlin-scratch")
        : path_(MakeTemporaryFolder(prefix)) {}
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
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

private:
    std::string path_;
};

}  // namespace TESTING
