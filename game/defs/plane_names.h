#pragma once

// The plane-name table of the game definitions: every plane type's name
// (spaces turned into '_') with its index and country, and the group names
// "AllUS" (200) to "AllJP" (204) and "All" (210). It is filled from the
// plane types (PLANE_TYPES) on the first lookup that finds it empty.

#include <cstdint>

namespace PLANE_NAMES {

inline constexpr int kPlaneTypes = 128;
inline constexpr int kGroupOfCountry = 200;  // + country 0..7
inline constexpr int kGroupAll = 210;

// The index 0..127 or group code of a name; -1 when unknown.
int FindPlaneIndex(const char* name);
// Empties the table (game shut-down); the next lookup fills it again.
void ClearPlaneNames();
// The country of a listed plane type, -1 for an index without a type.
int PlaneCountry(int index);

}  // namespace PLANE_NAMES
