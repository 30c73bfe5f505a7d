#pragma once

// The exact-name index of STRING_HASH: an open-addressing table (linear
// probing, at most half full) from a well-mixed hash of the key bytes to the
// newest list node holding that key. The buckets keep their own hash for
// their order; this index only makes finding a name independent of how well
// that hash spreads. Not for concurrent use.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/containers/array.h"

namespace CORE {

// A 64-bit hash of `length` bytes whose every output bit depends on every
// input byte: eight bytes at a time through a multiply and fold, then the
// finaliser of MurmurHash3.
inline std::uint64_t MixedStringHash(const char* bytes, std::size_t length) noexcept {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t h = 0x243f6a8885a308d3ull ^ (length * kMultiplier);
    for (; length >= 8; bytes += 8, length -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    if (length > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, length);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// NODE must expose node->value.key as a STRING.
template <class NODE>
class STRING_HASH_INDEX {
public:
    int Count() const { return count_; }

    // The node stored for the key, or null.
    NODE* Find(std::uint64_t hash, const char* key, int length) const {
        if (count_ == 0)
            return nullptr;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const SLOT& slot = slots_[static_cast<int>(i)];
            if (slot.node == nullptr)
                return nullptr;
            if (slot.hash == hash && Equal(slot.node, key, length))
                return slot.node;
        }
    }

    // Stores `node` for its key, replacing the node stored for an equal key.
    void Set(std::uint64_t hash, NODE* node) {
        if (static_cast<std::size_t>(count_ + 1) * 2 > Capacity())
            Grow();
        SLOT& slot = slots_[static_cast<int>(SlotFor(hash, KeyOf(node).c_str(), KeyOf(node).Length()))];
        if (slot.node == nullptr)
            ++count_;
        slot = SLOT{hash, node};
    }

    // Forgets the key; the following run of the probe sequence is shifted
    // back so that no lookup stops early at the hole.
    void Erase(std::uint64_t hash, const char* key, int length) {
        if (count_ == 0)
            return;
        std::size_t hole = SlotFor(hash, key, length);
        if (slots_[static_cast<int>(hole)].node == nullptr)
            return;
        for (std::size_t i = (hole + 1) & mask_;; i = (i + 1) & mask_) {
            SLOT& next = slots_[static_cast<int>(i)];
            if (next.node == nullptr)
                break;
            const std::size_t home = next.hash & mask_;
            // Move `next` into the hole unless its home lies in (hole, i].
            const bool homeAfterHole = ((i - home) & mask_) < ((i - hole) & mask_);
            if (!homeAfterHole) {
                slots_[static_cast<int>(hole)] = next;
                hole = i;
            }
        }
        slots_[static_cast<int>(hole)] = SLOT{};
        --count_;
    }

    void Clear() {
        slots_ = ARRAY<SLOT>();
        mask_ = 0;
        count_ = 0;
    }

private:
    struct SLOT {
        std::uint64_t hash = 0;
        NODE* node = nullptr;
    };
    static constexpr std::size_t kMinCapacity = 16;

    static const auto& KeyOf(const NODE* node) { return node->value.key; }
    static bool Equal(const NODE* node, const char* key, int length) {
        const auto& stored = KeyOf(node);
        return stored.Length() == length &&
               std::memcmp(stored.c_str(), key, static_cast<std::size_t>(length)) == 0;
    }
    std::size_t Capacity() const { return static_cast<std::size_t>(slots_.Count()); }

    // The slot holding the key, or the empty slot where it would go.
    std::size_t SlotFor(std::uint64_t hash, const char* key, int length) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const SLOT& slot = slots_[static_cast<int>(i)];
            if (slot.node == nullptr || (slot.hash == hash && Equal(slot.node, key, length)))
                return i;
        }
    }

    void Grow() {
        const std::size_t capacity = Capacity() == 0 ? kMinCapacity : Capacity() * 2;
        ARRAY<SLOT> old = std::move(slots_);
        slots_ = ARRAY<SLOT>(static_cast<int>(capacity));
        mask_ = capacity - 1;
        for (const SLOT& slot : old) {
            if (slot.node == nullptr)
                continue;
            std::size_t i = slot.hash & mask_;
            while (slots_[static_cast<int>(i)].node != nullptr) i = (i + 1) & mask_;
            slots_[static_cast<int>(i)] = slot;
        }
    }

    ARRAY<SLOT> slots_;
    std::size_t mask_ = 0;
    int count_ = 0;
};

}  // namespace CORE
