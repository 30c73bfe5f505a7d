#pragma once

// The global unit tree: every live AI::UNITI under a 32-bit handle, so that
// scripts and messages hold units by value, never by address. A handle is a
// slot number (low 16 bits, from 1) and the slot's generation (bits 16 to
// 23, from 1); a slot's generation grows when its unit leaves, so a handle
// kept after its unit died finds nothing. Handles stay below 0x01000000;
// 0 is no unit. Units enter on construction and leave on destruction.

#include <cstdint>

namespace AI {

class UNITI;

namespace UNIT_TREE {

inline constexpr int kSlots = 0xFFFF;

// The unit's new handle; 0 when every slot is taken.
std::uint32_t Enter(UNITI* unit);
// Frees the handle's slot; a stale handle changes nothing.
void Leave(std::uint32_t handle);
// The live unit of the handle, or null.
UNITI* Find(std::uint32_t handle);
int Count();

}  // namespace UNIT_TREE
}  // namespace AI
