/*
 * Moves file content between a caller's memory and the clusters of one chain, with the cluster
 * table translating file positions into clusters. The shared part copies out of a one-cluster
 * buffer and refills it through a cursor into the chain; readers bypass that buffer where whole
 * clusters are wanted. Writers grow the chain at its end, change the buffered cluster and write it
 * back before another takes its place. Constructors register the handle in the chain's sharing
 * counters and destructors take it out again, while flushing and truncating briefly lift the
 * handle's own registration to see whether it is alone.
 */
#include "vfs_o6/clustered_file.h"

#include <algorithm>
#include <cstring>

#include "core/base/debug_output.h"
#include "vfs/exceptions.h"
#include "vfs_o6/cluster_table.h"
#include "vfs_o6/o6_errors.h"

namespace VFS {

// ---- CLUSTERED_FILE_PART ----

template <class BASE>
CLUSTERED_FILE_PART<BASE>::CLUSTERED_FILE_PART(const CORE::STRING& name, const GCPTR<CLUSTER_TABLE6>& table,
                                               const GCPTR<ENUMERATOR>& folder)
    : BASE(name), table_(table), folder_(folder) {}

template <class BASE>
CLUSTERED_FILE_PART<BASE>::~CLUSTERED_FILE_PART() = default;

template <class BASE>
CORE::STRING CLUSTERED_FILE_PART<BASE>::GetFolderClass() const {
    return table_->GetChainClass(row_);
}

template <class BASE>
CORE::STRING CLUSTERED_FILE_PART<BASE>::GetFolderClass6() const {
    return table_->GetChainClass6(row_);
}

// Stops at the end of the file and answers the bytes copied, which may be fewer than count.
// Example for a reader with 512-byte clusters, size 1200, position 100 and count 1100: 412 bytes
// come from the buffered first cluster, 512 straight from the second, and 176 from the third
// through the buffer.
template <class BASE>
int CLUSTERED_FILE_PART<BASE>::Read(void* buffer, int count) {
    if (!buffer) {
        // Skipping goes through Seek, so running past the end raises an error here instead of
        // giving a short count.
        this->Skip(count);
        return count;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count && position_ < size_) {
        if (const int direct = ReadWholeClusters(out + done, count - done)) {
            done += direct;
            position_ += direct;
            continue;
        }
        PrepareForReading();
        // The smallest of what is left in the cluster, in the file and in the request; the middle
        // term keeps slack bytes from the caller.
        const int n = std::min({bufferedStart_ + bufferedSize_ - position_, size_ - position_, count - done});
        std::memcpy(out + done, buffer_.get() + (position_ - bufferedStart_), static_cast<size_t>(n));
        done += n;
        position_ += n;
    }
    return done;
}

template <class BASE>
CORE::STRING CLUSTERED_FILE_PART<BASE>::ReadPoolString(int index) {
    return table_->GetChainPoolString(row_, index);
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::GetPoolStrings(STRING_ARRAY& out) {
    out.Clear();
    table_->GetChainPoolStrings(row_, out);
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::CheckPosition(int position) {
    if (position >= 0 && position <= size_)
        return;
    RaiseIOError("%s: cant seek to %d(th) byte (actually can seek to %d(th) byte) (%s)",
                 this->GetFullName().c_str(), position, position < 0 ? 0 : size_,
                 folder_->GetFileSystemName().c_str());
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::RefuseAttributes(int flags) {
    if (flags & COMPRESSED)
        RaiseUnsupported("%s: COMPRESSED attribute is not supported (O6R6)", this->GetFullName().c_str());
    if (flags & ENCRYPTED)
        RaiseUnsupported("%s: ENCRYPTED attribute is not supported (O6R6)", this->GetFullName().c_str());
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::RefuseFolderChain(int row, int flags) {
    if (table_->GetChainClass(row) == "FOLDER" && !(flags & RAW))
        RaiseIOError("%s: cant open folder as file without RAW flag", this->GetName().c_str());
}

// Has to run inside a catch handler, since it raises the caught error again. The chain is closed
// by hand because the destructor of a class whose constructor throws does not run.
template <class BASE>
void CLUSTERED_FILE_PART<BASE>::FailOpen(int opened) {
    if (opened)
        table_->CloseChain(row_);
    RaiseWithPrefix(this->GetFullName());
}

template <class BASE>
unsigned char* CLUSTERED_FILE_PART<BASE>::Buffer() {
    if (!buffer_) {
        // Sized for the largest chain cluster, so one allocation on first use serves every cluster
        // the handle visits.
        const int size = table_->GetMaxClusterSize();
        buffer_.reset(new unsigned char[static_cast<size_t>(size)]());
    }
    return buffer_.get();
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::LoadCluster(IFILE& data, int index, int clusterSize, int clusterStart) {
    // The old cluster is forgotten first and the new one recorded after the read, so a failed read
    // cannot leave the buffer passing for either.
    Forget();
    if (index < 0) {
        RaiseIOError("%s: cluster chain is damaged (%s)", this->GetFullName().c_str(),
                     folder_->GetFileSystemName().c_str());
    }
    table_->ReadCluster(data, row_, index, Buffer());
    bufferedIndex_ = index;
    bufferedSize_ = clusterSize;
    bufferedStart_ = clusterStart;
}

template <class BASE>
void CLUSTERED_FILE_PART<BASE>::LoadClusterAtPosition(IFILE& data) {
    // The search covers the slack as well as the content. When it fails, index -1 makes
    // LoadCluster raise the damaged-chain error.
    if (!table_->SeekCluster(row_, position_, cursor_)) {
        LoadCluster(data, -1, 0, 0);
        return;
    }
    // The cursor counts places in the chain, while GetClusterSize wants the table's cluster
    // number: in a chain of clusters 7 and 3, index 1 means cluster 3.
    LoadCluster(data, cursor_.index, table_->GetClusterSize(table_->GetChain(row_).clusters[cursor_.index]),
                cursor_.start);
}

// The member bodies are visible only in this source file, so a further BASE needs its
// instantiation here and an extern declaration in the header.
template class CLUSTERED_FILE_PART<IFILE>;
template class CLUSTERED_FILE_PART<OFILE>;

// ---- IFILE_CLUSTERED ----

IFILE_CLUSTERED::IFILE_CLUSTERED(const CORE::STRING& name, const GCPTR<IFILE>& data,
                                 const GCPTR<CLUSTER_TABLE6>& table, const GCPTR<ENUMERATOR>& folder,
                                 int flags)
    : CLUSTERED_FILE_PART(name, table, folder), data_(data) {
    RefuseAttributes(flags);
    int opened = 0;
    try {
        row_ = table_->OpenChain(name, 0);
        opened = 1;
        RefuseFolderChain(row_, flags);
        size_ = table_->GetChainSize(row_);
        // Registered as the last step: whatever raises before it leaves just the open to give
        // back.
        table_->AddChainHandle(row_);
    } catch (const OpeningException&) {
        if (opened)
            table_->CloseChain(row_);
        RaiseOpening("%s: cant open file (%s)", GetFullName().c_str(), folder_->GetFileSystemName().c_str());
    } catch (const CORE::IOException&) {
        FailOpen(opened);
    }
}

IFILE_CLUSTERED::~IFILE_CLUSTERED() {
    table_->RemoveChainHandle(row_);
    table_->CloseChain(row_);
}

void IFILE_CLUSTERED::Seek(int position) {
    CheckPosition(position);
    // Buffer and cursor stay as they are; the next read decides whether they still serve the new
    // position.
    position_ = position;
}

void IFILE_CLUSTERED::PrepareForReading() {
    if (!Holds(position_))
        LoadClusterAtPosition(*data_);
}

int IFILE_CLUSTERED::ReadWholeClusters(unsigned char* out, int count) {
    // A position inside the buffered cluster, or in the middle of another one, is left to the
    // buffered path, which continues from the cursor moved here.
    if (Holds(position_) || !table_->SeekCluster(row_, position_, cursor_) || cursor_.start != position_)
        return 0;
    const CORE::ARRAY<int>& clusters = table_->GetChain(row_).clusters;
    // The clusters from the cursor on that lie whole within both the count and the file.
    const int limit = std::min(count, size_ - position_);
    int bytes = 0;
    int taken = 0;
    for (int i = cursor_.index; i < clusters.Count(); ++i) {
        const int size = table_->GetClusterSize(clusters[i]);
        // With 2000 bytes wanted and clusters of 512, 512 and 1024, two are taken: the third
        // exceeds the 976 left. A last cluster with slack fails this test too, as the limit ends
        // at the file's size.
        if (size > limit - bytes)
            break;
        bytes += size;
        ++taken;
    }
    if (taken == 0)
        return 0;
    table_->ReadClusters(*data_, row_, cursor_.index, taken, out);
    // The cursor stays on the last cluster read: the next position is at
    // its end or in the one after, a step forward.
    cursor_.index += taken - 1;
    // position_ is still the old one, as Read advances it later. From 1024, two clusters of 512
    // give 1024 + 1024 - 512 = 1536, the start of the second.
    cursor_.start = position_ + bytes - table_->GetClusterSize(clusters[cursor_.index]);
    return bytes;
}

// ---- OFILE_CLUSTERED ----

OFILE_CLUSTERED::OFILE_CLUSTERED(const CORE::STRING& name, const GCPTR<OFILE>& data,
                                 const GCPTR<CLUSTER_TABLE6>& table, const GCPTR<ENUMERATOR>& folder,
                                 int flags)
    : CLUSTERED_FILE_PART(name, table, folder), data_(data) {
    RefuseAttributes(flags);
    int opened = 0;
    try {
        // A sub-folder's chain is refused before TRUNCATE could empty it.
        const int existing = table_->FindChain(name);
        if (existing >= 0)
            RefuseFolderChain(existing, flags);
        row_ = table_->OpenChain(name, flags);
        opened = 1;
        size_ = table_->GetChainSize(row_);
        table_->AddChainWriter(row_);
        table_->AddChainHandle(row_);
    } catch (const CORE::IOException&) {
        FailOpen(opened);
    }
}

OFILE_CLUSTERED::~OFILE_CLUSTERED() {
    try {
        FlushBuffer();
    } catch (const CORE::Exception& error) {
        CORE::DebugTrace("%s\n", error.what());  // a destructor cannot report it
    }
    // Reached even when the flush failed; counters left behind would make later handles of this
    // file look shared.
    table_->RemoveChainHandle(row_);
    table_->RemoveChainWriter(row_);
    table_->CloseChain(row_);
}

void OFILE_CLUSTERED::Seek(int position) {
    // The pending bytes go out before Forget can drop the index that says where they belong. A
    // refused position raises only after this, with position_ unchanged.
    FinishWrite(1);
    if (bufferedIndex_ >= 0 && (!Holds(position) || position > size_))
        Forget();
    CheckPosition(position);
    position_ = position;
}

void OFILE_CLUSTERED::FlushBuffer() {
    if (!modified_)
        return;
    // This handle's own registration does not count against it.
    table_->RemoveChainHandle(row_);
    const int alone = table_->ChainHasNoHandles(row_);
    table_->AddChainHandle(row_);
    if (!alone) {
        RaiseSharing("%s: cant flush cluster: sharing violation (%s)", GetFullName().c_str(),
                     folder_->GetFileSystemName().c_str());
    }
    table_->WriteCluster(*data_, row_, bufferedIndex_, buffer_.get());
    // Cleared only after the write succeeded, so a refused or failed flush keeps the bytes marked
    // for another try.
    modified_ = false;
}

void OFILE_CLUSTERED::PrepareAtEnd(int count) {
    const int allocation = table_->GetChainAllocation(row_);
    int index = -1, clusterSize = 0, clusterStart = 0;
    table_->ExtendChain(row_, position_ - size_ + count, index, clusterSize, clusterStart);
    size_ = table_->GetChainSize(row_);
    // The buffered cluster must be written before the buffer is reused below. Its index is a place
    // in the chain, which growth at the end does not shift.
    FlushBuffer();
    if (index != bufferedIndex_ && allocation != table_->GetChainAllocation(row_)) {
        // A cluster new to the chain: written out whole at once, so that the
        // data stream covers it, then read back.
        Forget();
        table_->WriteCluster(*data_, row_, index, Buffer());
        data_->FinishWrite(1);
        // The buffer holds what was just written: no need to read it back.
        bufferedIndex_ = index;
        bufferedSize_ = clusterSize;
        bufferedStart_ = clusterStart;
        return;
    }
    // Taken, for example, when slack receives the bytes: size 1000 with slack 24 growing by 20
    // keeps the allocation at 1024, and the cluster's existing content must be in the buffer
    // before part of it is changed.
    LoadCluster(*data_, index, clusterSize, clusterStart);
}

void OFILE_CLUSTERED::Prepare(int count, bool forWrite) {
    // The sum is taken in 64 bits so that a large count cannot overflow. A read passes count 0,
    // which leaves the buffer test to decide.
    if (Holds(position_) && static_cast<long long>(position_) + count <= size_)
        return;
    // Overwriting and appending take separate passes: 300 bytes at position 1900 of a 2000-byte
    // file first fill the 100 existing ones, then come back here at the end for 200 more.
    if (forWrite && position_ >= size_) {
        PrepareAtEnd(count);
        return;
    }
    FlushBuffer();
    table_->RemoveChainWriter(row_);
    // Readers do not matter here, unlike in FlushBuffer: another writer is what could change the
    // cluster about to be loaded.
    const int alone = table_->ChainHasNoWriters(row_);
    table_->AddChainWriter(row_);
    if (!alone) {
        RaiseSharing("%s: cant read cluster: sharing violation (%s)", GetFullName().c_str(),
                     folder_->GetFileSystemName().c_str());
    }
    LoadClusterAtPosition(*data_);
}

void OFILE_CLUSTERED::Write(const void* buffer, int count) {
    if (count <= 0 || !buffer)
        return;
    const auto* in = static_cast<const unsigned char*>(buffer);
    int done = 0;
    while (done < count) {
        Prepare(count - done, true);
        const int n = std::min({bufferedStart_ + bufferedSize_ - position_, size_ - position_, count - done});
        // Without progress the loop would never end, so a pass that finds no room raises with the
        // count copied so far.
        if (n <= 0) {
            RaiseIOError("%s: cant write %d bytes (actually can write %d bytes) (%s)", GetFullName().c_str(),
                         count, done, folder_->GetFileSystemName().c_str());
        }
        std::memcpy(buffer_.get() + (position_ - bufferedStart_), in + done, static_cast<size_t>(n));
        modified_ = true;
        done += n;
        position_ += n;
    }
    FinishWrite(1);
}

void OFILE_CLUSTERED::Truncate() {
    FlushBuffer();
    // Cutting the chain frees clusters, which the table refuses while a handle is registered, this
    // one included.
    table_->RemoveChainHandle(row_);
    try {
        table_->TruncateChain(row_, position_);
    } catch (const CORE::IOException&) {
        // Put back before raising; otherwise the destructor would count the handle off a second
        // time and take the counter below zero.
        table_->AddChainHandle(row_);
        RaiseWithPrefix(GetFullName());
    }
    table_->AddChainHandle(row_);
    Forget();
    cursor_ = {};  // the clusters past the cut are gone
    size_ = table_->GetChainSize(row_);
    CheckPosition(position_);
}

// Pool strings and class names live in the table, so these setters skip the buffer and its sharing
// checks.
int OFILE_CLUSTERED::WritePoolString(const CORE::STRING& text) {
    return table_->AddChainPoolString(row_, text);
}

void OFILE_CLUSTERED::SetPoolStrings(const STRING_ARRAY& strings) {
    table_->SetChainPoolStrings(row_, strings);
}

void OFILE_CLUSTERED::SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) {
    table_->SetChainClasses(row_, className, className6);
}

void OFILE_CLUSTERED::FinishWrite(int final) {
    FlushBuffer();
    if (final)
        data_->FinishWrite(final);
}

void OFILE_CLUSTERED::Flush() {
    // The cluster has to reach the data stream before that stream is flushed. This covers content
    // only: the chain's new length stays in the in-memory table until the folder writes it.
    FlushBuffer();
    data_->Flush();
}

}  // namespace VFS
