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

    // Opens the container for reading and writing, creating it when it cannot
    // be opened. A foreign container reads as empty; entries whose chains are
    // broken are dropped.
    static int Open(const char* name);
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
    static WFILE_SYSTEM& Instance();
    void Load();
    void Reset();

    int handle_ = 0;
    bool dirty_ = false;
    std::int32_t blockCount_ = 0;
    CORE::ARRAY<std::int32_t> links_;
    std::int32_t freeHead_ = -1;
    WHASH<FILE_ENTRY, CORE::STRING> entries_{32, 1};
    CORE::ARRAY<std::unique_ptr<FILE_ENTRY>> store_;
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
