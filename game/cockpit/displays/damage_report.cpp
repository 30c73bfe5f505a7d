/*
 * Draws a strength header, then walks the element tree depth first and draws a line for each
 * element whose kind has a name. A shared walk record carries the text cursor and line count
 * through the recursion. Each line joins a position prefix, a name and a percentage; its colour
 * starts from the element's strength and the naming step may then override it from the damage
 * flags.
 */
#include "cockpit/displays/damage_report.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/text_format.h"
#include "cockpit/displays/info_text_internal.h"
#include "files/game_texts.h"
#include "flight/data/phys_data.h"
#include "flight/elements/element.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "prefs/game_config.h"
#include "screen2d/managers/screen_manager.h"

namespace COCKPIT {

namespace {

constexpr int kYellow = 14;
constexpr int kRed = 12;
constexpr int kLeft = 1, kRight = 2;

using INFO_TEXT::Text;

bool Bit(std::uint32_t word, int bit) {
    return ((word >> bit) & 1u) != 0;
}

// One record is passed by reference through the whole recursion. x moves right and back with the
// depth, while y only grows, so no two lines share a row.
struct WALK {
    SCREEN_MANAGER& screen;
    const DAMAGE_REPORT_INPUT& input;
    int indent;
    int step;
    int x;
    int y;
    int lines = 0;
};

// The position prefix and how many indents further right the name starts.
std::string PositionPrefix(const PLN_ELEM& e, int& indents) {
    // Bits 0 and 1 give the side, 2 to 6 a digit, 8 to 11 two further pairs. For id 0x109 (bits 0,
    // 3 and 8) the prefix is text 1378, "3 ", text 1382 and a space, with indents at 4.
    const std::uint16_t p = e.id;
    std::string prefix;
    indents = 0;
    if ((p & (kLeft | kRight)) != 0) {
        prefix = Text((p & kLeft) != 0 ? 1378 : 1379);
        // Only the lowest set bit counts, and the digit is the bit number itself.
        for (int bit = 2; bit <= 6; ++bit)
            if (Bit(p, bit)) {
                prefix += static_cast<char>('0' + bit);
                break;
            }
        prefix += ' ';
        indents += 2;
    }
    if (Bit(p, 10) || Bit(p, 11)) {
        prefix += Text(Bit(p, 10) ? 1380 : 1381) + " ";
        indents += 2;
    }
    if (Bit(p, 8) || Bit(p, 9)) {
        prefix += Text(Bit(p, 8) ? 1382 : 1383) + " ";
        indents += 2;
    }
    // An element without position bits is told apart by its parent instead. The root has no parent
    // and so gets no prefix here.
    if (p == 0 && e.parent != nullptr && e.type != 3 && e.type != 8) {
        prefix += Text(e.parent->type == 3 ? 1384 : 1385);
        indents += 4;
    }
    return prefix;
}

// The type's store countries in its flight-model data.
constexpr int kBombCountry = 624, kRocketCountry = 625, kTorpedoCountry = 627;

int Country(const PLN_ELEM& e, int offset) {
    return e.data != nullptr ? e.data->Uint8(offset) : 0;
}

// " %i x %s %s;" of a count of stores of a kind: the record's mass names it.
template <class RECORD>
std::string StoreItem(unsigned count, const RECORD* record, int several, int one) {
    // A store without a record is left out, since its mass is needed for the text. Two of mass 250
    // give " 2 x 250kg", the plural name and a semicolon.
    if (count == 0 || record == nullptr)
        return "";
    char text[96];
    std::snprintf(text, sizeof text, " %u x %ukg %s;", count, static_cast<unsigned>(record->mass),
                  GAME::GameText(count >= 2 ? several : one));
    return text;
}

// What a bay or rack still carries, from its station's carried load words.
std::string StoresOf(const PLN_ELEM& e) {
    // The cast yields null for elements that are no bay or rack, so they add nothing. The rack
    // index is checked before it selects the load words.
    const auto* bay = dynamic_cast<const PLN_BAY_OR_RACK*>(&e);
    if (bay == nullptr || bay->owner == nullptr || bay->rackIndex > 2)
        return "";
    const std::uint32_t wordA = bay->owner->carriedLoad[bay->rackIndex][0];
    const std::uint32_t wordB = bay->owner->carriedLoad[bay->rackIndex][1];
    std::string stores;
    // The first kind with a count ends the loop, so at most one bomb kind is listed. The rocket
    // loop works the same way.
    for (int kind = 1; kind <= 6; ++kind) {
        if (const unsigned count = RACK_LOAD::BombCount(wordB, kind)) {
            stores += StoreItem(count, FindBombRecord(kind, Country(e, kBombCountry)), 1415, 1416);
            break;
        }
    }
    for (int kind = 1; kind <= 4; ++kind) {
        if (const unsigned count = RACK_LOAD::RocketCount(wordA, kind)) {
            stores += StoreItem(count, FindRocketRecord(kind, Country(e, kRocketCountry)), 1417, 1418);
            break;
        }
    }
    const int torpedo = (wordB & RACK_LOAD::kTorpedo1) != 0 ? 1 : (wordB & RACK_LOAD::kTorpedo2) != 0 ? 2 : 0;
    if (torpedo != 0)
        stores += StoreItem(1u, FindTorpedoRecord(torpedo, Country(e, kTorpedoCountry)), 1419, 1420);
    return stores;
}

// The element's name and, when a rule turns it red, the reason.
std::string NameOf(const PLN_ELEM& e, const DAMAGE_REPORT_INPUT& in, int& colour) {
    const std::uint16_t p = e.id;
    // Left wins when both side bits are set, so exactly one of the three is true.
    const bool left = (p & kLeft) != 0, right = !left && (p & kRight) != 0, neither = !left && !right;
    const std::uint32_t f = in.flags;
    const std::uint16_t g = in.flags2;
    // Sets the caller's colour as a side effect and returns the reason to append. Suffix 0 turns
    // the name red without a reason.
    const auto red = [&](bool when, int suffix) -> std::string {
        if (!when)
            return "";
        colour = kRed;
        return suffix != 0 ? " " + Text(suffix) : "";
    };
    const auto burning = [&]() {
        // Fire takes precedence over a leak, so only one reason is shown.
        return e.IsBurning() ? red(true, 1386) : e.IsLeaking() ? red(true, 1387) : std::string();
    };
    switch (e.type) {
        case 2: {
            std::string name = Text(1390);
            if ((left && Bit(g, 0)) || (right && Bit(g, 1))) {
                if (Bit(f, 7))
                    return name + red(true, 1388);
                // Yellow replaces only the normal colour, so an element already red from its
                // strength stays red.
                if (colour == in.colour)
                    colour = kYellow;
            }
            return name;
        }
        case 3:
            return Text(1384) + red(Bit(g, 7) || Bit(g, 8), 1389);
        case 4:
            return Text(1391, {ConvertWeight(static_cast<int>(e.ParamFloat()), 0), WeightUnitText()}) +
                   burning();
        case 5:
            return Text(1392);
        case 6:
            return Text(1395) + red(Bit(f, 16), 0);
        case 7:
            return Text(1396) + red(Bit(f, 19) || (left && Bit(f, 20)) || (right && Bit(f, 21)), 0);
        case 8:
        case 16:
            // The flag bits 17 and 18 apply to both sides and to the middle, while bits 4 to 6 of
            // the second word pick out one position.
            return Text(e.type == 8 ? 1397 : 1403) + red(Bit(f, 17) || Bit(f, 18) || (left && Bit(g, 5)) ||
                                                             (right && Bit(g, 6)) || (neither && Bit(g, 4)),
                                                         0);
        case 9:
        case 15:
            return Text(e.type == 9 ? 1398 : 1402) +
                   red(Bit(f, 22) || Bit(f, 23) || (left && Bit(g, 2)) || (right && Bit(g, 3)), 0);
        case 10:
            // Each position has two bits, three apart: 26 and 29 left, 27 and 30 right, 28 and 31
            // for an element on neither side.
            return Text(1399) + red((left && (Bit(f, 26) || Bit(f, 29))) ||
                                        (right && (Bit(f, 27) || Bit(f, 30))) ||
                                        (neither && (Bit(f, 28) || Bit(f, 31))),
                                    0);
        case 13:
            return Text(e.auxFlag == 0 ? 1401 : 1400) + StoresOf(e) + burning();
        case 19: {
            std::string name = Text(1404);
            if (in.engineCount >= 2 && in.engineCount <= 4)
                name += EngineNumber(p, in.engineCount);
            if (in.engineName != nullptr)
                name += in.engineName;
            return name + (e.IsBurning() ? red(true, 1386) : std::string());
        }
        default:
            return Text(1385);
    }
}

// The prefix is drawn before NameOf runs, so it keeps the strength colour even when the name turns
// red. The name starts at a fixed number of indents, not at the prefix's measured end, which keeps
// names aligned.
void DrawLine(WALK& w, const PLN_ELEM& e) {
    int colour = StrengthColour(e.GetStrength(), w.input.colour);
    int indents = 0;
    const std::string prefix = PositionPrefix(e, indents);
    if (!prefix.empty())
        w.screen.DrawText(w.input.font, colour, w.x, w.y, prefix.c_str());
    std::string line = NameOf(e, w.input, colour);
    char strength[32];
    // The text is rounded but the colour is not: 95.4 prints as 95% in the normal colour, and 19.6
    // prints as 20% in red.
    std::snprintf(strength, sizeof strength, " %3.0f%%", static_cast<double>(e.GetStrength()));
    line += strength;
    w.screen.DrawText(w.input.font, colour, w.x + indents * w.indent, w.y, line.c_str());
    ++w.lines;
}

void Visit(WALK& w, const PLN_ELEM& e, int depth) {
    // Bounded: a damaged tree can never recurse without end.
    if (depth > 32)
        return;
    // An unnamed kind moves neither x nor y, so its children appear at the level of the nearest
    // named ancestor.
    const bool named = !IsUnnamedKind(e.type);
    if (named) {
        w.y += w.step;
        w.x += w.indent;
        DrawLine(w, e);
    }
    for (const PLN_ELEM* child = e.FirstChild(); child != nullptr; child = e.NextChild(child))
        Visit(w, *child, depth + 1);
    // Undoes this element's indent for its next sibling, never going left of the report's edge.
    if (named)
        w.x = w.x - w.indent < w.input.x ? w.input.x : w.x - w.indent;
}

}  // namespace

int StrengthColour(float strength, int normal) {
    return strength > 95.0f ? normal : strength >= 20.0f ? kYellow : kRed;
}

// With four engines, the bit of value 4 marks the outer pair, so numbers run from outer left to
// outer right: position 6 (right and outer) gives "(4) ". With three, an engine on neither side is
// number 2.
const char* EngineNumber(std::uint16_t position, int count) {
    const bool left = (position & kLeft) != 0;
    const bool right = !left && (position & kRight) != 0;
    switch (count) {
        case 2:
            return left ? "(1) " : "(2) ";
        case 3:
            return left ? "(1) " : right ? "(3) " : "(2) ";
        case 4: {
            const bool outer = (position & 4) != 0;
            return left ? (outer ? "(1) " : "(2) ") : (outer ? "(4) " : "(3) ");
        }
        default:
            return "";
    }
}

// A kind that is not listed here and has no case in NameOf still gets a line, under text 1385.
bool IsUnnamedKind(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 11:
        case 12:
        case 14:
        case 17:
        case 18:
            return true;
        default:
            return false;
    }
}

int DrawDamageReport(SCREEN_MANAGER& screen, const DAMAGE_REPORT_INPUT& input) {
    const CORE::STRING header =
        GAME::FillText(GAME::GameText(1377), {static_cast<int>(std::lround(input.strength))});
    screen.DrawText(input.font, StrengthColour(input.strength, input.colour), input.x, input.y,
                    header.c_str());
    // The header is already drawn at this point, so a report without a tree still shows the
    // overall strength.
    if (input.root == nullptr)
        return 0;
    // The width of "2221" serves as one indent. Visit advances before it draws, so the first line
    // lands one step below the header.
    WALK w{screen,  input,  screen.GetTextWidth(input.font, "2221"), screen.GetFontHeight(input.font) + 2,
           input.x, input.y};
    Visit(w, *input.root, 0);
    return w.lines;
}

}  // namespace COCKPIT
