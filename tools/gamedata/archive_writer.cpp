/*
 * Collects files and deletions in memory and lays them out as one archive image. Adding an entry
 * first turns its folder into a number, creating missing folders on the way; writing then derives
 * both tables from the two lists. Offsets are computed in one walk over the file list and the data
 * is written in another, so both must keep the same order. A separate helper replaces a file on
 * disk by way of a temporary neighbour.
 */
#include "gamedata/archive_writer.h"

#include <cstdio>

#include "gamedata/prepared_data.h"

namespace GAMEDATA {

namespace {

// Least significant byte first; bits above the given byte count are dropped, so 0x1234 in 2 bytes
// becomes 34 12.
void AppendLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Returns a 1-based number, 0 being the root. Missing parents are added before the folder itself,
// so a parent's number is always the lower one: "A\B" on an empty list adds A as 1, then B with
// parent 1, and returns 2. Names are compared exactly, case included.
int ARCHIVE_WRITER::FolderIndex(const std::string& folderPath) {
    if (folderPath.empty())
        return 0;
    for (std::size_t i = 0; i < folders_.size(); ++i)
        if (folders_[i].path == folderPath)
            return static_cast<int>(i) + 1;
    const std::size_t cut = folderPath.rfind('\\');
    const int parent = cut == std::string::npos ? 0 : FolderIndex(folderPath.substr(0, cut));
    const std::string name = cut == std::string::npos ? folderPath : folderPath.substr(cut + 1);
    folders_.push_back(FOLDER{folderPath, parent, name});
    return static_cast<int>(folders_.size());
}

void ARCHIVE_WRITER::Add(const std::string& path, const std::string& bytes, std::int32_t size) {
    const std::size_t cut = path.rfind('\\');
    const int folder = cut == std::string::npos ? 0 : FolderIndex(path.substr(0, cut));
    files_.push_back(FILE{bytes, size, folder, cut == std::string::npos ? path : path.substr(cut + 1)});
}

void ARCHIVE_WRITER::AddFile(const std::string& path, const std::string& bytes) {
    Add(path, bytes, static_cast<std::int32_t>(bytes.size()));
}

void ARCHIVE_WRITER::DeletePath(const std::string& path) {
    Add(path, std::string(), -1);
}

std::string ARCHIVE_WRITER::Tables(std::int64_t* dataEnd) const {
    std::string folderTable;
    for (const FOLDER& folder : folders_) {
        AppendLE(folderTable, static_cast<std::uint32_t>(folder.parent), 2);
        folderTable += folder.name;
        folderTable += '\0';
    }
    std::string fileTable;
    // File data starts after the head: 3 letters, a version byte, two table sizes and the stamp
    // make 16 bytes.
    std::int64_t offset = 16;
    for (const FILE& file : files_) {
        // Deleted entries get offset 0 and take no data. A 10-byte file, a deletion and another
        // file get 16, 0 and 26.
        AppendLE(fileTable, static_cast<std::uint32_t>(file.size < 0 ? 0 : offset), 4);
        AppendLE(fileTable, static_cast<std::uint32_t>(file.size), 4);
        AppendLE(fileTable, static_cast<std::uint32_t>(file.folder), 2);
        fileTable += file.name;
        fileTable += '\0';
        offset += static_cast<std::int64_t>(file.bytes.size());
    }
    if (dataEnd != nullptr)
        *dataEnd = offset;
    std::string both;
    AppendLE(both, static_cast<std::uint32_t>(folderTable.size()), 4);
    AppendLE(both, static_cast<std::uint32_t>(fileTable.size()), 4);
    return both + folderTable + fileTable;
}

std::string ARCHIVE_WRITER::PlainTables() const {
    return Tables(nullptr).substr(8);
}

std::string ARCHIVE_WRITER::Write(std::uint32_t stamp) const {
    const std::string tables = Tables(nullptr);
    std::string out = "PRF";
    out += '\3';
    out += tables.substr(0, 8);  // folder and file table sizes
    AppendLE(out, stamp, 4);
    for (const FILE& file : files_) out += file.bytes;
    out += Scrambled(tables.substr(8));
    return out;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string aside = path + ".new";
    std::FILE* file = std::fopen(aside.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write, and because buffered
    // bytes may only fail there. The rename is reached only when everything was written; until
    // then the old file at path is untouched.
    if (std::fclose(file) != 0 || !written || std::rename(aside.c_str(), path.c_str()) != 0) {
        std::remove(aside.c_str());
        return false;
    }
    return true;
}

}  // namespace GAMEDATA
