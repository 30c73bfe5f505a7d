#pragma once

// The plane box's entry for a type the camp is offered: its display name,
// the carrier marker, the plane limit (greyed once every allowed plane is in
// use) and the waiting time of a type that comes later (greyed); a type that
// is not loaded, or not available without a waiting time, is not listed.

#include <string>
#include <vector>

namespace HQ {

struct PLANE_ENTRY_TEXT {
    std::string text;
    bool shown = false;
    bool selectable = false;
};

// type: a plane type index; inUse: the planes of that type flying now.
PLANE_ENTRY_TEXT MakePlaneEntryText(int type, int inUse);

// A description line holding the column separator (the grave accent) is
// drawn in columns, column i from the width of 4 x i capital "M".
bool IsColumnLine(const char* line);
struct DESCRIPTION_COLUMN {
    std::string text;
    int left = 0;
};
// The columns of a line that start left of the width (mWidth: one "M").
std::vector<DESCRIPTION_COLUMN> DescriptionColumns(const std::string& line, int mWidth, int width);

}  // namespace HQ
