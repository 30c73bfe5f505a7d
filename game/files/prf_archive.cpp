/*
 * Decodes and checks the head and the two tables of a PRF archive. The calls must run in the order
 * ReadPrfHead, CheckPrfTableSizes, PRF_TABLES::Read, because Read allocates and copies by the
 * sizes it is given. Checks that can say why they failed answer a text, with null for success. The
 * records point into the unscrambled copy, so they last only until the next Read or the end of the
 * PRF_TABLES object.
 */
#include "files/prf_archive.h"

#include <cstring>

#include "core/base/byte_order.h"
#include "files/word_scrambler.h"

namespace GAME {

namespace {

// Bytes before the name: a folder record has a 2-byte parent, a file record a 4-byte offset, a
// 4-byte size and a 2-byte folder.
constexpr int kFolderHead = 2;
constexpr int kFileHead = 10;

// The end of a name terminated before limit, or null.
const char* NameEnd(const char* name, const char* limit) {
    return static_cast<const char*>(std::memchr(name, 0, static_cast<std::size_t>(limit - name)));
}

}  // namespace

bool ReadPrfHead(const unsigned char* head, PRF_HEAD& out) {
    // The version is the byte value 3, not the character '3'.
    if (std::memcmp(head, "PRF", 3) != 0 || head[3] != 3)
        return false;
    out.folderTableSize = CORE::LoadLEInt32(head + 4);
    out.fileTableSize = CORE::LoadLEInt32(head + 8);
    out.stamp = CORE::LoadLE32(head + 12);
    return true;
}

const char* CheckPrfTableSizes(const PRF_HEAD& head, std::int64_t archiveSize) {
    // Comes before the sum, where a negative size could hide an oversized one: -100 and 300 would
    // pass as 200.
    if (head.folderTableSize < 0 || head.fileTableSize < 0)
        return "negative table size";
    if (kPrfHeadSize + head.folderTableSize + head.fileTableSize > archiveSize)
        return "tables larger than the archive";
    return nullptr;
}

const char* PRF_TABLES::Read(const unsigned char* tables, const PRF_HEAD& head, std::int64_t archiveSize) {
    folders_.Clear();
    files_.Clear();
    length_ = head.folderTableSize + head.fileTableSize;
    bytes_.reset(new char[static_cast<std::size_t>(length_) + 1]);
    std::memcpy(bytes_.get(), tables, static_cast<std::size_t>(length_));
    // Both tables were scrambled as one run, so they are unscrambled together before being split.
    UnscrambleWords(bytes_.get(), static_cast<std::size_t>(length_));
    const char* folderEnd = bytes_.get() + head.folderTableSize;
    const char* why = ReadFolders(bytes_.get(), folderEnd);
    // Folders must be read first, since each file's folder index is checked against their count.
    if (why == nullptr)
        why = ReadFiles(folderEnd, bytes_.get() + length_, archiveSize);
    // Records read before the bad one are dropped too, so a caller sees a whole set or nothing.
    if (why != nullptr) {
        folders_.Clear();
        files_.Clear();
        bytes_.reset();
        length_ = 0;
    }
    return why;
}

const char* PRF_TABLES::ReadFolders(const char* p, const char* end) {
    while (p < end) {
        // The extra byte is the terminator, the least a name takes.
        if (end - p < kFolderHead + 1)
            return "folder record cut short";
        if (folders_.Count() >= kPrfMaxFolders)
            return "more than 1024 folders";
        const auto parent =
            static_cast<std::int16_t>(CORE::LoadLE16(reinterpret_cast<const unsigned char*>(p)));
        const char* nameEnd = NameEnd(p + kFolderHead, end);
        if (nameEnd == nullptr)
            return "folder name not terminated";
        // Only the root or an earlier record may be the parent: the third record can name 0, 1 or
        // 2. This rules out cycles and lets PRF_TREE::Build work in one pass.
        if (parent < 0 || parent > folders_.Count())
            return "folder parent out of range";
        folders_.Add(PRF_FOLDER_RECORD{parent, p + kFolderHead});
        p = nameEnd + 1;
    }
    return nullptr;
}

const char* PRF_TABLES::ReadFiles(const char* p, const char* end, std::int64_t archiveSize) {
    while (p < end) {
        if (end - p < kFileHead + 1)
            return "file record cut short";
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        const std::int32_t offset = CORE::LoadLEInt32(u);
        const std::int32_t size = CORE::LoadLEInt32(u + 4);
        const auto folder = static_cast<std::int16_t>(CORE::LoadLE16(u + 8));
        const char* nameEnd = NameEnd(p + kFileHead, end);
        if (nameEnd == nullptr)
            return "file name not terminated";
        if (folder < 0 || folder > folders_.Count())
            return "file folder out of range";
        // Added in 64 bits, since an offset and size of 2,000,000,000 each would overflow 32. A
        // negative size has no data, so its offset is not looked at.
        if (size >= 0 && (offset < 0 || static_cast<std::int64_t>(offset) + size > archiveSize))
            return "file data past the end of the archive";
        files_.Add(PRF_FILE_RECORD{offset, size, folder, p + kFileHead});
        p = nameEnd + 1;
    }
    return nullptr;
}

}  // namespace GAME
