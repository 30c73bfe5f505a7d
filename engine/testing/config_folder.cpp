/*
 * Redirects the configuration folder through an environment variable, for the whole process.
 */
#include "testing/config_folder.h"

#include <stdio.h>
#include <stdlib.h>

namespace TESTING {

namespace {

const char kVariable[] = "OXLIN_CONFIG_HOME";

}  // namespace

void PointConfigFolderAt(const std::string& path) {
    if (path.empty()) {
        ::fprintf(stderr, "test: cannot make a temporary configuration folder\n");
        ::abort();
    }
    ::setenv(kVariable, path.c_str(), 1);
}

SCOPED_CONFIG_FOLDER::SCOPED_CONFIG_FOLDER() : folder_("oxlin-config") {
    if (const char* value = ::getenv(kVariable))
        previous_ = value;
    PointConfigFolderAt(folder_.Path());
}

// This body runs before folder_ is destroyed, so the variable stops naming the folder before it
// goes. A variable that was unset becomes unset again, not empty.
SCOPED_CONFIG_FOLDER::~SCOPED_CONFIG_FOLDER() {
    if (previous_)
        ::setenv(kVariable, previous_->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

}  // namespace TESTING
