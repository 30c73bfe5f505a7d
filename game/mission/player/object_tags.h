#pragma once

// The object tags' masks and texts: the short text drawn next to a plane or
// another object in flight (side glyph, plane type, squadron, rank, name,
// kill stars, distance, damage and a replica's network figures). The player
// requests parts, the arena allows them; the effective mask is both. The
// text is cut to 255 bytes whatever the names, squadrons and ranks hold.

#include <cstdint>
#include <string>

struct GAME_DEF_RULES;

namespace MISSION_LOOP {

namespace TAG {
inline constexpr std::uint32_t kKills = 0x1;
inline constexpr std::uint32_t kMedal = 0x2;
inline constexpr std::uint32_t kRank = 0x4;
inline constexpr std::uint32_t kRankSecond = 0x8;
inline constexpr std::uint32_t kRankThird = 0x10;
inline constexpr std::uint32_t kPlaneType = 0x20;
inline constexpr std::uint32_t kSide = 0x40;
inline constexpr std::uint32_t kSquadron = 0x80;
inline constexpr std::uint32_t kName = 0x100;
inline constexpr std::uint32_t kDistance = 0x200;
inline constexpr std::uint32_t kDamage = 0x400;
inline constexpr std::uint32_t kNetwork = 0x800;
}  // namespace TAG

inline constexpr int kTagTextSize = 256;
inline constexpr int kSideGlyphBase = 0x80;

// What a tag shows of one object.
struct TAG_OBJECT {
    int side = 0;
    int objectType = 0;
    // A plane whose type is shown in parentheses; empty for other objects.
    std::string planeType;
    std::string squadron;
    std::string rank;
    std::string name;
    int kills = 0;
    int healthPercent = 100;
    // A ship's four damage sections, when it has them.
    bool hasSections = false;
    int sections[4] = {0, 0, 0, 0};
    bool replica = false;
    int networkFigures[2] = {0, 0};
};

// requested = mask; effective = allowed and mask.
void SetRequestedTags(std::uint32_t mask);
// allowed = mask; effective = effective and mask (bits allowed again wait
// for the next SetRequestedTags).
void SetAllowedTags(std::uint32_t mask);
std::uint32_t RequestedTags();
std::uint32_t AllowedTags();
std::uint32_t EffectiveTags();
// The initial masks: requested and effective 0x300, allowed all.
void ResetObjectTags();

// The allowed mask of an arena's game definition (its "PlaneTag" keys).
std::uint32_t AllowedTagsOf(const GAME_DEF_RULES& definition);

// The tag of an object at a distance in metres (shown in the player's
// units), with a name in place of the object's own when given, under a mask.
std::string FormatTagText(const TAG_OBJECT& object, float distance, const char* name, std::uint32_t mask);
// The same under the effective mask.
std::string FormatObjectTag(const TAG_OBJECT& object, float distance, const char* name = nullptr);

}  // namespace MISSION_LOOP
