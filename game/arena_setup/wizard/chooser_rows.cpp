/*
 * Builds the chooser's list in two groups, each sorted behind its heading, and finds a row again
 * by its text. Sorting ignores letter case, but the search doesn't.
 */
#include "arena_setup/wizard/chooser_rows.h"

#include <algorithm>
#include <cctype>

namespace UI::NEW_ARENA_CHOOSER {

namespace {

// Whether a is before b without letter case (bytes above 127 as they are).
bool CaselessBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char may hold for bytes above
        // 127, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void SortGroup(std::vector<ROW>& rows, std::size_t first) {
    std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                     [](const ROW& a, const ROW& b) { return CaselessBefore(a.text, b.text); });
}

}  // namespace

std::vector<ROW> BuildRows(const std::vector<LOBBY_ENTRY>& lobby, const std::vector<std::string>& files) {
    std::vector<ROW> rows;
    rows.push_back({ROW_KIND::kHeading, "", 0, kLobbyHeading});
    for (const LOBBY_ENTRY& entry : lobby) rows.push_back({ROW_KIND::kLobby, entry.name, entry.key, 0});
    SortGroup(rows, 1);
    if (files.empty())
        return rows;
    rows.push_back({ROW_KIND::kHeading, "", 0, kFilesHeading});
    // The group starts behind its heading: with two lobby rows the headings are rows 0 and 3, and
    // sorting from 4 leaves them in place.
    const std::size_t first = rows.size();
    for (const std::string& file : files) rows.push_back({ROW_KIND::kFile, file, 0, 0});
    SortGroup(rows, first);
    return rows;
}

int FindRow(const std::vector<ROW>& rows, const std::string& text) {
    // Headings have an empty text, so they are skipped by kind. A name in both groups gives the
    // lobby row, which comes first.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind != ROW_KIND::kHeading && rows[i].text == text)
            return static_cast<int>(i);
    return -1;
}

}  // namespace UI::NEW_ARENA_CHOOSER
