#pragma once

// HASHER<K, KEY>: the hash functions of the engine's hash maps, one
// specialisation per key kind. HASHER<STRING, STRING> hashes the bytes of a
// STRING key: a = length + 28299, b = 32444 - length; for each character c,
// taken as a signed byte, a += c, then b += a; the hash is a xor (b rotated
// left by 16). Keys are equal when their lengths and bytes are equal.

#include <cstdint>
#include <cstring>

#include "core/text/strings.h"

namespace CORE {

template <class K, class KEY>
struct HASHER;

template <>
struct HASHER<STRING, STRING> {
    static std::uint32_t Hash(const char* text, int length) {
        std::uint32_t a = static_cast<std::uint32_t>(length) + 28299u;
        std::uint32_t b = 32444u - static_cast<std::uint32_t>(length);
        for (int i = 0; i < length; ++i) {
            a += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])));
            b += a;
        }
        return a ^ ((b << 16) | (b >> 16));
    }
    static std::uint32_t Hash(const STRING& key) { return Hash(key.c_str(), key.Length()); }
    static bool Equal(const STRING& a, const STRING& b) {
        return a.Length() == b.Length() &&
               std::memcmp(a.c_str(), b.c_str(), static_cast<std::size_t>(a.Length())) == 0;
    }
};

}  // namespace CORE
