#pragma once

// CAMP_ALLIANCES: which of the eight camps fight on one side, parsed from an
// alliance text such as "02-13" (groups of camp digits separated by runs of
// '-', ' ' and ','), with the camp names of "SYS\CampsNames.str" (entry i the
// name of camp i, entry 32 + i its second name).

#include <cstdint>

#include "core/text/strings.h"
#include "files/text_buffer.h"

class CAMP_ALLIANCES {
public:
    static constexpr int kCamps = 8;
    // Characters of the text that take part in parsing; the rest is cut.
    static constexpr int kTextLimit = 239;
    static constexpr std::uint32_t kAllCamps = 0xFFFFFFFFu;

    // Fills a name table (the program's: the camp-name file of the language).
    using NAMES_LOADER = void (*)(GAME::STRING_TABLE& names);

    // Present mask 0, empty text, no alliances, names loaded.
    CAMP_ALLIANCES();
    CAMP_ALLIANCES(const CAMP_ALLIANCES&) = delete;
    CAMP_ALLIANCES& operator=(const CAMP_ALLIANCES&) = delete;

    // The loader every record uses from now on (null: the camp-name file).
    static void SetNamesLoader(NAMES_LOADER loader);

    void SetText(const char* text) { text_ = text; }
    const CORE::STRING& Text() const { return text_; }
    // Parses the text into the masks, groups, present mask and the flag.
    void Parse();

    // The first camp 0..7 whose name equals name without regard to case; -1.
    int FindCampByName(const char* name) const;
    // The camp's name (second: its second name), or null.
    const char* CampName(int camp, bool second = false) const;
    GAME::STRING_TABLE& Names() { return names_; }

    // Bit k of masks[j]: camps j and k are on one side.
    std::uint32_t masks[kCamps] = {};
    // The index of the group naming each camp, -1 for none.
    std::int32_t groups[kCamps] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Bit k: camp k is named by the text (all bits when it names no group).
    std::uint32_t presentMask = 0;
    // 1 when the text gives fewer than two groups.
    std::int32_t fewerThanTwoGroups = 0;

private:
    CORE::STRING text_;
    GAME::STRING_TABLE names_;
};

// The program's camp-name table, made once at start from the camp-name file
// (null before and after).
CAMP_ALLIANCES* CampNameTable();
void MakeCampNameTable();
void DestroyCampNameTable();
