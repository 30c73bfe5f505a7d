#pragma once

// One file of an O6 folder file, open for reading (IFILE_CLUSTERED) or for
// writing (OFILE_CLUSTERED). The content is the file's chain of clusters in
// the folder file; a handle reads and writes it cluster by cluster through a
// one-cluster buffer, over the folder's data stream (an adaptor over the
// container, or the encryption filter). A handle keeps a cursor into its
// chain, so that reading on or seeking near never walks the chain from its
// start, and a reader reads the whole clusters a Read covers straight into
// the caller's buffer. Each handle counts itself in its
// chain's sharing counters: any number of readers; a writer reads clusters
// only while it is the only writer, and flushes or truncates only while it
// is the only handle of the file. Writes are written through at the end of
// every Write call.

#include <memory>

#include "vfs/file_interfaces.h"
#include "vfs_o6/cluster_table.h"

namespace VFS {

template <class BASE>
class CLUSTERED_FILE_PART : public BASE {
public:
    ~CLUSTERED_FILE_PART() override;

    // The chain's class names; the times are always 0.
    CORE::STRING GetFolderClass() const override;
    CORE::STRING GetFolderClass6() const override;
    int GetSize() override { return size_; }
    int Tell() override { return position_; }
    void Skip(int count) override { this->Seek(position_ + count); }
    void SeekFromEnd(int count) override { this->Seek(size_ - count); }
    // A null buffer skips count bytes and answers count.
    int Read(void* buffer, int count) override;
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(STRING_ARRAY& out) override;
    GCPTR<ENUMERATOR> GetFolder() const override { return folder_; }

protected:
    CLUSTERED_FILE_PART(const CORE::STRING& name, const GCPTR<CLUSTER_TABLE6>& table,
                        const GCPTR<ENUMERATOR>& folder);

    // Makes the buffered cluster hold the position.
    virtual void PrepareForReading() = 0;
    // Reads the whole clusters from the position on that count bytes cover
    // straight into out; answers how many bytes (0: none, the buffer goes on).
    virtual int ReadWholeClusters(unsigned char*, int) { return 0; }
    // Raises "cant seek" unless 0 <= position <= size.
    void CheckPosition(int position);
    // Refuses the COMPRESSED and ENCRYPTED attributes.
    void RefuseAttributes(int flags);
    // Without RAW in flags, a sub-folder's chain (class "FOLDER") raises
    // "<name>: cant open folder as file without RAW flag".
    void RefuseFolderChain(int row, int flags);
    // After a failed open: gives back the chain's open (when taken) and
    // raises the caught error with the full name in front.
    [[noreturn]] void FailOpen(int opened);
    bool Holds(int position) const {
        return bufferedIndex_ >= 0 && position >= bufferedStart_ && position - bufferedStart_ < bufferedSize_;
    }
    void Forget() { bufferedIndex_ = bufferedStart_ = bufferedSize_ = -1; }
    unsigned char* Buffer();
    // Reads the chain's index-th cluster into the buffer and makes it the buffered one.
    void LoadCluster(IFILE& data, int index, int clusterSize, int clusterStart);
    // Loads the cluster that holds the position, found from the cursor; a
    // position beyond the chain raises "cluster chain is damaged".
    void LoadClusterAtPosition(IFILE& data);

    GCPTR<CLUSTER_TABLE6> table_;
    GCPTR<ENUMERATOR> folder_;
    int row_ = -1;
    int size_ = 0;
    int position_ = 0;
    int bufferedIndex_ = -1;
    int bufferedStart_ = -1;
    int bufferedSize_ = -1;
    CLUSTER_TABLE6::CHAIN_CURSOR cursor_;
    std::unique_ptr<unsigned char[]> buffer_;
};

extern template class CLUSTERED_FILE_PART<IFILE>;
extern template class CLUSTERED_FILE_PART<OFILE>;

class IFILE_CLUSTERED : public CLUSTERED_FILE_PART<IFILE> {
public:
    // Opens the chain name; a missing one raises OpeningException
    // "<full name>: cant open file (<file system>)", a sub-folder's chain
    // without RAW "<name>: cant open folder as file without RAW flag".
    IFILE_CLUSTERED(const CORE::STRING& name, const GCPTR<IFILE>& data, const GCPTR<CLUSTER_TABLE6>& table,
                    const GCPTR<ENUMERATOR>& folder, int flags);
    ~IFILE_CLUSTERED() override;

    void Seek(int position) override;
    int IsReadOnly() const override { return 1; }

private:
    void PrepareForReading() override;
    int ReadWholeClusters(unsigned char* out, int count) override;

    GCPTR<IFILE> data_;
};

class OFILE_CLUSTERED : public CLUSTERED_FILE_PART<OFILE> {
public:
    // Opens the chain name with the flags (CREATE creates it, TRUNCATE
    // empties it). A sub-folder's chain is refused without RAW before
    // anything is changed.
    OFILE_CLUSTERED(const CORE::STRING& name, const GCPTR<OFILE>& data, const GCPTR<CLUSTER_TABLE6>& table,
                    const GCPTR<ENUMERATOR>& folder, int flags);
    // Flushes (an error there is reported to the debug output only) and
    // gives back the chain's counters.
    ~OFILE_CLUSTERED() override;

    // Finishes the pending write first.
    void Seek(int position) override;
    int IsReadOnly() const override { return 0; }
    // Cuts the file at the position.
    void Truncate() override;
    void Write(const void* buffer, int count) override;
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const STRING_ARRAY& strings) override;
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override;
    // Flushes the modified cluster; with final not 0 the data stream is told too.
    void FinishWrite(int final) override;
    void Flush() override;

private:
    void PrepareForReading() override { Prepare(0, false); }
    // Makes the buffered cluster hold the position for reading, or for
    // writing count bytes there (growing the chain at the end).
    void Prepare(int count, bool forWrite);
    void PrepareAtEnd(int count);
    // Writes the modified cluster back (the only handle of the file may).
    void FlushBuffer();

    GCPTR<OFILE> data_;
    bool modified_ = false;
};

}  // namespace VFS
