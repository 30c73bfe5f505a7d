#pragma once

// The keyed hash of the cloud field: a 16-round Feistel network with the
// structure, tables and S-box convention of DES (no initial or final
// permutation, no final swap), keyed by one 32-bit word. It is a
// deterministic shuffle that lets every client derive the same clouds from
// the world clock and the place alone; it is never a security primitive.
//
// Every client must agree on it bit for bit, so the choices DES leaves to a
// 32-bit key and halves are fixed here, once:
// - bits are numbered from the most significant, bit 1 of a 32-bit half
//   being (half >> 31) & 1, as the published tables number them;
// - the key fills C = key >> 28 (4 bits) and D = key & 0x0FFFFFFF; each
//   round rotates both 28-bit registers towards the less significant end by
//   the DES shift amounts, and the round key is permuted choice 2 of the
//   56 bits C:D (C first);
// - an S-box's row is its group's outer bits (first, last), its column the
//   inner four.

#include <cstdint>

namespace SKY {

// The field's seed, the same on every computer: the clouds depend only on
// the clock and the place.
inline constexpr std::uint32_t kCloudSeed = 0x5A17C0DEu;

class CLOUD_HASH {
public:
    // The sixteen round keys of the key.
    explicit CLOUD_HASH(std::uint32_t key);
    // The block (left, right) through the sixteen rounds: (L16, R16).
    void Encrypt(std::uint32_t& left, std::uint32_t& right) const;

private:
    std::uint64_t roundKeys_[16];  // 48 bits each
};

}  // namespace SKY
