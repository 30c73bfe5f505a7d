#pragma once

// The write file system: small named files kept as chains of 4,096-byte
// blocks in one "PWF" container. The directory and the block-link table sit
// after the blocks and are written by Flush, the header last.

#include <cstdint>
#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "files/vfile.h"

namespace GAME {

class WFILE_SYSTEM {
public:
    static constexpr int kBlockSize = 4096;
    static constexpr int kHeaderSize = 16;
    static constexpr int kGrowBlocks = 8;
    static constexpr int kMaxEntries = 0xFFFF;

    struct FILE_ENTRY : WHASH_NODE {
        CORE::STRING name;
        std::int32_t firstBlock = -1;
        std::int32_t size = 0;
        bool MatchesKey(const CORE::STRING& key) const;
    };

    // How the last Open found the container.
    enum class OPENED {
        Read,       // read as it was (or empty)
        Created,    // there was none: a new one
        KeptAside,  // unreadable: renamed to KeptAsidePath(), a new one made
        Unusable,   // could neither be opened nor made (or kept aside): Open answered 0
    };

    // Opens the container for reading and writing, creating it when it cannot
    // be opened. A container whose header cannot be read (a foreign
    // signature or version, counts beyond the file, a cut file or directory)
    // is never overwritten: it is renamed to "<name>.bad" (or "<name>.bad.N"
    // when that exists) and a new one is made. An entry whose block chain is
    // broken cannot be opened, but its directory record and blocks are kept
    // as they are across every flush until the program makes an entry of
    // that name anew.
    static int Open(const char* name);
    static OPENED LastOpen();
    // The damaged container's new name after OPENED::KeptAside, else "".
    static const CORE::STRING& KeptAsidePath();
    static void Close();
    static void Flush();
    static void FlushIfDirty();
    static bool IsOpen();

    static FILE_ENTRY* Find(const char* name);
    // A new empty entry, or null when the container holds all it can.
    static FILE_ENTRY* Add(const char* name);

    // Block service of WFILE.
    static std::int32_t TakeFreeBlock();
    static void FreeChain(std::int32_t first);
    static std::int32_t Link(std::int32_t block);
    static void SetLink(std::int32_t block, std::int32_t next);
    static int Transfer(std::int32_t block, int offset, void* buffer, int length, bool write);
    static void MarkDirty();
    static std::int32_t BlockCount();

private:
    // A directory record kept as it was read (an entry that cannot be read).
    struct KEPT_RECORD {
        CORE::STRING name;
        std::int32_t firstBlock = -1;
        std::int32_t size = 0;
    };

    static WFILE_SYSTEM& Instance();
    // False when the container cannot be read.
    bool Load();
    void Reset();
    // Renames the unreadable container aside; false when that fails.
    bool KeepAside(const char* name);
    int EntryCount() const;

    int handle_ = 0;
    bool dirty_ = false;
    std::int32_t blockCount_ = 0;
    CORE::ARRAY<std::int32_t> links_;
    std::int32_t freeHead_ = -1;
    WHASH<FILE_ENTRY, CORE::STRING> entries_{32, 1};
    CORE::ARRAY<std::unique_ptr<FILE_ENTRY>> store_;
    CORE::ARRAY<KEPT_RECORD> kept_;
    OPENED opened_ = OPENED::Unusable;
    CORE::STRING keptAside_;
};

// One entry of the container.
class WFILE : public VFILE {
public:
    WFILE() = default;
    ~WFILE() override;
    WFILE(const WFILE&) = delete;
    WFILE& operator=(const WFILE&) = delete;

    // An existing entry, or not open.
    void Open(const char* name);
    // An existing entry, or a new empty one while a container is open.
    void Create(const char* name);
    void Close();

    int IsOpen() const override { return size_ >= 0 ? 1 : 0; }
    int Read(void* buffer, int length) override;
    int Write(const void* buffer, int length) override;
    int GetSize() const override { return size_; }
    int Tell() const override { return position_; }
    void Seek(int position) override;
    void SetSize(int size) override;

private:
    // The block holding byte position (made when writing), or -1.
    std::int32_t BlockFor(int position, bool make);
    int Move(void* buffer, int length, bool write);

    WFILE_SYSTEM::FILE_ENTRY* entry_ = nullptr;
    std::int32_t first_ = -1;
    std::int32_t current_ = -1;
    int currentIndex_ = -1;
    int size_ = -1;
    int position_ = 0;
};

}  // namespace GAME
