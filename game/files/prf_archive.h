#pragma once

// The layout of the game's "PRF" archives: a 16-byte head ("PRF", version 3,
// the byte sizes of the folder table and of the file table, a time stamp),
// the file data, and at the end the folder table followed by the file table,
// scrambled together by the word scrambler. Every size, index and offset is
// checked here before a reader takes anything from the tables.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"

namespace GAME {

inline constexpr int kPrfHeadSize = 16;
inline constexpr int kPrfMaxFolders = 1024;

struct PRF_HEAD {
    std::int64_t folderTableSize = 0;
    std::int64_t fileTableSize = 0;
    std::uint32_t stamp = 0;
};

// False unless the 16 bytes begin with the signature and version 3.
bool ReadPrfHead(const unsigned char* head, PRF_HEAD& out);
// Null when both tables lie inside an archive of archiveSize bytes after
// its head, else why not.
const char* CheckPrfTableSizes(const PRF_HEAD& head, std::int64_t archiveSize);

// Index 0 is the root; k is the k-th folder of the table, counting from 1.
struct PRF_FOLDER_RECORD {
    int parent;
    const char* name;
};
// A negative size deletes the path; a file's bytes lie inside the archive.
struct PRF_FILE_RECORD {
    std::int32_t offset;
    std::int32_t size;
    int folder;
    const char* name;
};

// The unscrambled tables of one archive; the names point into Bytes().
class PRF_TABLES {
public:
    // Takes the archive's last folderTableSize + fileTableSize bytes (still
    // scrambled), unscrambles a copy and checks every record: null when all
    // are good, else why not (and nothing is kept).
    const char* Read(const unsigned char* tables, const PRF_HEAD& head, std::int64_t archiveSize);

    const char* Bytes() const { return bytes_.get(); }
    std::int64_t Length() const { return length_; }
    const CORE::ARRAY<PRF_FOLDER_RECORD>& Folders() const { return folders_; }
    const CORE::ARRAY<PRF_FILE_RECORD>& Files() const { return files_; }

private:
    const char* ReadFolders(const char* p, const char* end);
    const char* ReadFiles(const char* p, const char* end, std::int64_t archiveSize);

    std::unique_ptr<char[]> bytes_;
    std::int64_t length_ = 0;
    CORE::ARRAY<PRF_FOLDER_RECORD> folders_;
    CORE::ARRAY<PRF_FILE_RECORD> files_;
};

}  // namespace GAME
