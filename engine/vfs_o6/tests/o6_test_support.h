#pragma once

// Helpers shared by the O6 folder-file tests: containers in "!MEM\o6\",
// built with the folder's own writer.

#include <map>
#include <string>

#include "vfs/file_interfaces.h"
#include "vfs/tests/fault_test_support.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

namespace O6_TEST {

using FILES = FAULT_TEST::FILES;

// A new empty memory file "!MEM\o6\<name>".
inline GCPTR<VFS::OFILE> MemFile(const std::string& name) {
    return VFS::GetRoot()->CreateFile(CORE::STRING("!MEM\\o6\\") + name.c_str(), VFS::CREATE | VFS::TRUNCATE);
}

inline std::string Bytes(VFS::IFILE& file) {
    return VFS_TEST::ReadAll(file);
}

inline void SetBytes(VFS::OFILE& file, const std::string& bytes) {
    file.Seek(0);
    file.Truncate();
    VFS_TEST::WriteText(file, bytes);
}

// Closes a top-level folder: the sub-folders it caches first.
inline void Close(GCPTR<VFS::ENUMERATOR>& folder) {
    folder->FlushCache();
    folder.Release();
}

inline void WriteFile(VFS::ENUMERATOR& folder, const std::string& path, const std::string& content) {
    GCPTR<VFS::OFILE> file = folder.CreateFile(path.c_str(), VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    VFS_TEST::WriteText(*file, content);
}

// Every file of the folder and its sub-folders, by path.
using FAULT_TEST::Contents;

}  // namespace O6_TEST
