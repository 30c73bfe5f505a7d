/*
 * Lends out one reusable buffer per cryptor for enciphered copies and falls back to a heap buffer
 * when that one is busy or too small.
 */
#include "vfs_o6/crypt_cryptor.h"

namespace VFS {

CRYPTOR::~CRYPTOR() {
    delete[] scratch_;
}

int CRYPTOR::ReadHeader(IFILE&) {
    return 0;
}

unsigned char* CRYPTOR::EncryptToScratch(int n, int pos, const void* source) {
    unsigned char* buffer;
    if (!scratchBusy_ && scratchCapacity_ >= n) {
        buffer = scratch_;
        scratchBusy_ = true;
    } else {
        buffer = new unsigned char[n];
    }
    Encrypt(n, pos, source, buffer);
    return buffer;
}

void CRYPTOR::ReleaseScratch(unsigned char* buffer, int n) {
    if (buffer == scratch_) {
        // The memory is kept, so later writes of up to scratchCapacity_ bytes need no allocation.
        scratchBusy_ = false;
    } else if (!scratchBusy_ && scratchCapacity_ < n) {
        delete[] scratch_;
        scratch_ = buffer;
        scratchCapacity_ = n;
    } else {
        delete[] buffer;
    }
}

}  // namespace VFS
