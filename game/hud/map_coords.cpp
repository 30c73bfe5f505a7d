/*
 * Converts between world positions and grid references in both directions. MapCellOf does the
 * arithmetic from position to cell, and the text and index functions build on it after checking
 * that the world size is assigned. TextToMapCoord goes the other way and answers the cell's
 * centre, while FindMapCoordInText cuts a reference out of a longer text and passes it on to
 * TextToMapCoord. The world's centre is the origin, with x growing to the east and y to the north,
 * so rows count against y.
 */
#include "hud/map_coords.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/text_format.h"
#include "files/fatal_report.h"
#include "hud/map_world.h"

namespace {

// Equal to 1 << 11; the shifts by 11 in this file rely on the same cell size and must change
// together with it.
constexpr int kCell = 2048;

int AssignedWorldSize2() {
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    if (!MapGridAssigned()) {
        GAME::SetErrorPlace("MNGRS\\MapCoord", 0, "");
        GAME::FatalError("WORLD_SIZE2 is not assigned");
    }
    return size2;
}

void Report(bool report, const char* pattern, const std::string& text) {
    if (report)
        MAPI::MAP_WORLD::Current().LogGameEvent(12, GAME::FillText(pattern, {text.c_str()}).c_str());
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool MapGridAssigned() {
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    return size2 >= 11 && size2 <= 30;
}

// For size 18 half is 131072 and the mask 127, so position (0, 0) gives 131072 >> 11 = 64, which
// is row 65, column 65. The mask wraps positions outside the world to the opposite side: x =
// 131072 yields column 1 again. The size must be at least 11 for the mask to keep any cell bits.
void MapCellOf(const VECTOR3& position, int worldSize2, int& row, int& column) {
    const long long half = (1LL << worldSize2) / 2;
    const long long mask = ((1LL << worldSize2) - 1) >> 11;
    column = static_cast<int>(((half + static_cast<long long>(position.x)) >> 11) & mask) + 1;
    row = static_cast<int>(((half - static_cast<long long>(position.y)) >> 11) & mask) + 1;
}

// Column 1 gives " A", 26 gives " Z", 27 "AA", 28 "AB" and 53 "BA". Columns below 1 count as 1,
// and from 703 on the letters start over at "AA".
const char* MapColumnLetters(int column) {
    static char letters[3];
    if (column < 1)
        column = 1;
    if (column <= 26) {
        letters[0] = ' ';
        letters[1] = static_cast<char>('A' + column - 1);
    } else {
        letters[0] = static_cast<char>('A' + ((column - 27) / 26) % 26);
        letters[1] = static_cast<char>('A' + (column - 27) % 26);
    }
    letters[2] = '\0';
    return letters;
}

const char* MapRowNumber(int row) {
    static char label[16];
    std::snprintf(label, sizeof label, "%2i", row);
    return label;
}

const char* MapCoordToText(const VECTOR3& position) {
    static char text[20];
    int row = 0, column = 0;
    MapCellOf(position, AssignedWorldSize2(), row, column);
    std::snprintf(text, sizeof text, "%2i,%s", row, MapColumnLetters(column));
    return text;
}

// Both parts count from 1, so with size 18 the first cell has index 128 + 1 = 129, not 0. The last
// column of row 1 gives 256 and the first of row 2 gives 257, so no two cells share an index.
int MapCellIndex(const VECTOR3& position) {
    const int size2 = AssignedWorldSize2();
    int row = 0, column = 0;
    MapCellOf(position, size2, row, column);
    return (row << (size2 - 11)) + column;
}

// Accepts lower case, blanks after the comma and blanks at the end. With size 18 "10,AB" means row
// 10 and zero-based column 27: x = 27 * 2048 - 131072 + 1024 = -74752 and y = 131072 - 20480 +
// 1024 = 111616. MapCellOf turns that point back into row 10, column 28, which is "AB". A null
// text is treated as empty and fails for want of a comma.
VECTOR3 TextToMapCoord(const char* text, bool report) {
    const VECTOR3 invalid{-1.0f, -1.0f, -1.0f};
    std::string upper = text != nullptr ? text : "";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t comma = upper.find(',');
    if (comma == std::string::npos) {
        Report(report, "There is no ',' in coordinates (%s)", upper);
        return invalid;
    }
    std::size_t after = comma + 1;
    while (after < upper.size() && upper[after] == ' ') ++after;
    const std::string rowPart = upper.substr(0, comma);
    std::string columnPart = upper.substr(after);
    while (!columnPart.empty() && columnPart.back() == ' ')
        columnPart.pop_back();  // "10,A " names column A, not a letter and a blank
    // Any text of 12 characters or more is beyond every accepted form.
    const bool valid = upper.size() < 12 && !rowPart.empty() && IsDigit(rowPart[0]) && rowPart.size() <= 3 &&
                       !columnPart.empty() && IsUpper(columnPart[0]) && columnPart.size() <= 2 &&
                       (columnPart.size() == 1 || IsUpper(columnPart[1]));
    if (!valid) {
        Report(report, "Incorrect format of coordinates (%s) (need like that: '10,AB')", upper);
        return invalid;
    }
    // The row part may end in a blank, as in "5 ,A"; atoi stops there and gives 5.
    const int row = std::atoi(rowPart.c_str());
    const int column =
        columnPart.size() == 1 ? columnPart[0] - 'A' : (columnPart[0] - 'A' + 1) * 26 + (columnPart[1] - 'A');
    // An unassigned size is no fatal error here, unlike in MapCoordToText; a size of 0 or less
    // just makes half 0.
    const int size2 = MAPI::MAP_WORLD::Current().Constants().worldSize2;
    const float half = size2 > 0 ? static_cast<float>((1LL << size2) / 2) : 0.0f;
    return {static_cast<float>(column * kCell) - half + 1024.0f,
            half - static_cast<float>(row * kCell) + 1024.0f, 0.0f};
}

// Tries every comma in turn and takes the first one with a digit before it and a capital after it.
// Case matters, since the text is tested as it stands. "Target at 10,AB." yields the candidate
// "10,AB". When nothing is found, out stays untouched.
bool FindMapCoordInText(const char* text, VECTOR3& out) {
    if (text == nullptr)
        return false;
    const std::size_t length = std::strlen(text);
    if (length < 5)
        return false;
    for (std::size_t i = 1; i + 1 < length; ++i) {
        if (text[i] != ',')
            continue;
        const char next = text[i + 1];
        const char after = i + 2 < length ? text[i + 2] : '\0';
        if (!IsUpper(next))
            continue;
        // Keeps ordinary words from passing as columns: in "5,And" the small n after the A rules
        // the comma out.
        if (!(IsUpper(after) || after == '\0' || after == ' ' || after == '.'))
            continue;
        if (!IsDigit(text[i - 1]))
            continue;
        // A single-digit row must stand at the start of the text or after a blank, so "x5,A" is
        // not a reference.
        if (i >= 2 && !(IsDigit(text[i - 2]) || text[i - 2] == ' '))
            continue;
        std::string candidate;
        if (i >= 2 && IsDigit(text[i - 2]))
            candidate += text[i - 2];
        candidate += text[i - 1];
        candidate += ',';
        candidate += next;
        if (IsUpper(after))
            candidate += after;
        // A candidate built this way has one or two digits, a comma and one or two capitals, so it
        // meets the format check.
        out = TextToMapCoord(candidate.c_str(), true);
        return true;
    }
    return false;
}
