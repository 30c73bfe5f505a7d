#pragma once

// Helpers of the 6B folder and file tests: volumes made with the folder's
// own writer in memory files, and their entries.

#include <string>

#include "v6b_test_support.h"
#include "vfs_6b/file_6b.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_6b/volume.h"

namespace V6B_TEST {

// The root folder of a volume in file: a new one with create set.
inline GCPTR<VFS::FOLDER_6B> Root(const GCPTR<VFS::OFILE>& file, bool create = false) {
    return GCPTR<VFS::FOLDER_6B>(new VFS::FOLDER_6B(file, create, false));
}

inline void Put(VFS::ENUMERATOR& folder, const char* path, const std::string& content) {
    GCPTR<VFS::OFILE> file = folder.CreateFile(path, VFS::CREATE | VFS::TRUNCATE);
    VFS_TEST::WriteText(*file, content);
}

inline std::string Get(VFS::ENUMERATOR& folder, const char* path) {
    return VFS_TEST::ReadAll(*folder.OpenFile(path, 0));
}

// The MFT record of the file with that lower-cased key (number in *number).
inline VFS6B::MFT_RECORD FileRecord(VFS6B::VOLUME& volume, const char* key, int* number = nullptr) {
    const int record = volume.GetNode(volume.FindString(key)).record;
    if (number)
        *number = record;
    VFS6B::MFT_RECORD result;
    volume.ReadRecord(record, result);
    return result;
}

// The names of a folder's entries in listing order, folders marked with '\'.
inline std::string Names(VFS::ENUMERATOR& folder, const char* pattern = "*") {
    VFS::FILEINFO_ARRAY entries;
    folder.List(entries, pattern, "*", "*", 0);
    std::string names;
    for (const VFS::FILEINFO& entry : entries) {
        names += names.empty() ? "" : " ";
        names += entry.name.c_str();
        if (entry.attributes & VFS::FILEINFO::IS_FOLDER)
            names += "\\";
    }
    return names;
}

}  // namespace V6B_TEST
