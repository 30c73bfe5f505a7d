#pragma once

// A cluster chain of a 6B volume opened as a growable byte stream. The chain
// follows the links from its first cluster while they are positive; the last
// cluster's link is minus the unused bytes at its end (the tail). Callers
// keep a cursor (an index into the chain, one per user) that serves as the
// first guess when a position is located.

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"

namespace VFS6B {

class CLUSTER_TABLE;

class CLUSTER_FILE : public REFERENCEABLE {
public:
    // Follows the chain from firstCluster (0: empty chain); a link out of
    // range, a loop or a tail larger than its cluster raises
    // ClusterTableSignatureException. Sets *cursor to 0 when given.
    CLUSTER_FILE(const GCPTR<CLUSTER_TABLE>& table, int owner, int firstCluster, bool readOnly,
                 int* cursor = nullptr);
    ~CLUSTER_FILE() override;

    // First cluster, 0 for an empty chain.
    int GetFirstCluster() const { return chain_.IsEmpty() ? 0 : chain_[0]; }
    int GetSize() const { return length_; }
    int GetOwner() const { return owner_; }
    bool IsReadOnly() const { return readOnly_; }
    CLUSTER_TABLE& GetTable() const { return *table_; }
    // The clusters of the chain in order.
    const CORE::ARRAY<int>& GetClusters() const { return chain_; }

    // Copies up to count bytes from position; -1 when position is negative
    // or beyond the length.
    int Read(int& cursor, int position, void* buffer, int count);
    // Writes count bytes at position, growing the chain as needed.
    void Write(int& cursor, int position, const void* buffer, int count);
    // Adds bytes at the end (content undefined).
    void Extend(int bytes);
    // Cuts the chain to newLength (never grows it); 0 frees every cluster.
    void Shrink(int newLength);

private:
    void Locate(int& cursor, int position) const;

    GCPTR<CLUSTER_TABLE> table_;
    int owner_;
    CORE::ARRAY<int> chain_;
    CORE::ARRAY<int> start_;  // stream position of each cluster
    int length_ = 0;
    int tail_ = 0;
    bool readOnly_;
};

}  // namespace VFS6B
