/*
 * Holds the form's decisions as plain functions of numbers and texts, without controls or stored
 * state. The grid functions turn square numbers into texts and back, the table functions say which
 * rows and labels go with a type and kind, and the camp functions sort friend from enemy. The two
 * message builders share a four-byte header, fill in their fixed fields and append the cut text
 * with a closing zero.
 */
#include "inflight/missions/mission_form_rules.h"

#include <cstring>

#include "core/base/byte_order.h"

namespace UI::MISSION_FORM {
namespace {

constexpr int kKindTexts[kKinds] = {2261, 2262, 2263, 2240, 2241, 2242, 2264,
                                    2265, 2245, 2270, 2246, 2247, 2248, 2249};
constexpr int kTargetClasses[9] = {0, 0, 0, 0, 3, 4, 7, 11, 10};
constexpr int kToFirstType = 2267;
constexpr int kToOtherTypes = 2268;
constexpr int kAtFirstType = 2266;
constexpr int kAtOtherTypes = 2269;

bool IsBuildingKind(int k) {
    return k >= 10 && k <= 13;
}

bool IsUnitKind(int k) {
    return k >= 6 && k <= 8;
}

// Goes through the bit pattern, so the bytes come out little-endian whatever the host's byte
// order.
void StoreFloat(std::uint8_t* p, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    CORE::StoreLE32(p, bits);
}

// Keeps the low byte, so a pilot camp of -1 travels as 255.
std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The closing zero comes on top of the limit. Both messages therefore end at 1452 bytes at most:
// 20 + 1431 + 1 and 7 + 1444 + 1.
void AppendText(std::vector<std::uint8_t>& message, const std::string& text, std::size_t limit) {
    const std::string cut = CutText(text, limit);
    message.insert(message.end(), cut.begin(), cut.end());
    message.push_back(0);
}

// The four bytes both messages begin with.
std::vector<std::uint8_t> Header(std::size_t size, int code, int listType, int pilotCamp, int missionsTime) {
    std::vector<std::uint8_t> message(size, 0);
    message[0] = Byte(code);
    message[1] = Byte(listType);
    message[2] = Byte(pilotCamp);
    message[3] = Byte(missionsTime);
    return message;
}

}  // namespace

// Size 11 gives 1 square, 17 gives 64; a value outside 11..30 also gives 64.
int GridSize(int worldSize2) {
    return worldSize2 >= 11 && worldSize2 <= 30 ? 1 << (worldSize2 - 11) : 64;
}

std::string GridRowText(int n) {
    return std::to_string(n);
}

std::string GridColumnLetters(int n) {
    if (n < 1)
        n = 1;
    if (n <= 26)
        return std::string(1, static_cast<char>('A' + n - 1));
    // Two letters start at 27: 27 is AA, 52 is AZ, 53 is BA and 702 is ZZ.
    return {static_cast<char>('A' + ((n - 27) / 26) % 26), static_cast<char>('A' + (n - 27) % 26)};
}

// Compares with the exact text of each row, so "07" or " 7" names no row. FindColumn works the
// same way and takes capitals only.
int FindRow(const std::string& text, int size) {
    for (int n = 1; n <= size; ++n)
        if (GridRowText(n) == text)
            return n;
    return 0;
}

int FindColumn(const std::string& text, int size) {
    for (int n = 1; n <= size; ++n)
        if (GridColumnLetters(n) == text)
            return n;
    return 0;
}

int FindEitherForm(const std::string& text, int size) {
    const int row = FindRow(text, size);
    return row != 0 ? row : FindColumn(text, size);
}

// For 64 squares both "64" and "BL" have two characters; for 128 the row number needs three.
int CoordinateTextLimit(int size) {
    const std::size_t row = GridRowText(size).size();
    const std::size_t column = GridColumnLetters(size).size();
    return static_cast<int>(row > column ? row : column);
}

int KindTextNumber(int kind) {
    return kind >= 0 && kind < kKinds ? kKindTexts[kind] : 0;
}

int FirstTypeRowText(int objectKind) {
    return objectKind >= 0 && objectKind <= 3 ? kTypeTexts[0] : kTypeTexts[1];
}

// Index 0 and 1 are two wordings of the same type, chosen by FirstTypeRowText, hence the shared
// code.
int TypeCodeOfIndex(int typeIndex) {
    if (typeIndex == 0 || typeIndex == 1)
        return 1;
    return typeIndex == 2 ? 2 : 3;
}

// Kinds 2 and 4 to 8 depend on the definition's type being 1. Kind 9 falls to the default and is
// not offered in the first row.
bool FirstRowOffered(int kind, int definitionType) {
    switch (kind) {
        case 0:
        case 1:
        case 3:
        case 10:
        case 11:
        case 12:
        case 13:
            return true;
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            return definitionType == 1;
        default:
            return false;
    }
}

int TargetClass(int kind) {
    return kind >= 0 && kind <= 8 ? kTargetClasses[kind] : 0;
}

// The kind is tested first: kind 5 and kinds 10..13 have no destination under any type. Type index
// 2 has one for kind 4 alone.
int ToTextNumber(int t, int k) {
    if (k == 5 || IsBuildingKind(k))
        return 0;
    if (t == 0)
        return kToFirstType;
    if (t == 1 || (t == 2 && k == 4))
        return kToOtherTypes;
    return 0;
}

int AtTextNumber(int t) {
    return t == 0 ? kAtFirstType : kAtOtherTypes;
}

int DestinationAtTextNumber(int t, int k) {
    return ToTextNumber(t, k) != 0 ? kAtOtherTypes : 0;
}

// Not the same test as ToTextNumber: with t 0 and k 5 this is true although the "to" text is
// absent.
bool DestinationRowExists(int t, int k) {
    if (t == 0)
        return true;
    if (t == 1)
        return !(k == 5 || IsUnitKind(k) || IsBuildingKind(k));
    return t == 2 && k == 4;
}

bool TrailingEmptyCampRow(int t, int k) {
    if (t == 0)
        return true;
    if (t == 1)
        return !IsUnitKind(k);
    return t == 2 && !(k >= 0 && k <= 3) && !IsUnitKind(k);
}

// The camps stand as digits with '-' between the sides. In "01-23", camps 0 and 1 have no dash
// between them and are friends; 1 and 2 sit at positions 1 and 3 with the dash at 2, so they are
// enemies.
bool IsEnemyCamp(const std::string& camps, int c, int own) {
    // Camps that are not one digit, such as -1 or 255, cannot be looked up; being different then
    // means being enemies.
    if (c < 0 || c > 9 || own < 0 || own > 9)
        return c != own;
    const std::size_t a = camps.find(static_cast<char>('0' + c));
    const std::size_t b = camps.find(static_cast<char>('0' + own));
    if (a == std::string::npos || b == std::string::npos)
        return c != own;
    if (a == b)
        return false;
    const std::size_t from = a < b ? a : b;
    const std::size_t to = a < b ? b : a;
    // With no dash after the first camp, find gives npos, which is larger than any position, so
    // the answer is no enemy.
    return camps.find('-', from) <= to;
}

// Type code 3, the code for an unknown type, allows no camp.
bool CampAllowed(int typeCode, const std::string& camps, int c, int own) {
    if (typeCode == 0 || typeCode == 1)
        return !IsEnemyCamp(camps, c, own);
    return typeCode == 2 && IsEnemyCamp(camps, c, own);
}

// "50%" becomes "50%%", which a format turns back into "50%".
std::string DoublePercent(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '%')
            out.push_back('%');
    }
    return out;
}

std::string CutText(const std::string& text, std::size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

std::vector<std::uint8_t> PositionMessage(const POSITION_MISSION& mission) {
    std::vector<std::uint8_t> message =
        Header(20, 110, mission.listType, mission.pilotCamp, mission.missionsTime);
    // Fixed part: three floats at 4, 8 and 12, the radius in two bytes at 16, then target class
    // and camp; the text starts at 20.
    StoreFloat(&message[4], mission.x);
    StoreFloat(&message[8], mission.y);
    StoreFloat(&message[12], mission.z);
    CORE::StoreLE16(&message[16], static_cast<std::uint32_t>(mission.radius));
    message[18] = Byte(mission.targetClass);
    message[19] = Byte(mission.camp);
    AppendText(message, mission.text, kMaxPositionText);
    return message;
}

std::vector<std::uint8_t> SceneMessage(const SCENE_MISSION& mission) {
    std::vector<std::uint8_t> message =
        Header(7, 109, mission.listType, mission.pilotCamp, mission.missionsTime);
    CORE::StoreLE16(&message[4], static_cast<std::uint32_t>(mission.scene));
    // Byte 6 closes the fixed part of 7 bytes, and the text starts right behind it.
    message[6] = mission.listType == 1 ? 1 : 0;
    AppendText(message, mission.text, kMaxSceneText);
    return message;
}

}  // namespace UI::MISSION_FORM
