#pragma once

// The configuration folder of test programs. Every test main points
// OXLIN_CONFIG_HOME at a fresh temporary folder, so no test ever reads or
// writes the user's real configuration; a test that needs a pristine folder
// of its own holds a SCOPED_CONFIG_FOLDER.

#include <optional>
#include <string>

#include "testing/scratch_folder.h"

namespace TESTING {

// Points the configuration folder at path (ends the program when path is
// empty: without a folder of its own it would use the user's).
void PointConfigFolderAt(const std::string& path);

// A fresh configuration folder for the object's life; afterwards the
// previous setting is back and the folder is removed.
class SCOPED_CONFIG_FOLDER {
public:
    SCOPED_CONFIG_FOLDER();
    ~SCOPED_CONFIG_FOLDER();
    SCOPED_CONFIG_FOLDER(const SCOPED_CONFIG_FOLDER&) = delete;
    SCOPED_CONFIG_FOLDER& operator=(const SCOPED_CONFIG_FOLDER&) = delete;

    // The folder's POSIX path.
    const std::string& Path() const { return folder_.Path(); }

private:
    std::optional<std::string> previous_;  // the setting before, when there was one
    SCRATCH_FOLDER folder_;
};

}  // namespace TESTING
