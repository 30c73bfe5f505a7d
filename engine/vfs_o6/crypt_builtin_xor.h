#pragma once

// The cryptor of "Oxlin folder E6" files: a position-keyed XOR with the
// 64 KiB table and the 75-character key text, and the string cipher of
// string-pool texts (also used by the external cryptor).

#include "vfs_o6/crypt_cryptor.h"
#include "vfs_o6/crypt_key_material.h"

namespace VFS {

class BUILTIN_XOR_CRYPTOR : public CRYPTOR {
public:
    // With the key material in force (GetKeyMaterial).
    BUILTIN_XOR_CRYPTOR();

    void EncryptInPlace(int n, int pos, void* buffer) override;
    // The keystream starts at the text's length; an enciphered byte that
    // would be 0x00 or the escape byte 0x51 is stored as 0x51 and the plain
    // byte instead. The empty text stays empty.
    CORE::STRING EncryptString(const CORE::STRING& text) override;
    void Encrypt(int n, int pos, const void* source, void* destination) override;
    void DecryptInPlace(int n, int pos, void* buffer) override;
    // A stored text is a sequence of units (an escape pair or one byte);
    // the keystream starts at the number of units.
    CORE::STRING DecryptString(const CORE::STRING& text) override;
    void Decrypt(int n, int pos, const void* source, void* destination) override;

    static constexpr unsigned char kEscape = 0x51;

private:
    GCPTR<const KEY_MATERIAL> material_;
    XOR_KEYSTREAM stream_;
};

}  // namespace VFS
