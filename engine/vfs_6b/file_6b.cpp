/*
 * Checks and moves each handle's own position, while the open-file state that handles share does
 * the reading and writing. A position advances only after that state has answered without raising.
 */
#include "vfs_6b/file_6b.h"

#include "vfs/exceptions.h"

namespace VFS {

template <class BASE>
void FILE_6B_HANDLE<BASE>::Seek(int position) {
    if (position < 0)
        RaiseIOError("%s: cant seek to %d (really can seek to 0)", fullName_.c_str(), position);
    const int size = state_->GetDataSize();
    if (position > size)
        RaiseIOError("%s: cant seek to %d (really can seek to %d)", fullName_.c_str(), position, size);
    position_ = position;
}

template <class BASE>
int FILE_6B_HANDLE<BASE>::Read(void* buffer, int count) {
    const int got = state_->Read(cursor_, position_, buffer, count);
    // For data kept outside a chain the state answers -1 past the end and 0 at it; both become 0
    // here.
    if (got <= 0)
        return 0;
    position_ += got;
    return got;
}

// The header declares both instantiations extern, so they have to be emitted here.
template class FILE_6B_HANDLE<IFILE>;
template class FILE_6B_HANDLE<OFILE>;

void OFILE_6B::Write(const void* buffer, int count) {
    if (count <= 0)
        return;
    state_->Write(cursor_, position_, buffer, count);
    position_ += count;
}

void OFILE_6B::SetTimes(const FILETIME*, const FILETIME*, const FILETIME* lastWrite) {
    if (lastWrite)
        state_->SetTimes(*lastWrite);
}

}  // namespace VFS
