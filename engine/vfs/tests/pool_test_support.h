#pragma once

// Helpers of the compressed and string-pool stream tests.

#include "testing/plain_folder.h"
#include "vfs/streams/streams.h"

#include <string>

namespace VFS_TEST {

inline void WriteStream(VFS::OSTREAM& out, const std::string& text) {
    out.Write(text.data(), static_cast<int>(text.size()));
}

using TESTING::PLAIN_FOLDER;

}  // namespace VFS_TEST
