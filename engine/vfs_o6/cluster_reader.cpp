#include "vfs_o6/cluster_reader.h"

namespace VFS {

int CLUSTER_READER::Read(void* buffer, int count) {
    if (!buffer) {
        position_ += count;
        return count;
    }
    target_->Seek(position_);
    const int got = target_->Read(buffer, count);
    if (got > 0)
        position_ += got;
    return got;
}

}  // namespace VFS
