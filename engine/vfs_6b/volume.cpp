/*
 * Keeps the life cycle of an open volume: the constructor checks the header and loads the tables,
 * and Flush commits changes and closes them. Creation writes a minimal header, commits it and then
 * reads it back like an existing volume. BuildHeader decides at commit time whether the header
 * changes. The registry of open files and the cache of folder objects are plain lookup stores for
 * the layers above.
 */
#include "vfs_6b/volume.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "vfs/exceptions.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/cluster_table.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

// Fifteen characters and the terminating zero fill the 16 bytes, and the zero is compared too.
constexpr char VOLUME_SIGNATURE[16] = "Oxlin Volume 6B";

// Header fields.
constexpr int FIRST_CLUSTER_AT = 0x10;
constexpr int VERSION_AT = 0x14;
constexpr int MAGIC_AT = 0x18;
// From here up to TIME_AT, 20 bytes, a version 1 header must be zero.
constexpr int UPDATE_COUNT_AT = 0x1C;
constexpr int IDENTIFIER_AT = 0x20;
constexpr int TIME_AT = 0x30;
// The bytes from here to the end of the header, 0x34 to 0x7F, must be zero in both versions.
constexpr int RESERVED_AT = 0x34;

}  // namespace

// Members are initialised in the order of their declaration, not of this list: readOnly_ has to
// stay declared before lock_, which uses it to decide whether the writer lock is wanted.
VOLUME::VOLUME(const GCPTR<VFS::IFILE>& file, int baseOffset, bool forceReadOnly, bool create, bool nameIsDot)
    : nameIsDot_(nameIsDot),
      file_(file),
      fileName_(file->GetFullName()),
      readOnly_(forceReadOnly || file->IsReadOnly() != 0),
      base_(baseOffset),
      lock_(*file, !readOnly_) {
    // Flush releases the table and the MFT chain made by CreateHeader; ReadHeader then builds them
    // anew from the stored bytes.
    if (create) {
        CreateHeader();
        Flush();
    }
    // When this raises, the destructor does not run, so a volume that was refused is not flushed.
    ReadHeader();
}

VOLUME::~VOLUME() {
    try {
        Flush();
    } catch (const CORE::Exception& error) {
        // An exception leaving a destructor would end the program, so the failure is reported.
        // Flush may have stopped before its releases; they are made up for here, the chain before
        // the table it works on.
        CORE::ReportPanic("%s: volume not written: %s\n", fileName_.c_str(), error.Message().c_str());
        mft_.Release();
        table_.Release();
    }
}

CORE::STRING VOLUME::GetName() const {
    return nameIsDot_ ? CORE::STRING(".") : fileName_;
}

void VOLUME::OnEvent(VFS::DEBUG_ENUMERATION_EVENT*) {
    ++VFS::LiveObjectCounter();
}

// A read-only volume and a file object without write access end in the same error.
VFS::OFILE& VOLUME::Writable() const {
    VFS::OFILE* file = readOnly_ ? nullptr : dynamic_cast<VFS::OFILE*>(file_.Get());
    if (!file)
        VFS::RaiseIOError("%s: volume is read-only", fileName_.c_str());
    return *file;
}

bool VOLUME::AllZero(const unsigned char* bytes, int count) {
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0; });
}

void VOLUME::CreateHeader() {
    // Zeroing leaves first cluster, update count and time at 0. The stored first cluster then
    // differs from the real one, which makes the following Flush write the full header.
    unsigned char header[HEADER_SIZE] = {};
    std::memcpy(header, VOLUME_SIGNATURE, sizeof VOLUME_SIGNATURE);
    CORE::StoreLEInt32(header + VERSION_AT, FORMAT_VERSION);
    CORE::StoreLE32(header + MAGIC_AT, MAGIC);
    const CORE::UID identifier = CORE::CreateUid();
    std::memcpy(header + IDENTIFIER_AT, identifier.bytes, sizeof identifier.bytes);
    // Raises for a read-only volume before a byte is written.
    VFS::OFILE& file = Writable();
    // A file shorter than the base offset is extended first, so the header lands exactly at base_.
    if (base_ > file.GetSize())
        file.SetSize(base_);
    file.Seek(base_);
    file.Write(header, HEADER_SIZE);

    table_ = new CLUSTER_TABLE(file_, static_cast<std::int64_t>(base_) + HEADER_SIZE, false, true);
    mft_ = OpenChain(OWNER_MFT, 0, false, &mftCursor_);
    CreateMft();
}

void VOLUME::ReadHeader() {
    const char* name = fileName_.c_str();
    if (file_->GetSize() < static_cast<std::int64_t>(base_) + HEADER_SIZE)
        RaiseVolumeSignature("%s\\{VOLHDR}: file too short", name);
    unsigned char header[HEADER_SIZE];
    file_->Seek(base_);
    file_->ReadExactly(header, HEADER_SIZE);
    const std::uint32_t magic = CORE::LoadLE32(header + MAGIC_AT);
    const int version = CORE::LoadLEInt32(header + VERSION_AT);
    // A zero magic is accepted, any other value must match. Version 0 passes here and is refused
    // by the version check below.
    if ((magic != 0 && magic != MAGIC) || version < 0 ||
        std::memcmp(header, VOLUME_SIGNATURE, sizeof VOLUME_SIGNATURE) != 0 ||
        !AllZero(header + RESERVED_AT, HEADER_SIZE - RESERVED_AT))
        RaiseVolumeSignature("%s\\{VOLHDR}: invalid signature", name);
    updateCount_ = CORE::LoadLEInt32(header + UPDATE_COUNT_AT);
    std::memcpy(identifier_.bytes, header + IDENTIFIER_AT, sizeof identifier_.bytes);
    lastRewrite_ = CORE::LoadLEInt32(header + TIME_AT);
    version_ = version;
    if (version == 1 && !AllZero(header + UPDATE_COUNT_AT, IDENTIFIER_AT + 16 - UPDATE_COUNT_AT))
        RaiseVolumeSignature("%s\\{VOLHDR}: invalid signature", name);
    if (version != 1 && version != 2)
        RaiseVolumeSignature("%s\\{VOLHDR}: unsupported volume format version [%d.%d]", name, 7, version);

    // The base is widened before the addition, so an offset near the int limit does not overflow.
    table_ = new CLUSTER_TABLE(file_, static_cast<std::int64_t>(base_) + HEADER_SIZE, readOnly_, false);
    mft_ = OpenChain(OWNER_MFT, CORE::LoadLEInt32(header + FIRST_CLUSTER_AT), readOnly_, &mftCursor_);
    ReadMft();
    ReadGsp();
    openFiles_.Clear();
    // Leaves room for eight growth steps: 256 records with a step of 256 give 2304 empty slots.
    GrowRegistry(recordCount_ + 8 * appendStep_);
}

void VOLUME::Flush() {
    // The table is gone after a completed Flush, so the destructor's call after an explicit one
    // does nothing.
    if (!table_)
        return;
    if (!readOnly_) {
        // The pool goes before the MFT, so that records it changes in memory are still written by
        // WriteMft.
        if (gspDirty_)
            WriteGsp();
        WriteMft();
        // The new data, MFT and GSP lie where the stored state does not; the
        // table commits them with the header in one final switch.
        unsigned char header[HEADER_SIZE];
        table_->Commit(BuildHeader(header) ? header : nullptr, base_);
    }
    // The registry holds raw pointers without references; clearing them releases nothing.
    std::fill(openFiles_.begin(), openFiles_.end(), nullptr);
    mft_.Release();
    table_->Close();
    table_.Release();
}

// Starts from the stored header and replaces just the fields that change. The update count
// therefore counts header writes, not openings or commits.
bool VOLUME::BuildHeader(unsigned char* header) {
    file_->Seek(base_);
    file_->ReadExactly(header, HEADER_SIZE);
    const int first = mft_->GetFirstCluster();
    const int storedVersion = CORE::LoadLEInt32(header + VERSION_AT);
    if (CORE::LoadLEInt32(header + FIRST_CLUSTER_AT) == first && storedVersion == version_ && !headerDirty_)
        return false;
    CORE::StoreLEInt32(header + FIRST_CLUSTER_AT, first);
    // The first header write on a version 1 volume converts it: it gets an identifier, and its
    // count goes from 0 to 1 below.
    if (storedVersion == 1) {
        version_ = FORMAT_VERSION;
        identifier_ = CORE::CreateUid();
        updateCount_ = 0;
        std::memcpy(header + IDENTIFIER_AT, identifier_.bytes, sizeof identifier_.bytes);
    }
    CORE::StoreLEInt32(header + VERSION_AT, version_);
    lastRewrite_ = static_cast<std::int32_t>(std::time(nullptr));
    CORE::StoreLEInt32(header + TIME_AT, lastRewrite_);
    ++updateCount_;
    CORE::StoreLEInt32(header + UPDATE_COUNT_AT, updateCount_);
    headerDirty_ = false;
    return true;
}

GCPTR<CLUSTER_FILE> VOLUME::OpenChain(int owner, int firstCluster, bool readOnly, int* cursor) {
    return GCPTR<CLUSTER_FILE>(new CLUSTER_FILE(table_, owner, firstCluster, readOnly, cursor));
}

FILE_HELPER* VOLUME::GetOpenFile(int record) const {
    if (record < 0 || record >= static_cast<int>(openFiles_.Count()))
        return nullptr;
    return openFiles_[record];
}

void VOLUME::SetOpenFile(int record, FILE_HELPER* helper) {
    if (record < 0)
        return;
    // Grows just far enough for this record; a negative number was already ignored above.
    if (record >= static_cast<int>(openFiles_.Count()))
        GrowRegistry(record + 1);
    openFiles_[record] = helper;
}

void VOLUME::GrowRegistry(int size) {
    const int old = openFiles_.Count();
    // The registry does not shrink here, and existing entries keep their place; new slots must be
    // null because GetOpenFile reads null as "not open".
    if (size > old) {
        openFiles_.Resize(size);
        std::fill(openFiles_.begin() + old, openFiles_.end(), nullptr);
    }
}

GCPTR<VFS::ENUMERATOR> VOLUME::FindCachedFolder(const CORE::STRING& key) {
    CACHED_FOLDER* found = nullptr;
    if (auto* entry = folderCache_.Find(key, [&](const CACHED_FOLDER& f) { return f.key == key; }))
        found = &entry->value;
    return found ? found->folder : GCPTR<VFS::ENUMERATOR>();
}

void VOLUME::CacheFolder(const CORE::STRING& key, const GCPTR<VFS::ENUMERATOR>& folder) {
    folderCache_.Insert(key, CACHED_FOLDER{key, folder});
}

void VOLUME::ForEachCachedFolder(CORE::FUNCTION_REF<void(CACHED_FOLDER&)> f) {
    folderCache_.ForEach([&](STRHASH<CACHED_FOLDER>::ENTRY& entry) { f(entry.value); });
}

void VOLUME::ClearFolderCache() {
    // Releasing a folder may run code that looks at the cache: empty it first.
    STRHASH<CACHED_FOLDER> old;
    // The old entries are released when old goes out of scope, after folderCache_ has become
    // empty.
    std::swap(old, folderCache_);
}

}  // namespace VFS6B
