/*
 * Keeps many files in one container file: a header, fixed-size blocks, a directory of names and a
 * link table that chains the blocks of a file. Open reads directory and links into the one
 * WFILE_SYSTEM instance, while file data goes straight to and from the blocks through Transfer. A
 * WFILE works on its own first block, size and position, and hands the first two back to its entry
 * on Close, which then flushes a dirty container. Handles have to be closed before the container,
 * because WFILE_SYSTEM::Close destroys the entries they point to.
 */
#include "files/write_file_system.h"

#include <algorithm>
#include <cstring>

#include "base/checksums.h"
#include "core/base/byte_order.h"
#include "files/file_handle.h"
#include "platform/storage/file_service.h"

namespace GAME {

namespace {

constexpr int kEntryHead = 8;

// Block 2 starts at 16 + 2 * 4096 = 8208. Given the block count, this is the place of the
// directory. The product is taken in 64 bits, since 32 would overflow from 2 GiB on.
std::int64_t BlockOffset(std::int32_t block) {
    return WFILE_SYSTEM::kHeaderSize + static_cast<std::int64_t>(WFILE_SYSTEM::kBlockSize) * block;
}

}  // namespace

bool WFILE_SYSTEM::FILE_ENTRY::MatchesKey(const CORE::STRING& key) const {
    return EqualNoCase(name.c_str(), key.c_str()) != 0;
}

WFILE_SYSTEM& WFILE_SYSTEM::Instance() {
    static WFILE_SYSTEM system;
    return system;
}

bool WFILE_SYSTEM::IsOpen() {
    return Instance().handle_ > 0;
}

// Leaves opened_ and keptAside_ as they are, so LastOpen and KeptAsidePath still answer after
// Close.
void WFILE_SYSTEM::Reset() {
    entries_.Free();
    store_.Clear();
    kept_.Clear();
    links_.Clear();
    blockCount_ = 0;
    freeHead_ = -1;
    dirty_ = false;
}

// Kept records count too, because Flush writes them into the same directory and the same 16-bit
// count.
int WFILE_SYSTEM::EntryCount() const {
    return entries_.Count() + kept_.Count();
}

namespace {

// A new empty container: the header alone.
int CreateContainer(int* handle, const char* name) {
    if (OpenFileHandle(handle, 0600, name, kOpenCreate) == 0)
        return 0;
    unsigned char header[WFILE_SYSTEM::kHeaderSize] = {'P', 'W', 'F', 1};
    if (WriteAt(*handle, 0, header, WFILE_SYSTEM::kHeaderSize) != WFILE_SYSTEM::kHeaderSize) {
        CloseFileHandle(*handle);
        *handle = 0;
        return 0;
    }
    return 1;
}

}  // namespace

int WFILE_SYSTEM::Open(const char* name) {
    WFILE_SYSTEM& fs = Instance();
    if (fs.handle_ > 0)
        Close();
    fs.Reset();
    fs.keptAside_ = "";
    fs.opened_ = OPENED::Unusable;
    if (OpenFileHandle(&fs.handle_, 0, name, kOpenReadWrite) == 0) {
        if (CreateContainer(&fs.handle_, name) == 0)
            return 0;
        fs.opened_ = OPENED::Created;
        return 1;
    }
    if (fs.Load()) {
        fs.opened_ = OPENED::Read;
        return 1;
    }
    // Unreadable: the damaged file is kept, never written over.
    CloseFileHandle(fs.handle_);
    fs.handle_ = 0;
    // Load may have added entries before it met the damage; they must not turn up in the new
    // container.
    fs.Reset();
    if (!fs.KeepAside(name) || CreateContainer(&fs.handle_, name) == 0)
        return 0;
    fs.opened_ = OPENED::KeptAside;
    return 1;
}

WFILE_SYSTEM::OPENED WFILE_SYSTEM::LastOpen() {
    return Instance().opened_;
}

const CORE::STRING& WFILE_SYSTEM::KeptAsidePath() {
    return Instance().keptAside_;
}

bool WFILE_SYSTEM::KeepAside(const char* name) {
    constexpr int kMostCopies = 1000;
    for (int n = 0; n < kMostCopies; ++n) {
        CORE::STRING target = CORE::STRING(name) + ".bad";
        if (n > 0)
            target = target + CORE::STRING().Format(".%d", n);
        // A failed move is put down to a taken name only if the target exists; then ".bad" is
        // followed by ".bad.1" and so on up to ".bad.999".
        if (platform::MoveFile(name, target.c_str())) {
            keptAside_ = target;
            return true;
        }
        platform::FILE_DETAILS details;
        if (!platform::GetFileDetails(target.c_str(), details))
            return false;  // not for want of a free name
    }
    return false;
}

bool WFILE_SYSTEM::Load() {
    unsigned char header[kHeaderSize];
    const std::int64_t fileSize = FileSize(handle_);
    if (fileSize == 0) {
        // An empty file (made and never written) holds nothing to keep.
        unsigned char fresh[kHeaderSize] = {'P', 'W', 'F', 1};
        return WriteAt(handle_, 0, fresh, kHeaderSize) == kHeaderSize;
    }
    if (ReadAt(handle_, 0, header, kHeaderSize) != kHeaderSize || std::memcmp(header, "PWF", 3) != 0 ||
        header[3] != 1)
        return false;
    const std::int64_t directorySize = CORE::LoadLEInt32(header + 4);
    const std::int64_t blocks = CORE::LoadLEInt32(header + 8);
    const int entryCount = static_cast<int>(CORE::LoadLE16(header + 12));
    // Header, blocks, directory and links must fit in the file before memory is sized by these
    // numbers. The sum is in 64 bits, so a huge block count cannot wrap around and pass.
    if (directorySize < 0 || blocks < 0 ||
        BlockOffset(0) + blocks * kBlockSize + directorySize + 4 * blocks > fileSize)
        return false;
    const std::int64_t tableSize = directorySize + 4 * blocks;
    std::unique_ptr<unsigned char[]> table(new unsigned char[static_cast<std::size_t>(tableSize) + 1]);
    if (ReadAt(handle_, BlockOffset(static_cast<std::int32_t>(blocks)), table.get(), tableSize) != tableSize)
        return false;
    blockCount_ = static_cast<std::int32_t>(blocks);
    // The links as stored: a broken entry's blocks keep theirs.
    links_.Resize(blockCount_);
    for (std::int32_t k = 0; k < blockCount_; ++k)
        links_[k] = CORE::LoadLEInt32(table.get() + directorySize + 4 * k);
    CORE::ARRAY<unsigned char> used(blockCount_);
    for (unsigned char& mark : used) mark = 0;
    const unsigned char* p = table.get();
    const unsigned char* end = p + directorySize;
    for (int i = 0; i < entryCount; ++i) {
        if (end - p <= kEntryHead)
            return false;  // fewer records than counted
        const std::int32_t first = CORE::LoadLEInt32(p);
        std::int32_t size = CORE::LoadLEInt32(p + 4);
        const auto* nameEnd = static_cast<const unsigned char*>(
            std::memchr(p + kEntryHead, 0, static_cast<std::size_t>(end - p - kEntryHead)));
        if (nameEnd == nullptr)
            return false;
        const char* name = reinterpret_cast<const char*>(p + kEntryHead);
        p = nameEnd + 1;
        // The chain must stay inside the table, without loops or shared blocks.
        std::int64_t capacity = 0;
        bool good = first >= -1 && first < blockCount_ && size >= 0;
        // The marks catch loops and sharing alike: a block linked to itself is met a second time
        // with its mark set. They last across entries, so of two entries that share a block the
        // later one becomes a kept record.
        for (std::int32_t b = first; good && b != -1;) {
            good = b >= 0 && b < blockCount_ && used[b] == 0;
            if (good) {
                used[b] = 1;
                capacity += kBlockSize;
                b = links_[b];
            }
        }
        if (!good) {
            kept_.Add(KEPT_RECORD{CORE::STRING(name), first, size});
            continue;
        }
        // A size of 5000 on a chain of one block is cut to 4096, so that reads stay within the
        // chain.
        if (size > capacity)
            size = static_cast<std::int32_t>(capacity);
        FILE_ENTRY* entry = Add(name);
        if (entry == nullptr)
            break;
        entry->firstBlock = first;
        entry->size = size;
    }
    // Add marks the container dirty, but reading it in is no change to store.
    dirty_ = false;
    return true;
}

// Rewrites the whole directory and link table behind the last block, dirty or not. Sizes come from
// the entries, so growth that an open WFILE has not yet handed back by Close is not in them.
void WFILE_SYSTEM::Flush() {
    WFILE_SYSTEM& fs = Instance();
    if (fs.handle_ <= 0)
        return;
    CORE::ARRAY<unsigned char> table;
    WHASH_ITERATOR it(&fs.entries_);
    int count = 0;
    for (WHASH_NODE* node = it.First(); node != nullptr; node = it.Next(), ++count) {
        const auto* entry = static_cast<const FILE_ENTRY*>(node);
        unsigned char head[kEntryHead];
        CORE::StoreLEInt32(head, entry->firstBlock);
        CORE::StoreLEInt32(head + 4, entry->size);
        table.AppendRange(head, head + kEntryHead);
        const auto* name = reinterpret_cast<const unsigned char*>(entry->name.c_str());
        table.AppendRange(name, name + entry->name.Length() + 1);
    }
    for (const KEPT_RECORD& record : fs.kept_) {
        unsigned char head[kEntryHead];
        CORE::StoreLEInt32(head, record.firstBlock);
        CORE::StoreLEInt32(head + 4, record.size);
        table.AppendRange(head, head + kEntryHead);
        const auto* name = reinterpret_cast<const unsigned char*>(record.name.c_str());
        table.AppendRange(name, name + record.name.Length() + 1);
        ++count;
    }
    const int directorySize = table.Count();
    for (std::int32_t link : fs.links_) {
        unsigned char bytes[4];
        CORE::StoreLEInt32(bytes, link);
        table.AppendRange(bytes, bytes + 4);
    }
    const std::int64_t at = BlockOffset(fs.blockCount_);
    WriteAt(fs.handle_, at, table.data(), table.Count());
    SetFileSize(fs.handle_, at + table.Count());
    // The table is committed before the header that describes it is written, so the header does
    // not reach the disk ahead of it.
    CommitFile(fs.handle_);
    unsigned char header[kHeaderSize] = {'P', 'W', 'F', 1};
    CORE::StoreLEInt32(header + 4, directorySize);
    CORE::StoreLEInt32(header + 8, fs.blockCount_);
    CORE::StoreLE16(header + 12, static_cast<std::uint32_t>(count));
    WriteAt(fs.handle_, 0, header, kHeaderSize);
    CommitFile(fs.handle_);
    fs.dirty_ = false;
}

void WFILE_SYSTEM::FlushIfDirty() {
    if (Instance().dirty_)
        Flush();
}

void WFILE_SYSTEM::Close() {
    WFILE_SYSTEM& fs = Instance();
    if (fs.handle_ <= 0)
        return;
    if (fs.dirty_)
        Flush();
    CloseFileHandle(fs.handle_);
    fs.handle_ = 0;
    fs.Reset();
}

// The hash ignores case as MatchesKey does, so other spellings reach the same entry. Kept records
// are not searched.
WFILE_SYSTEM::FILE_ENTRY* WFILE_SYSTEM::Find(const char* name) {
    return Instance().entries_.Find(Crc32NoCase(name), CORE::STRING(name));
}

WFILE_SYSTEM::FILE_ENTRY* WFILE_SYSTEM::Add(const char* name) {
    WFILE_SYSTEM& fs = Instance();
    // A record kept from an unreadable entry gives way to the new entry.
    for (int i = fs.kept_.Count() - 1; i >= 0; --i)
        if (EqualNoCase(fs.kept_[i].name.c_str(), name) != 0)
            fs.kept_.Erase(i);
    if (fs.EntryCount() >= kMaxEntries)
        return nullptr;  // the header counts entries in 16 bits
    auto entry = std::make_unique<FILE_ENTRY>();
    entry->name = name;
    entry->hash = Crc32NoCase(name);
    // entries_ gets a plain pointer; store_ owns the entry and keeps it alive until Reset.
    fs.entries_.Insert(entry.get());
    fs.dirty_ = true;
    return fs.store_.Add(std::move(entry)).get();
}

// Takes the head of the free list, which runs through links_ like a file's chain. When the list is
// empty, 8 blocks are added: with 8 in the container, 8 to 15 are linked in order, 15 ends the
// list and 8 is handed out. Blocks left unused by an earlier opening are not in the list, as Reset
// empties it.
std::int32_t WFILE_SYSTEM::TakeFreeBlock() {
    WFILE_SYSTEM& fs = Instance();
    if (fs.freeHead_ == -1) {
        const std::int32_t base = fs.blockCount_;
        for (int k = 0; k < kGrowBlocks; ++k)
            fs.links_.Add(k + 1 < kGrowBlocks ? base + k + 1 : fs.freeHead_);
        fs.freeHead_ = base;
        fs.blockCount_ += kGrowBlocks;
        // The new blocks cover the stored directory: store it past them
        // first, so that a crash leaves a container that reads.
        Flush();
        static const unsigned char zeros[kBlockSize] = {};
        for (int k = 0; k < kGrowBlocks; ++k) WriteAt(fs.handle_, BlockOffset(base + k), zeros, kBlockSize);
    }
    const std::int32_t block = fs.freeHead_;
    fs.freeHead_ = fs.links_[block];
    // Without this cut, a file ending on the block would run on into the free list.
    fs.links_[block] = -1;
    fs.dirty_ = true;
    return block;
}

// Puts the whole chain in front of the free list by joining its last block to the old head. The
// walk ends on -1, so the chain must be free of loops; Load makes no entry for one that loops.
void WFILE_SYSTEM::FreeChain(std::int32_t first) {
    if (first < 0)
        return;
    WFILE_SYSTEM& fs = Instance();
    std::int32_t last = first;
    while (fs.links_[last] != -1) last = fs.links_[last];
    fs.links_[last] = fs.freeHead_;
    fs.freeHead_ = first;
    fs.dirty_ = true;
}

std::int32_t WFILE_SYSTEM::Link(std::int32_t block) {
    return Instance().links_[block];
}

void WFILE_SYSTEM::SetLink(std::int32_t block, std::int32_t next) {
    Instance().links_[block] = next;
    Instance().dirty_ = true;
}

int WFILE_SYSTEM::Transfer(std::int32_t block, int offset, void* buffer, int length, bool write) {
    const int handle = Instance().handle_;
    const std::int64_t at = BlockOffset(block) + offset;
    const std::int64_t n = write ? WriteAt(handle, at, buffer, length) : ReadAt(handle, at, buffer, length);
    return n < 0 ? 0 : static_cast<int>(n);
}

void WFILE_SYSTEM::MarkDirty() {
    Instance().dirty_ = true;
}

std::int32_t WFILE_SYSTEM::BlockCount() {
    return Instance().blockCount_;
}

WFILE::~WFILE() {
    Close();
}

void WFILE::Open(const char* name) {
    Close();
    entry_ = WFILE_SYSTEM::IsOpen() ? WFILE_SYSTEM::Find(name) : nullptr;
    first_ = current_ = entry_ != nullptr ? entry_->firstBlock : -1;
    currentIndex_ = current_ != -1 ? 0 : -1;
    size_ = entry_ != nullptr ? entry_->size : -1;
    position_ = 0;
}

// An existing file keeps its content and size and is opened at position 0; it takes SetSize(0) to
// empty it.
void WFILE::Create(const char* name) {
    Open(name);
    if (entry_ == nullptr && WFILE_SYSTEM::IsOpen()) {
        entry_ = WFILE_SYSTEM::Add(name);
        size_ = entry_ != nullptr ? 0 : -1;
    }
}

void WFILE::Close() {
    if (entry_ == nullptr)
        return;
    // Another file's flush may have written this entry before its last
    // change: a changed entry makes the container dirty again.
    if (entry_->size != size_ || entry_->firstBlock != first_)
        WFILE_SYSTEM::MarkDirty();
    entry_->size = size_;
    entry_->firstBlock = first_;
    entry_ = nullptr;
    size_ = -1;
    first_ = current_ = -1;
    WFILE_SYSTEM::FlushIfDirty();
}

// Turns a position into a block number by walking the chain. Links lead forward, so the last block
// found is remembered, and the walk starts over at first_ when the position lies before it. With
// make, missing blocks are taken and linked on the way; without it, -1 tells that the chain ends
// earlier.
std::int32_t WFILE::BlockFor(int position, bool make) {
    const int index = position / WFILE_SYSTEM::kBlockSize;
    if (current_ == -1 || currentIndex_ > index) {
        if (first_ == -1) {
            if (!make)
                return -1;
            first_ = WFILE_SYSTEM::TakeFreeBlock();
        }
        current_ = first_;
        currentIndex_ = 0;
    }
    while (currentIndex_ < index) {
        std::int32_t next = WFILE_SYSTEM::Link(current_);
        if (next == -1) {
            if (!make)
                return -1;
            next = WFILE_SYSTEM::TakeFreeBlock();
            WFILE_SYSTEM::SetLink(current_, next);
        }
        current_ = next;
        ++currentIndex_;
    }
    return current_;
}

int WFILE::Move(void* buffer, int length, bool write) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    int done = 0;
    // One turn stays inside one block: 64 bytes from position 4090 move as 6 and then 58.
    while (done < length) {
        const std::int32_t block = BlockFor(position_, write);
        if (block == -1)
            break;
        const int offset = position_ % WFILE_SYSTEM::kBlockSize;
        const int chunk = std::min(length - done, WFILE_SYSTEM::kBlockSize - offset);
        const int moved = WFILE_SYSTEM::Transfer(block, offset, bytes + done, chunk, write);
        done += moved;
        position_ += moved;
        if (moved < chunk)
            break;
    }
    return done;
}

int WFILE::Read(void* buffer, int length) {
    if (size_ < 0 || length <= 0)
        return 0;
    // Negative when the position lies past the end; Move then copies nothing and answers 0.
    const int available = size_ - position_;
    return Move(buffer, length < available ? length : available, false);
}

int WFILE::Write(const void* buffer, int length) {
    if (entry_ == nullptr || length <= 0 || !WFILE_SYSTEM::IsOpen())
        return 0;
    const int n = Move(const_cast<void*>(buffer), length, true);
    if (position_ > size_)
        size_ = position_;
    WFILE_SYSTEM::MarkDirty();
    return n;
}

// A position past the end is accepted and takes no block; a later Write makes the blocks up to it.
void WFILE::Seek(int position) {
    position_ = position < 0 ? 0 : position;
    BlockFor(position_, false);
}

// Growing writes zeros from the old end and leaves the position at the new one; shrinking moves
// the position only if it lies beyond.
void WFILE::SetSize(int size) {
    if (entry_ == nullptr)
        return;
    const int n = size < 0 ? position_ : size;
    WFILE_SYSTEM::MarkDirty();
    if (n > size_) {
        static const unsigned char zeros[WFILE_SYSTEM::kBlockSize] = {};
        position_ = size_;
        // From 100 to 5000, one turn writes 4096 zeros and the next 804. A write of 0 bytes has to
        // end the loop, as the position would no longer advance.
        while (position_ < n)
            if (Write(zeros, std::min(n - position_, WFILE_SYSTEM::kBlockSize)) == 0)
                break;
        return;
    }
    // The block at position n stays even for n = 0, so a file that had blocks keeps one and first_
    // remains valid. A result of -1 means the chain ends before n and there is nothing to free.
    const std::int32_t keep = BlockFor(n, false);
    if (keep != -1) {
        WFILE_SYSTEM::FreeChain(WFILE_SYSTEM::Link(keep));
        WFILE_SYSTEM::SetLink(keep, -1);
    }
    size_ = n;
    if (position_ > n)
        position_ = n;
}

}  // namespace GAME
