#pragma once

// Packs "PRF" version 3 archives: a 16-byte head, the file data, then the
// folder and file tables, scrambled together, at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

class ARCHIVE_WRITER {
public:
    // path: '\'-separated ("TXT\\texts.str"); its folders are made as needed.
    void AddFile(const std::string& path, const std::string& bytes);
    // An entry of size -1: the path disappears when this archive is mounted.
    void DeletePath(const std::string& path);
    // The whole archive.
    std::string Write(std::uint32_t stamp) const;
    // The unscrambled folder and file tables of Write (their checksum is the
    // archive's share of the game's data checksum).
    std::string PlainTables() const;

private:
    struct FOLDER {
        std::string path;
        int parent;  // 0: the root; k: the k-th folder
        std::string name;
    };
    struct FILE {
        std::string bytes;
        std::int32_t size;
        int folder;
        std::string name;
    };
    int FolderIndex(const std::string& folderPath);
    void Add(const std::string& path, const std::string& bytes, std::int32_t size);
    std::string Tables(std::int64_t* dataEnd) const;

    std::vector<FOLDER> folders_;
    std::vector<FILE> files_;
};

// Writes the bytes to path aside, then puts them in place; false on a fault.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace GAMEDATA
