#pragma once

// The cryptor of "Oxlin folder v6A" files: the file's header names a cipher
// class of group "O6CRYPTOR" (o6_cryptor.h), which does the byte work; pool
// strings and the class name itself go through an inner built-in cryptor.
//
// Header, right after the table position and never enciphered: the class
// name as a stored string (length byte = length + 1, the bytes, a zero
// byte; the text enciphered with the string cipher), an int32 header size
// and that many bytes for the class to check.

#include "vfs_o6/crypt_builtin_xor.h"
#include "vfs_o6/o6_cryptor.h"

namespace VFS {

class EXTERNAL_CRYPTOR : public CRYPTOR {
public:
    explicit EXTERNAL_CRYPTOR(const GCPTR<BUILTIN_XOR_CRYPTOR>& inner);

    // Reads the header and creates the cipher object. Raises
    // VFS::CryptoAPIException when the class is not registered in group
    // "O6CRYPTOR" ("could not create decryptor"), when the stored header size
    // differs from the class's ("wrong encryption header size") or when the
    // class refuses the header bytes ("invalid encryption header (%d)"); a
    // short header raises the CORE::IOException of an exact read.
    int ReadHeader(IFILE& container) override;
    void EncryptInPlace(int n, int pos, void* buffer) override;
    CORE::STRING EncryptString(const CORE::STRING& text) override;
    void Encrypt(int n, int pos, const void* source, void* destination) override;
    // A cipher error raises VFS::CryptoAPIException "%s: decryption error (%d)".
    void DecryptInPlace(int n, int pos, void* buffer) override;
    CORE::STRING DecryptString(const CORE::STRING& text) override;
    void Decrypt(int n, int pos, const void* source, void* destination) override;

    // The cipher object (empty until the header was read).
    const GCPTR<O6CRYPTOR>& GetCipher() const { return cipher_; }

private:
    O6CRYPTOR& Cipher() const;
    void CreateCipher(const CORE::STRING& className);
    [[noreturn]] void RaiseDecryptionError(int line, int code) const;

    GCPTR<BUILTIN_XOR_CRYPTOR> inner_;
    GCPTR<O6CRYPTOR> cipher_;
    CORE::STRING containerName_;
};

}  // namespace VFS
