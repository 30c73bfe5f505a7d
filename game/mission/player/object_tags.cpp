/*
 * Builds the short text shown as an object's tag, from the parts that a bit mask selects. The
 * masks are shared by the whole program: the requested and the allowed tags combine into the
 * effective ones, which FormatObjectTag passes to FormatTagText. That function adds the parts in a
 * fixed order to a length-limited text, and a written flag passed between the steps decides where
 * a dash goes.
 */
#include "mission/player/object_tags.h"

#include <cstdio>
#include <string_view>

#include "defs/game_def.h"
#include "prefs/game_config.h"

namespace MISSION_LOOP {

namespace {

constexpr std::uint32_t kInitialRequested = TAG::kName | TAG::kDistance;
constexpr int kShipType = 15;
constexpr int kNoDamageType = 2;
constexpr int kStarsUpTo = 5;

struct TAG_MASKS {
    std::uint32_t requested = kInitialRequested;
    std::uint32_t allowed = 0xFFFFFFFFu;
    std::uint32_t effective = kInitialRequested;
};

// The one set of masks, built on the first call; the setters and getters below all work on it.
TAG_MASKS& Masks() {
    static TAG_MASKS masks;
    return masks;
}

// The tag under construction: every append stops at the text's size.
class TAG_TEXT {
public:
    void Append(std::string_view part) {
        // The text never grows past kTagTextSize - 1, so this subtraction cannot wrap below zero;
        // a part that does not fit is cut, not dropped.
        const std::size_t room = kTagTextSize - 1 - text_.size();
        text_.append(part.substr(0, room));
    }
    template <class... ARGS>
    void Appendf(const char* format, ARGS... args) {
        // One formatted part holds at most 63 characters; snprintf cuts the rest.
        char part[64];
        std::snprintf(part, sizeof part, format, args...);
        Append(part);
    }
    bool Empty() const { return text_.empty(); }
    // The dash that joins a value to the written parts before it.
    void Dash(bool written) {
        if (written && !Empty())
            Append("-");
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// The result is a view into text and must not outlive it. A text of spaces alone gives an empty
// view, so such a rank is left out.
std::string_view WithoutLeadingSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string_view() : std::string_view(text).substr(first);
}

// Up to five kills are drawn as stars, more as a number with one star: 3 gives " ***" and 7 gives
// " 7*".
void AppendKills(TAG_TEXT& tag, int kills) {
    tag.Append(" ");
    if (kills > kStarsUpTo) {
        tag.Appendf("%i%c", kills, '*');
        return;
    }
    for (int i = 0; i < kills; ++i) tag.Append("*");
}

// The parts of the object's own: type, squadron, rank, name, kills and distance.
bool AppendOwnParts(TAG_TEXT& tag, const TAG_OBJECT& object, float distance, std::uint32_t mask) {
    bool written = false;
    if ((mask & TAG::kPlaneType) != 0 && !object.planeType.empty()) {
        tag.Append("(");
        tag.Append(object.planeType);
        tag.Append(") ");
        written = true;
    }
    if ((mask & TAG::kSquadron) != 0 && !object.squadron.empty()) {
        tag.Append(object.squadron);
        tag.Append(" ");
        written = true;
    }
    if ((mask & TAG::kRank) != 0) {
        const std::string_view rank = WithoutLeadingSpaces(object.rank);
        if (!rank.empty()) {
            tag.Append(rank);
            tag.Append(" ");
            written = true;
        }
    } else if ((mask & (TAG::kRankSecond | TAG::kRankThird)) != 0) {
        // Nothing is appended for these two bits, yet they count as written, so a dash can follow
        // if the tag already has text, such as the side's glyph.
        written = true;
    }
    if ((mask & TAG::kName) != 0 && !object.name.empty()) {
        tag.Append(object.name);
        written = true;
    }
    // Kills do not set written, so stars with no other part before them are followed by the
    // distance without a dash.
    if ((mask & TAG::kKills) != 0 && object.kills > 0)
        AppendKills(tag, object.kills);
    if ((mask & TAG::kDistance) != 0) {
        tag.Dash(written);
        tag.Appendf("%i", ConvertAltitude(distance));
        written = true;
    }
    return written;
}

void AppendDamage(TAG_TEXT& tag, const TAG_OBJECT& object, bool written) {
    // A ship with sections lists each of them, every one followed by a comma, as in "(100%,80%,)".
    // A ship without sections falls to the single percentage below.
    if (object.objectType == kShipType && object.hasSections) {
        tag.Dash(written);
        tag.Append("(");
        for (const int section : object.sections) tag.Appendf("%i%%,", section);
        tag.Append(")");
    } else if (object.objectType != kNoDamageType) {
        tag.Dash(written);
        tag.Appendf("%i%%", object.healthPercent);
    }
}

}  // namespace

void SetRequestedTags(std::uint32_t mask) {
    Masks().requested = mask;
    Masks().effective = Masks().allowed & mask;
}

void SetAllowedTags(std::uint32_t mask) {
    Masks().allowed = mask;
    // This can only take bits out of the effective mask. Bits that a wider mask allows again come
    // back with the next SetRequestedTags, which combines the two masks afresh.
    Masks().effective &= mask;
}

std::uint32_t RequestedTags() {
    return Masks().requested;
}

std::uint32_t AllowedTags() {
    return Masks().allowed;
}

std::uint32_t EffectiveTags() {
    return Masks().effective;
}

void ResetObjectTags() {
    Masks() = TAG_MASKS();
}

// Each nonzero rule sets its tag's bit. kDamage and kNetwork have no rule here, so the result does
// not include them.
std::uint32_t AllowedTagsOf(const GAME_DEF_RULES& d) {
    const struct {
        std::int32_t value;
        std::uint32_t bit;
    } keys[] = {{d.tagAces, TAG::kKills},      {d.tagMedal, TAG::kMedal},
                {d.tagRank1, TAG::kRank},      {d.tagRank2, TAG::kRankSecond},
                {d.tagRank3, TAG::kRankThird}, {d.tagPlaneType, TAG::kPlaneType},
                {d.tagCountry, TAG::kSide},    {d.tagSquadron, TAG::kSquadron},
                {d.tagName, TAG::kName},       {d.tagDistance, TAG::kDistance}};
    std::uint32_t mask = 0;
    for (const auto& key : keys)
        if (key.value != 0)
            mask |= key.bit;
    return mask;
}

// A given name replaces all of the object's own parts, so type, squadron, rank, kills and distance
// are left out whatever the mask says; side, damage and network figures still follow it.
std::string FormatTagText(const TAG_OBJECT& object, float distance, const char* name, std::uint32_t mask) {
    TAG_TEXT tag;
    if ((mask & TAG::kSide) != 0) {
        const char glyph[] = {static_cast<char>((kSideGlyphBase + object.side) & 0xFF), ' ', '\0'};
        // The length is given explicitly, so the glyph and its space are both taken even if the
        // glyph's byte is zero.
        tag.Append(std::string_view(glyph, 2));
    }
    bool written = false;
    if (name == nullptr) {
        written = AppendOwnParts(tag, object, distance, mask);
    } else if ((mask & TAG::kName) != 0) {
        tag.Append(name);
        written = true;
    }
    if ((mask & TAG::kDamage) != 0)
        AppendDamage(tag, object, written);
    if ((mask & TAG::kNetwork) != 0 && object.replica) {
        if (!tag.Empty())
            tag.Append(",");
        tag.Appendf("%02i %02i", object.networkFigures[0], object.networkFigures[1]);
    }
    return tag.Take();
}

std::string FormatObjectTag(const TAG_OBJECT& object, float distance, const char* name) {
    return FormatTagText(object, distance, name, EffectiveTags());
}

}  // namespace MISSION_LOOP
