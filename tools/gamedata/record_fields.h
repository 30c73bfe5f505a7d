#pragma once

// What the unit files' writers and text-source readers share: little-endian
// 32-bit fields put at a place of a record, and numbers read from the rest
// of a "key numbers" line, each within what its field holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace GAMEDATA {

inline void PutLE32At(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
inline void PutInt32At(std::string& out, std::size_t at, std::int32_t value) {
    PutLE32At(out, at, static_cast<std::uint32_t>(value));
}
inline void PutFloat32At(std::string& out, std::size_t at, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLE32At(out, at, bits);
}

// A finite value that T holds.
template <class T>
bool FitsIn(double value) {
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

// Exactly count numbers of T from the rest of the line, each within what T holds.
template <class T>
bool ReadLineNumbers(std::istringstream& in, T* out, int count) {
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !FitsIn<T>(value))
            return false;
        out[i] = static_cast<T>(value);
    }
    std::string rest;
    return !(in >> rest);
}

}  // namespace GAMEDATA
