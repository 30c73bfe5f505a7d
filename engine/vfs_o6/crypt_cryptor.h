#pragma once

// The ciphers of encrypted O6 folder files. A CRYPTOR turns bytes at an
// absolute container position into their stored form and back (the
// keystream depends on the position only, so any range of the file can be
// read or rewritten on its own), and enciphers the strings of string pools.
// The encryption filter (crypt_filter.h) applies one to every byte between a
// folder file and its container.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {

class IFILE;

class CRYPTOR : public REFERENCEABLE {
public:
    ~CRYPTOR() override;

    // Reads the cipher's header from the container at its current position
    // and answers the bytes read. Default: no header (0).
    virtual int ReadHeader(IFILE& container);
    // n bytes at container position pos.
    virtual void EncryptInPlace(int n, int pos, void* buffer) = 0;
    // The stored form of a string-pool text (no zero bytes).
    virtual CORE::STRING EncryptString(const CORE::STRING& text) = 0;
    virtual void Encrypt(int n, int pos, const void* source, void* destination) = 0;
    virtual void DecryptInPlace(int n, int pos, void* buffer) = 0;
    virtual CORE::STRING DecryptString(const CORE::STRING& text) = 0;
    virtual void Decrypt(int n, int pos, const void* source, void* destination) = 0;

    // Enciphers n bytes into the reused scratch buffer when it is free and
    // holds n bytes, else into a new buffer. Hand it back with ReleaseScratch.
    unsigned char* EncryptToScratch(int n, int pos, const void* source);
    // Frees the scratch buffer for the next call; a new buffer larger than
    // the scratch buffer replaces it, a smaller one is deleted.
    void ReleaseScratch(unsigned char* buffer, int n);

private:
    unsigned char* scratch_ = nullptr;
    int scratchCapacity_ = 0;
    bool scratchBusy_ = false;
};

}  // namespace VFS
