/*
 * Runs byte ranges through one XOR keystream; since XOR undoes itself, enciphering and deciphering
 * make the same stream_.Apply call. The string pair adds an escape scheme on top and indexes the
 * stream from the plain length, which DecryptString has to recover from the stored bytes before it
 * can decipher the first one.
 */
#include "vfs_o6/crypt_builtin_xor.h"

namespace VFS {

// stream_ holds bare pointers into the key set, so material_ must be initialised first and must
// live as long as the cryptor.
BUILTIN_XOR_CRYPTOR::BUILTIN_XOR_CRYPTOR()
    : material_(GetKeyMaterial()), stream_(material_->Table64Key75()) {}

void BUILTIN_XOR_CRYPTOR::EncryptInPlace(int n, int pos, void* buffer) {
    stream_.Apply(n, static_cast<std::uint32_t>(pos), buffer, buffer);
}

void BUILTIN_XOR_CRYPTOR::Encrypt(int n, int pos, const void* source, void* destination) {
    stream_.Apply(n, static_cast<std::uint32_t>(pos), source, destination);
}

void BUILTIN_XOR_CRYPTOR::DecryptInPlace(int n, int pos, void* buffer) {
    stream_.Apply(n, static_cast<std::uint32_t>(pos), buffer, buffer);
}

void BUILTIN_XOR_CRYPTOR::Decrypt(int n, int pos, const void* source, void* destination) {
    stream_.Apply(n, static_cast<std::uint32_t>(pos), source, destination);
}

CORE::STRING BUILTIN_XOR_CRYPTOR::EncryptString(const CORE::STRING& text) {
    const int n = text.Length();
    if (n == 0)
        return text;
    CORE::STRING result(2 * n);
    // Worst case: each plain byte turns into an escape pair.
    char* out = result.GetBuffer(2 * n);
    int length = 0;
    for (int i = 0; i < n; ++i) {
        const auto plain = static_cast<unsigned char>(text[i]);
        // A 3-byte text uses stream positions 3, 4 and 5. An escaped byte still uses up its
        // position.
        const auto cipher = static_cast<unsigned char>(plain ^ stream_.At(static_cast<std::uint32_t>(n + i)));
        if (cipher == 0 || cipher == kEscape) {
            out[length++] = static_cast<char>(kEscape);
            out[length++] = static_cast<char>(plain);
        } else {
            out[length++] = static_cast<char>(cipher);
        }
    }
    result.ReleaseBuffer(length);
    return result;
}

CORE::STRING BUILTIN_XOR_CRYPTOR::DecryptString(const CORE::STRING& text) {
    const int stored = text.Length();
    if (stored == 0)
        return text;
    // A trailing escape byte without a partner counts as a single unit.
    int units = 0;
    // Stored bytes b0, 0x51, p1, b2 count as 3 units, the plain length used when enciphering. The
    // second loop must split the text by the same test.
    for (int i = 0; i < stored; ++i, ++units) {
        if (static_cast<unsigned char>(text[i]) == kEscape && i + 1 < stored)
            ++i;
    }
    CORE::STRING result(units);
    char* out = result.GetBuffer(units);
    int j = 0;
    for (int i = 0; i < stored; ++i, ++j) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == kEscape && i + 1 < stored)
            out[j] = text[++i];
        else
            out[j] = static_cast<char>(byte ^ stream_.At(static_cast<std::uint32_t>(units + j)));
    }
    result.ReleaseBuffer(units);
    return result;
}

}  // namespace VFS
