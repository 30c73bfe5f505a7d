#pragma once

// The cipher classes of "Oxlin folder v6A" files. The file's header names a
// class, which is created only from the factory group "O6CRYPTOR"
// (core/factory.h: CORE::CFACTORY<VFS::O6CRYPTOR>), so a file can never
// choose a class of any other group. The class does the byte work; strings
// are handled by the external cryptor itself (crypt_external.h).

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {

// The factory group of the cipher classes.
inline constexpr const char O6CRYPTOR_GROUP[] = "O6CRYPTOR";

class O6CRYPTOR : public REFERENCEABLE {
public:
    // Bytes of the class's header for the container at that native path
    // (what the file must store after the class name).
    virtual int GetHeaderSize(const CORE::STRING& path) = 0;
    // 0 when the stored header is accepted (asked only for a size above 0).
    virtual int CheckHeader(const unsigned char* bytes, int size) = 0;
    virtual void EncryptInPlace(int n, int pos, void* buffer) { Encrypt(n, pos, buffer, buffer); }
    virtual void Encrypt(int n, int pos, const void* source, void* destination) {
        Transform(n, pos, source, destination);
    }
    // 0 on success, else the class's error code.
    virtual int DecryptInPlace(int n, int pos, void* buffer) { return Decrypt(n, pos, buffer, buffer); }
    virtual int Decrypt(int n, int pos, const void* source, void* destination) = 0;
    // The byte transformation at container position pos.
    virtual void Transform(int n, int pos, const void* source, void* destination) = 0;
};

}  // namespace VFS
