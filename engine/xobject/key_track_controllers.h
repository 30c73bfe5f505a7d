#pragma once

// Reader nodes of the key-track controllers "C_PRS6", "C_PRSH7" and
// "C_VISIBILITY6". Out-of-range letters other than 'C', 'O', 'Y', 'H' and 0
// are warned about and replaced by 'C'; a "C_PRSH7" record without
// visibility keys is written back as "C_PRS6".

#include <cstdint>

#include "core/containers/array.h"
#include "scene/tracks/animation_values.h"
#include "xobject/reader_nodes.h"

// Bytes of one key in the file: a float time and the value.
template <class V>
inline constexpr int kKeySize = 4 + KEY_VALUES::TRAITS<V>::kFileSize;
inline constexpr int kPositionKeySize = kKeySize<VECTOR3>;
inline constexpr int kRotationKeySize = kKeySize<QUATERNION>;
inline constexpr int kScaleKeySize = kKeySize<SCALENION>;
inline constexpr int kVisibilityKeySize = kKeySize<VISIBILITY_VALUE>;
static_assert(kPositionKeySize == 16 && kRotationKeySize == 20 && kScaleKeySize == 32 &&
              kVisibilityKeySize == 5);

// One key track: letters, then its keys kept as stored (keySize bytes each).
struct XKEYTRACK {
    explicit XKEYTRACK(int size = 0) : keySize(size) {}

    int keySize = 0;
    std::uint8_t before = 'C';
    std::uint8_t after = 'C';
    CORE::ARRAY<unsigned char> keys;

    int Count() const { return keySize > 0 ? keys.Count() / keySize : 0; }
    // Whether at most one key, or two keys of equal values (exact floats;
    // the visibility byte compared as a byte).
    bool HasConstantValue() const;
    // Whether the first key's visibility byte is 0.
    bool StartsHidden() const;
};

// Whether the letter is one of 'C', 'O', 'Y', 'H' or 0.
bool IsValidOutOfRangeLetter(std::uint8_t letter);

// Reads letters, count and keys (the count checked against what is left).
XKEYTRACK ReadKeyTrack(VFS::ISTREAM& stream, int keySize);
void WriteKeyTrack(VFS::OSTREAM& stream, const XKEYTRACK& track);

class XPRSCONTROLLER : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    bool IsTrivial() const override;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;

    std::int32_t oldFormat = 1;
    XKEYTRACK position{kPositionKeySize};
    XKEYTRACK rotation{kRotationKeySize};
    XKEYTRACK scale{kScaleKeySize};
    XKEYTRACK visibility{kVisibilityKeySize};
    std::uint8_t hideThroughObject = 1;
};

class XVISIBILITYCONTROLLER : public XOBJECTCONTROLLER {
public:
    using XOBJECTCONTROLLER::XOBJECTCONTROLLER;

    bool IsTrivial() const override;
    void Write(const GCPTR<VFS::OSTREAM>& stream) override;

    XKEYTRACK track{kVisibilityKeySize};
};
