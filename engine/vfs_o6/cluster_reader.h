#pragma once

// The reading end of an O6 folder's data stream that a clustered file reads
// its clusters through: it keeps its own position and moves the stream there
// at each read, so that a cluster read costs one seek and one read of the
// stream beneath (the container, or the decrypting filter over it).

#include "vfs/file_adaptor.h"

namespace VFS {

class CLUSTER_READER : public IFILE_ADAPTOR {
public:
    explicit CLUSTER_READER(const GCPTR<OFILE>& stream) : IFILE_ADAPTOR(stream) {}

    // Only notes the position; the stream checks it at the next read.
    void Seek(int position) override { position_ = position; }
    void Skip(int count) override { position_ += count; }
    // A null buffer skips count bytes and answers count.
    int Read(void* buffer, int count) override;
};

}  // namespace VFS
