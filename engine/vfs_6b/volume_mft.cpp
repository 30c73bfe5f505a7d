// The master file table of a volume: its header, the cached system records
// and the records read and written through the MFT chain.

#include <algorithm>
#include <cstring>

#include "core/base/byte_order.h"
#include "core/containers/array.h"
#include "core/runtime/settings.h"
#include "vfs/exceptions.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/volume.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

constexpr char MFT_SIGNATURE[16] = "Oxlin MFT Table";
constexpr int MFT_HEADER = 128;
// File records start right after the system records, so the first file number is also the system
// count.
constexpr int SYSTEM_RECORDS = FIRST_FILE_RECORD;
// Workable limits of the table's growth step and initial size.
constexpr int LARGEST_STEP = 1 << 16;
constexpr int LARGEST_CREATION = 1 << 20;

int RecordPosition(int number) {
    return MFT_HEADER + MFT_RECORD::BYTES * number;
}

// An append step of at least 1 (0 or less: 8) and a creation size that holds
// the system records and is a multiple of the step, so that trimming never
// asks for more records than the table has.
void NormaliseSizes(int& step, int& creation) {
    step = step <= 0 ? 8 : std::min(step, LARGEST_STEP);
    creation = creation <= 0 ? 8 : std::min(creation, LARGEST_CREATION);
    // The order matters: rounding comes last, so that raising the size to the system minimum
    // cannot break the multiple. With step 256, a size of 1000 becomes (1000 + 255) / 256 * 256 =
    // 1024.
    creation = std::max(creation, SYSTEM_RECORDS);
    creation = (creation + step - 1) / step * step;
}

bool PreloadAllRecords() {
    static const bool preload = CORE::GetBoolSetting("vfsvtocpreload", 0) != 0;
    return preload;
}

MFT_RECORD SystemRecord(int type) {
    MFT_RECORD record;
    record.flags = MFT_RECORD::IN_USE;
    record.SetType(type);
    return record;
}

}  // namespace

// Builds the table in memory, writes it with one call and then names the system records. mft_ and
// mftCursor_ must be ready beforehand.
void VOLUME::CreateMft() {
    appendStep_ = CORE::GetIntSetting("mftappendsize", 256);
    creationSize_ = CORE::GetIntSetting("mftcreationsize", 256);
    NormaliseSizes(appendStep_, creationSize_);

    cached_.Clear();
    cached_.Resize(SYSTEM_RECORDS);  // records of all zeros
    MFT_RECORD& mft = cached_[RECORD_MFT] = SystemRecord(RECORD_MFT);
    mft.SetKind(0, SLOT_NODE);
    mft.slot[0] = -1;
    MFT_RECORD& gsp = cached_[RECORD_GSP] = SystemRecord(RECORD_GSP);
    gsp.SetKind(0, SLOT_NODE);
    gsp.slot[0] = -1;
    // Slots 4 and 5 are the body size and the chain that ReadGsp and WriteGsp use.
    gsp.SetKind(4, SLOT_NUMBER);
    gsp.SetKind(5, SLOT_CHAIN);
    MFT_RECORD& root = cached_[RECORD_ROOT] = SystemRecord(RECORD_ROOT);
    root.SetKind(0, SLOT_NODE);
    root.SetKind(1, SLOT_NODE);
    root.slot[0] = -1;
    root.slot[1] = -1;

    recordCount_ = creationSize_;
    // Records beyond the system ones stay all zero, which reads back as not in use, so
    // AllocateRecord can hand them out.
    BYTE_BUFFER bytes = ZeroBytes(static_cast<int>(RecordPosition(recordCount_)));
    std::memcpy(bytes.data(), MFT_SIGNATURE, sizeof MFT_SIGNATURE);
    CORE::StoreLEInt32(bytes.data() + 0x10, recordCount_);
    CORE::StoreLEInt32(bytes.data() + 0x14, appendStep_);
    CORE::StoreLEInt32(bytes.data() + 0x18, creationSize_);
    for (int i = 0; i < SYSTEM_RECORDS; ++i) cached_[i].ToBytes(bytes.data() + RecordPosition(i));
    mft_->Write(mftCursor_, 0, bytes.data(), static_cast<int>(bytes.Count()));

    // The order must follow the record numbers, since the loop indexes this array by type.
    const char* names[] = {"{MFT}", "{GSP}", "{VTOC}"};
    for (int type = RECORD_MFT; type <= RECORD_ROOT; ++type) {
        const int node = InternString(names[type - RECORD_MFT]);
        cached_[type].slot[0] = node;
        // The table was written with -1 in this slot; the mark makes WriteMft store the real node
        // index.
        cached_[type].MarkChanged();
    }
}

void VOLUME::ReadMft() {
    const char* name = fileName_.c_str();
    unsigned char header[MFT_HEADER];
    if (mft_->Read(mftCursor_, 0, header, MFT_HEADER) < MFT_HEADER)
        RaiseVolumeSignature("%s\\{OMFT}: file too short", name);
    // Bytes 0x10 to 0x1B hold the three numbers read below, and everything after them must be
    // zero.
    if (std::memcmp(header, MFT_SIGNATURE, sizeof MFT_SIGNATURE) != 0 ||
        !AllZero(header + 0x1C, MFT_HEADER - 0x1C))
        RaiseVolumeSignature("%s\\{OMFT}: invalid signature", name);
    recordCount_ = CORE::LoadLEInt32(header + 0x10);
    appendStep_ = CORE::LoadLEInt32(header + 0x14);
    creationSize_ = CORE::LoadLEInt32(header + 0x18);
    // The sizes from the file get the same limits as the settings. WriteMft divides by the step,
    // so a stored 0 must not get through.
    NormaliseSizes(appendStep_, creationSize_);
    // Multiplied in 64 bits, so a huge count cannot wrap around and pass the comparison with the
    // chain's size.
    if (recordCount_ < SYSTEM_RECORDS ||
        static_cast<std::int64_t>(MFT_HEADER) + MFT_RECORD::BYTES * static_cast<std::int64_t>(recordCount_) >
            mft_->GetSize())
        RaiseVolumeSignature("%s\\{OMFT}: invalid record count", name);

    // The whole table is cached only for a read-only volume with the setting on; otherwise later
    // records are read from the chain on demand.
    const int cachedCount = readOnly_ && PreloadAllRecords() ? recordCount_ : SYSTEM_RECORDS;
    BYTE_BUFFER bytes =
        ZeroBytes(static_cast<int>(static_cast<std::size_t>(cachedCount) * MFT_RECORD::BYTES));
    mft_->Read(mftCursor_, RecordPosition(0), bytes.data(), static_cast<int>(bytes.Count()));
    cached_.Resize(static_cast<std::size_t>(cachedCount));
    for (int i = 0; i < cached_.Count(); ++i)
        cached_[i] = MFT_RECORD::FromBytes(bytes.data() + i * MFT_RECORD::BYTES);
    // No free file record lies below the hint. AllocateRecord moves it past the record it takes
    // and FreeRecord moves it back.
    allocationHint_ = FIRST_FILE_RECORD;
}

// Returns 1 for a record in use, else 0. A number out of range gives a blank record and 0 instead
// of an error, so callers can probe freely; a free record is still copied out.
int VOLUME::ReadRecord(int number, MFT_RECORD& record) {
    if (number < 0 || number >= recordCount_) {
        record = MFT_RECORD{};
        return 0;
    }
    if (number < static_cast<int>(cached_.Count()))
        record = cached_[number];
    else
        ReadStoredRecord(number, record);
    return record.InUse() ? 1 : 0;
}

void VOLUME::ReadStoredRecord(int number, MFT_RECORD& record) {
    unsigned char bytes[MFT_RECORD::BYTES];
    if (mft_->Read(mftCursor_, RecordPosition(number), bytes, MFT_RECORD::BYTES) != MFT_RECORD::BYTES)
        RaiseVolumeSignature("%s\\{OMFT}: file too short", fileName_.c_str());
    record = MFT_RECORD::FromBytes(bytes);
}

// Writes to the chain at once and keeps the cached copy in step, so ReadRecord does not return old
// data.
void VOLUME::StoreRecord(int number, const MFT_RECORD& record) {
    unsigned char bytes[MFT_RECORD::BYTES];
    record.ToBytes(bytes);
    mft_->Write(mftCursor_, RecordPosition(number), bytes, MFT_RECORD::BYTES);
    if (number < static_cast<int>(cached_.Count()))
        cached_[number] = record;
}

// File records go straight to the chain; system records change only in the cache and wait for
// WriteMft. IN_USE is set in both cases, so this cannot free a record, which is why FreeRecord
// uses StoreRecord.
void VOLUME::WriteRecord(int number, const MFT_RECORD& record) {
    if (number < 0 || number >= recordCount_)
        VFS::RaiseIOError("%s: MFT record #%d out of range (%d records)", GetName().c_str(), number,
                          recordCount_);
    MFT_RECORD stored = record;
    stored.ClearChanged();
    stored.flags |= MFT_RECORD::IN_USE;
    if (number < SYSTEM_RECORDS) {
        stored.MarkChanged();
        cached_[number] = stored;
        return;
    }
    StoreRecord(number, stored);
}

int VOLUME::AllocateRecord(const MFT_RECORD& record) {
    MFT_RECORD existing;
    // Takes the lowest free record, starting at the hint so that the used ones before it are not
    // read again.
    for (int n = std::max(allocationHint_, FIRST_FILE_RECORD); n < recordCount_; ++n) {
        ReadRecord(n, existing);
        if (!existing.InUse()) {
            WriteRecord(n, record);
            allocationHint_ = n + 1;
            return n;
        }
    }
    const int number = recordCount_;
    BYTE_BUFFER zeros =
        ZeroBytes(static_cast<int>(static_cast<std::size_t>(appendStep_) * MFT_RECORD::BYTES));
    // The zeros make the added records read as free. The count grows only after this write has
    // succeeded, and before WriteRecord, which would refuse the new number otherwise.
    mft_->Write(mftCursor_, RecordPosition(number), zeros.data(), static_cast<int>(zeros.Count()));
    recordCount_ += appendStep_;
    GrowRegistry(recordCount_ + 8 * appendStep_);
    WriteRecord(number, record);
    allocationHint_ = number + 1;
    return number;
}

void VOLUME::FreeRecord(int number) {
    // Depth-first in slot order, like a recursion over the extension
    // records, but with an explicit stack: each record is freed once, so a
    // damaged table of extension links cannot loop or nest without end.
    struct FRAME {
        int number;
        MFT_RECORD record;
        int nextSlot;
    };
    CORE::ARRAY<FRAME> stack;
    auto release = [&](int n) {
        if (n < FIRST_FILE_RECORD || n >= recordCount_)
            return;
        MFT_RECORD record;
        if (!ReadRecord(n, record))
            return;
        record.flags &= ~MFT_RECORD::IN_USE;
        record.ClearChanged();
        // Marked free before its links are followed. If two records name each other, the second
        // visit finds the first not in use and stops.
        StoreRecord(n, record);
        // The frame holds its own copy of the record, so the slots can still be walked although
        // the stored one is already free.
        stack.Add(FRAME{n, record, 0});
    };
    release(number);
    while (!stack.IsEmpty()) {
        FRAME& frame = stack.Last();
        if (frame.nextSlot == MFT_RECORD::SLOTS) {
            allocationHint_ = std::min(allocationHint_, frame.number);
            stack.Erase(stack.Count() - 1);
            continue;
        }
        // Advanced before the link is followed, so that the walk goes on with the next slot when
        // this frame is on top again.
        const int k = frame.nextSlot++;
        const int value = frame.record.slot[k];
        const int owner = frame.number;
        if (frame.record.Kind(k) == SLOT_RECORD && value > FIRST_FILE_RECORD - 1 && value < recordCount_)
            release(value);  // may reallocate the stack: frame is not used after this
        else if (frame.record.Kind(k) == SLOT_CHAIN && value > 0)
            OpenChain(owner, value, false)->Shrink(0);
    }
}

// Trims unused records at the end, then brings the header and the changed cached records up to
// date. Run it after WriteGsp, which may still change the GSP record.
void VOLUME::WriteMft() {
    MFT_RECORD record;
    if (!readOnly_) {
        // The search stops at the creation size, so trimming does not cut the table below it.
        int highest = creationSize_ - 1;
        for (int n = recordCount_ - 1; n >= creationSize_; --n) {
            if (ReadRecord(n, record)) {
                highest = n;
                break;
            }
        }
        // Rounds the number of needed records up to a whole step: with step 256, highest 300 gives
        // 256 * (556 / 256) = 512, and highest 255 gives 256.
        const int trimmed = appendStep_ * ((highest + appendStep_) / appendStep_);
        recordCount_ = std::min(recordCount_, trimmed);
    }
    unsigned char header[MFT_HEADER] = {};
    mft_->Read(mftCursor_, 0, header, MFT_HEADER);
    const int length = RecordPosition(recordCount_);
    // The count in the header is not updated while records are added, so growth as well as
    // trimming is noticed here.
    if (CORE::LoadLEInt32(header + 0x10) != recordCount_ || mft_->GetSize() != length) {
        std::memset(header, 0, sizeof header);
        std::memcpy(header, MFT_SIGNATURE, sizeof MFT_SIGNATURE);
        CORE::StoreLEInt32(header + 0x10, recordCount_);
        CORE::StoreLEInt32(header + 0x14, appendStep_);
        CORE::StoreLEInt32(header + 0x18, creationSize_);
        mft_->Write(mftCursor_, 0, header, MFT_HEADER);
        mft_->Shrink(length);
        headerDirty_ = true;
    }
    for (int n = 0; n < cached_.Count(); ++n) {
        if (cached_[n].IsChanged()) {
            // The mark is cleared first, so that it does not go into the stored bytes.
            cached_[n].ClearChanged();
            StoreRecord(static_cast<int>(n), cached_[n]);
            headerDirty_ = true;
        }
    }
}

}  // namespace VFS6B
