#pragma once

// Key material of the O6 folder-file ciphers: two XOR tables (64 KiB and
// 128 KiB) and two key texts (70 and 75 characters). The values only
// obfuscate the content of encrypted folder files; anyone who has the
// program has them. The built-in set (o6_key_material.cpp) was generated
// once; the setting "o6keyfile" may name a file that replaces it: the raw
// concatenation of the 64 KiB table, the 128 KiB table, the 70-character and
// the 75-character key text (196,753 bytes). Folder files written with one
// set can only be read with the same set.

#include <cstdint>

#include "core/runtime/referenceable.h"

namespace VFS {

namespace O6_KEYS {
extern const unsigned char kTable64K[65536];
extern const unsigned char kTable128K[131072];
extern const char kKeyText70[71];
extern const char kKeyText75[76];
}  // namespace O6_KEYS

// One position-keyed keystream: byte p is table[p mod tableSize] XOR
// key[p mod keySize]; the table size is a power of two.
struct XOR_KEYSTREAM {
    const unsigned char* table = nullptr;
    int tableSize = 0;
    const unsigned char* key = nullptr;
    int keySize = 0;

    unsigned char At(std::uint32_t position) const {
        return table[position & static_cast<std::uint32_t>(tableSize - 1)] ^
               key[position % static_cast<std::uint32_t>(keySize)];
    }
    // destination[i] = source[i] XOR At(position + i); the buffers may be the same.
    void Apply(int count, std::uint32_t position, const void* source, void* destination) const;
};

// A set of key material. Counted, so that a cipher keeps the set it was made
// with even when the setting later names another file.
class KEY_MATERIAL : public REFERENCEABLE {
public:
    // The built-in set.
    KEY_MATERIAL();
    // A set read from a replacement file (bytes laid out as described above).
    explicit KEY_MATERIAL(const unsigned char* bytes);
    ~KEY_MATERIAL() override;

    // The streams of the three ciphers.
    XOR_KEYSTREAM Table64Key70() const { return {table64_, kTable64Size, key70_, kKey70Size}; }
    XOR_KEYSTREAM Table64Key75() const { return {table64_, kTable64Size, key75_, kKey75Size}; }
    XOR_KEYSTREAM Table128Key75() const { return {table128_, kTable128Size, key75_, kKey75Size}; }

    static constexpr int kTable64Size = 65536;
    static constexpr int kTable128Size = 131072;
    static constexpr int kKey70Size = 70;
    static constexpr int kKey75Size = 75;
    static constexpr int kFileSize = kTable64Size + kTable128Size + kKey70Size + kKey75Size;

private:
    unsigned char* owned_ = nullptr;  // the replacement file's bytes, or null
    const unsigned char* table64_;
    const unsigned char* table128_;
    const unsigned char* key70_;
    const unsigned char* key75_;
};

// The set in force: the built-in one while the setting "o6keyfile" is empty,
// else the file it names (a host path), read when the setting changes. A
// file that cannot be read or has the wrong size raises
// VFS::CryptoAPIException.
GCPTR<const KEY_MATERIAL> GetKeyMaterial();

}  // namespace VFS
