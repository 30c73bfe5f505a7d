// The open-file state of a 6B file: its record, its data in one of three
// storage forms, its folder classes and times.

#include "vfs_6b/file_helper.h"
#include "core/containers/array.h"
#include "vfs_6b/byte_buffer.h"

#include <climits>

#include "core/base/fatal_error.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/volume.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

// Byte i of a run of little-endian words.
unsigned char GetByte(const std::int32_t* words, int i) {
    // Word i / 4 holds the byte and i % 4 picks it, lowest first: byte 6 is bits 16 to 23 of
    // words[1].
    return static_cast<unsigned char>(static_cast<std::uint32_t>(words[i / 4]) >> (8 * (i % 4)));
}

void SetByte(std::int32_t* words, int i, unsigned char byte) {
    std::uint32_t word = static_cast<std::uint32_t>(words[i / 4]);
    const int shift = 8 * (i % 4);
    word = (word & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(byte) << shift);
    words[i / 4] = static_cast<std::int32_t>(word);
}

}  // namespace

FILE_HELPER::FILE_HELPER(const GCPTR<VOLUME>& volume, const CORE::STRING& path) : volume_(volume) {
    CreateRecord(path);
}

FILE_HELPER::FILE_HELPER(const GCPTR<VOLUME>& volume, int record, bool readOnly)
    : volume_(volume), readOnly_(readOnly || volume->IsReadOnly()), recordNumber_(record) {
    VOLUME& v = *volume_;
    if (!v.ReadRecord(record, record_) || record_.Type() != RECORD_FILE)
        VFS::RaiseIOError("%s: invalid record type (MFT record #%d, rt=%d)", v.GetName().c_str(), record,
                          record_.Type());
    // The two pair words carry four strings: NAME_SLOT the name and the lower-case path,
    // PARENT_SLOT the lower-case folder and the display path. Hence half 0 here and half 1 below.
    name_ = v.GetPairString(static_cast<std::uint32_t>(record_.slot[NAME_SLOT]), 0);
    displayPath_ = v.GetPairString(static_cast<std::uint32_t>(record_.slot[PARENT_SLOT]), 1);
    int name = -1;
    VOLUME::DecodePair(static_cast<std::uint32_t>(record_.slot[NAME_SLOT]), name, node_);
    node_ = v.ResolveNode(node_);
    fileTime_ = VOLUME::UnpackTime(v.GetNode(node_).time);
    OpenData();
    // Registered last: when a step above raises, no destructor runs, and the volume would be left
    // pointing at a dead object.
    v.SetOpenFile(record, this);
}

// An exception leaving a destructor ends the program, so a failed Close is reported here. A caller
// that must see the failure calls Close first.
FILE_HELPER::~FILE_HELPER() {
    try {
        Close();
    } catch (const CORE::Exception& error) {
        CORE::ReportPanic("%s\\%s: file not written: %s\n", volume_->GetName().c_str(), displayPath_.c_str(),
                          error.Message().c_str());
    }
}

void FILE_HELPER::OnEvent(VFS::DEBUG_ENUMERATION_EVENT*) {
    ++VFS::LiveObjectCounter();
}

// Builds the record of a new file, replaces a closed file of the same path and links the result
// into its folder. Raises when the path belongs to a folder or an open file.
void FILE_HELPER::CreateRecord(const CORE::STRING& path) {
    VOLUME& v = *volume_;
    const CORE::STRING key = CORE::NormalizePathLower(path);
    displayPath_ = VFS::NormalizePathKeepCase(path);
    name_ = CORE::GetPathFileName(displayPath_);

    record_.Reset(RECORD_FILE);
    for (int k = NAME_SLOT; k <= CLASS_SLOT; ++k) record_.SetKind(k, SLOT_PAIR);
    record_.SetKind(LIST_SLOT, SLOT_RECORD);
    record_.slot[CLASS_SLOT] = -1;
    record_.slot[NAME_SLOT] = static_cast<std::int32_t>(v.EncodePair(name_, key));
    record_.slot[PARENT_SLOT] =
        static_cast<std::int32_t>(v.EncodePair(CORE::GetPathFolder(key), displayPath_));

    int first = -1;
    VOLUME::DecodePair(static_cast<std::uint32_t>(record_.slot[NAME_SLOT]), first, node_);
    node_ = v.ResolveNode(node_);
    const int old = v.GetNode(node_).record;
    if (old == FOLDER_RECORD)
        VFS::RaiseOpening("%s\\%s: name belongs to a folder - no such file", v.GetName().c_str(),
                          displayPath_.c_str());
    // The check comes before RemoveNode and AllocateRecord, so a refused create leaves the old
    // file in place and takes no record.
    if (old >= FIRST_FILE_RECORD) {
        if (v.GetOpenFile(old))
            VFS::RaiseSharing("%s\\%s: sharing violation", v.GetName().c_str(), displayPath_.c_str());
        v.RemoveNode(node_);
    }

    int parent = -1;
    int display = -1;
    VOLUME::DecodePair(static_cast<std::uint32_t>(record_.slot[PARENT_SLOT]), parent, display);
    parent = v.ResolveNode(parent);
    // Read after RemoveNode, as removing the old file can change the folder's first child; an
    // earlier copy would put the old links back.
    VOLUME::NODE_LINKS parentLinks = v.GetNode(parent);

    recordNumber_ = v.AllocateRecord(record_);
    // The new file becomes the first entry of its folder.
    const int next = parentLinks.firstChild;
    parentLinks.firstChild = node_;
    v.SetNode(parent, parentLinks);
    v.SetNode(node_, VOLUME::NODE_LINKS{recordNumber_, parent, next, -1, VOLUME::PackNow()});
    v.SetNodeOption(node_, VOLUME::UPGRADE_FROM_VOLUME);
    v.MakeFolderNode(parent);
    fileTime_ = VOLUME::UnpackTime(v.GetNode(node_).time);
    listLoaded_ = true;
    v.SetOpenFile(recordNumber_, this);
}

void FILE_HELPER::OpenData() {
    const int value = record_.slot[DATA_SLOT];
    const int size = record_.slot[SIZE_SLOT];
    const int kind = DataKind();
    // The size word must fit the storage it names: the bytes are read and
    // copied by that size.
    const bool fits = size >= 0 && (kind == SLOT_CHAIN || (kind == SLOT_NUMBER && size <= INLINE_BYTES) ||
                                    (kind == SLOT_RECORD && size <= EXTENSION_BYTES));
    if (!fits)
        RaiseVolumeSignature("%s\\%s: damaged file record (MFT record #%d, size %d, data kind %d)",
                             volume_->GetName().c_str(), displayPath_.c_str(), recordNumber_, size, kind);
    if (kind == SLOT_RECORD && value != 0) {
        if (!volume_->ReadRecord(value, extension_) || extension_.Type() != RECORD_DATA)
            RaiseVolumeSignature("%s\\%s: damaged data record (MFT record #%d)", volume_->GetName().c_str(),
                                 displayPath_.c_str(), value);
    } else if (kind == SLOT_CHAIN) {
        chain_ = volume_->OpenChain(recordNumber_, value, readOnly_);
    }
}

int FILE_HELPER::DataKind() const {
    return record_.Kind(DATA_SLOT);
}

// While a chain is open its own size counts; SIZE_SLOT can lag behind until Close copies the size
// back.
int FILE_HELPER::GetDataSize() const {
    return chain_ ? chain_->GetSize() : record_.slot[SIZE_SLOT];
}

int FILE_HELPER::Read(int& cursor, int position, void* buffer, int count) {
    if (chain_)
        return chain_->Read(cursor, position, buffer, count);
    const int size = record_.slot[SIZE_SLOT];
    if (position < 0 || position > size)
        return -1;
    // With size 10, position 8 and count 5 this gives 2. Subtracting avoids the overflow that
    // position + count could meet.
    const int n = count < size - position ? count : size - position;
    if (n <= 0)
        return 0;
    CopyOut(position, static_cast<unsigned char*>(buffer), n);
    return n;
}

// Serves the two record forms only, and the caller keeps the range within the storage. The kind
// decides where the words start: slot 0 of the data record, or DATA_SLOT of the file record
// itself.
void FILE_HELPER::CopyOut(int position, unsigned char* bytes, int count) const {
    const std::int32_t* words = DataKind() == SLOT_RECORD ? extension_.slot : &record_.slot[DATA_SLOT];
    for (int i = 0; i < count; ++i) bytes[i] = GetByte(words, position + i);
}

// Marks just the record that holds the bytes, as Close writes a record only when it is changed.
void FILE_HELPER::CopyIn(int position, const unsigned char* bytes, int count) {
    const bool extension = DataKind() == SLOT_RECORD;
    std::int32_t* words = extension ? extension_.slot : &record_.slot[DATA_SLOT];
    for (int i = 0; i < count; ++i) SetByte(words, position + i, bytes[i]);
    (extension ? extension_ : record_).MarkChanged();
}

// Fills any gap before position with zeros first: with size 10, writing 3 bytes at 14 puts zeros
// at 10 to 13, then the data, and the size becomes 17.
void FILE_HELPER::Write(int& cursor, int position, const void* buffer, int count) {
    if (count <= 0)
        return;
    // Tests the end without computing it, since position + count could overflow: at position
    // 2147483640 at most 7 bytes are accepted.
    if (position < 0 || count > INT_MAX - position)
        VFS::RaiseIOError("%s\\%s: cant write %d bytes at %d", volume_->GetName().c_str(),
                          displayPath_.c_str(), count, position);
    const int size = GetDataSize();
    if (position > size) {
        // Another handle cut the file below this position: the gap reads as zeros.
        const BYTE_BUFFER zeros = ZeroBytes(static_cast<int>(position - size));
        WriteBytes(cursor, size, zeros.data(), position - size);
    }
    WriteBytes(cursor, position, static_cast<const unsigned char*>(buffer), count);
}

// Changes the storage form when the write outgrows it: inline, data record, then cluster chain,
// where inline data may go straight to a chain. The caller leaves no gap between the old size and
// position.
void FILE_HELPER::WriteBytes(int& cursor, int position, const unsigned char* bytes, int count) {
    if (!chain_) {
        const int end = position + count;
        // SIZE_SLOT must still hold the old size during a move, because MoveToChain copies that
        // many bytes. The new size is set afterwards, and only for the record forms.
        if (end > record_.slot[SIZE_SLOT]) {
            if (end > EXTENSION_BYTES)
                MoveToChain();
            else if (end > INLINE_BYTES && DataKind() == SLOT_NUMBER)
                MoveToExtension();
            if (!chain_) {
                record_.slot[SIZE_SLOT] = end;
                record_.MarkChanged();
            }
        }
    }
    if (chain_)
        chain_->Write(cursor, position, bytes, count);
    else
        CopyIn(position, bytes, count);
}

// The bytes are copied out first, while the kind still tells where they lie. They fit the buffer
// because OpenData and WriteBytes hold the record forms to EXTENSION_BYTES.
void FILE_HELPER::MoveToChain() {
    const int size = record_.slot[SIZE_SLOT];
    unsigned char data[EXTENSION_BYTES];
    CopyOut(0, data, size);
    chain_ = volume_->OpenChain(recordNumber_, 0, readOnly_);
    int cursor = 0;
    if (size > 0)
        chain_->Write(cursor, 0, data, size);
    if (DataKind() == SLOT_RECORD) {
        // A value of 0 means there is no data record, so there is nothing to free.
        if (record_.slot[DATA_SLOT] >= FIRST_FILE_RECORD)
            volume_->FreeRecord(record_.slot[DATA_SLOT]);
        extension_ = MFT_RECORD{};
    }
    record_.SetKind(DATA_SLOT, SLOT_CHAIN);
    // Close stores the first cluster again, since a fresh copy of a committed cluster can take its
    // place.
    record_.slot[DATA_SLOT] = chain_->GetFirstCluster();
    record_.MarkChanged();
}

void FILE_HELPER::MoveToExtension() {
    extension_ = MFT_RECORD{};
    extension_.Reset(RECORD_DATA);
    // The inline word must be copied before DATA_SLOT is overwritten with the record number below.
    extension_.slot[0] = record_.slot[DATA_SLOT];
    record_.SetKind(DATA_SLOT, SLOT_RECORD);
    record_.slot[DATA_SLOT] = volume_->AllocateRecord(extension_);
    record_.MarkChanged();
}

// Growing writes zeros through WriteBytes, so the storage form can change. Shrinking leaves a
// chain a chain, even at size 0, while a data record goes back to inline once the rest fits.
void FILE_HELPER::SetSize(int size) {
    const int current = GetDataSize();
    if (size < 0)
        VFS::RaiseIOError("%s\\%s: cant set size %d", volume_->GetName().c_str(), displayPath_.c_str(), size);
    if (size > current) {
        int cursor = -1;
        const BYTE_BUFFER zeros = ZeroBytes(static_cast<int>(size - current));
        WriteBytes(cursor, current, zeros.data(), size - current);
        return;
    }
    if (chain_) {
        chain_->Shrink(size);
        return;
    }
    // The cut bytes stay in the words but cannot show again: growth writes zeros or data over each
    // byte from this size on.
    record_.slot[SIZE_SLOT] = size;
    record_.MarkChanged();
    if (size <= INLINE_BYTES && DataKind() == SLOT_RECORD) {
        const int extension = record_.slot[DATA_SLOT];
        record_.slot[DATA_SLOT] = extension_.slot[0];
        record_.SetKind(DATA_SLOT, SLOT_NUMBER);
        if (extension >= FIRST_FILE_RECORD)
            volume_->FreeRecord(extension);
        extension_ = MFT_RECORD{};
    }
}

CORE::STRING FILE_HELPER::GetFolderClass() const {
    return volume_->GetPairString(static_cast<std::uint32_t>(record_.slot[CLASS_SLOT]), 0);
}

CORE::STRING FILE_HELPER::GetFolderClass6() const {
    return volume_->GetPairString(static_cast<std::uint32_t>(record_.slot[CLASS_SLOT]), 1);
}

void FILE_HELPER::SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) {
    const std::int32_t word = static_cast<std::int32_t>(volume_->EncodePair(className, className6));
    // Setting the same pair again does not mark the record, which spares Close a write.
    if (word != record_.slot[CLASS_SLOT]) {
        record_.slot[CLASS_SLOT] = word;
        record_.MarkChanged();
    }
}

// The time is kept in the file's node, not in its record, so it goes to the volume at once and
// does not wait for Close.
void FILE_HELPER::SetTimes(VFS::FILETIME time) {
    fileTime_ = time;
    VOLUME::NODE_LINKS links = volume_->GetNode(node_);
    links.time = VOLUME::PackTime(time);
    volume_->SetNode(node_, links);
}

// Brings the record up to date with the chain, writes the changed records and takes the state out
// of the volume's registry. Later calls do nothing, even after a failure, so the destructor does
// not try again.
void FILE_HELPER::Close() {
    if (closed_)
        return;
    closed_ = true;
    VOLUME& v = *volume_;
    // The registry entry goes whatever happens: the state is finished.
    auto leave = [&] {
        chain_.Release();
        // Clears the entry only when it is this state's own, so another state registered under the
        // number stays.
        if (v.GetOpenFile(recordNumber_) == this)
            v.SetOpenFile(recordNumber_, nullptr);
    };
    try {
        if (chain_) {
            const int first = chain_->GetFirstCluster();
            const int length = chain_->GetSize();
            if (record_.slot[DATA_SLOT] != first || record_.slot[SIZE_SLOT] != length) {
                record_.slot[DATA_SLOT] = first;
                record_.slot[SIZE_SLOT] = length;
                record_.MarkChanged();
            }
        }
        if (extension_.IsChanged() && DataKind() == SLOT_RECORD) {
            v.WriteRecord(record_.slot[DATA_SLOT], extension_);
            extension_.ClearChanged();
        }
        // Runs before the record is written, so that a change it makes to record_ is written too.
        SaveList();
        if (record_.IsChanged()) {
            v.WriteRecord(recordNumber_, record_);
            record_.ClearChanged();
        }
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

}  // namespace VFS6B
