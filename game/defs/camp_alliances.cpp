/*
 * Parses an alliance text into per-camp masks of allies and looks up camp names. Parse rebuilds
 * its results from the stored text, so it must be called after SetText for them to match. The
 * names are loaded in the constructor through a replaceable loader, and one shared table is made
 * and destroyed by the free functions at the end.
 */
#include "defs/camp_alliances.h"

#include <cstring>
#include <memory>

#include "base/checksums.h"
#include "files/fatal_report.h"

namespace {

void LoadNameFile(GAME::STRING_TABLE& names) {
    names.Load(GAME::JapaneseTexts() ? "SYSJ\\CampsNames.str" : "SYS\\CampsNames.str");
}

CAMP_ALLIANCES::NAMES_LOADER namesLoader = nullptr;

std::unique_ptr<CAMP_ALLIANCES>& NameTable() {
    static std::unique_ptr<CAMP_ALLIANCES> table;
    return table;
}

bool IsSeparator(char c) {
    return c == '-' || c == ' ' || c == ',';
}

}  // namespace

CAMP_ALLIANCES::CAMP_ALLIANCES() {
    (namesLoader != nullptr ? namesLoader : &LoadNameFile)(names_);
}

// Takes effect for objects constructed later; names already loaded stay.
void CAMP_ALLIANCES::SetNamesLoader(NAMES_LOADER loader) {
    namesLoader = loader;
}

// For "02-13", camps 0 and 2 get group 0 and camps 1 and 3 group 1, with a present mask of 0x0F.
// Camps 4 to 7 are unnamed and so join both sides: masks[0] ends as 0xF5, masks[1] as 0xFA and
// masks[4] as 0xFF.
void CAMP_ALLIANCES::Parse() {
    for (int c = 0; c < kCamps; ++c) masks[c] = 0, groups[c] = -1;
    presentMask = 0;
    fewerThanTwoGroups = 0;
    // The work copy: at most kTextLimit characters take part.
    char work[kTextLimit + 1];
    std::strncpy(work, text_.c_str(), kTextLimit);
    // strncpy writes no closing zero when the text fills the limit.
    work[kTextLimit] = 0;

    int group = 0;
    for (const char* p = work; *p != 0;) {
        while (*p != 0 && IsSeparator(*p)) ++p;
        if (*p == 0)
            break;
        std::uint32_t members = 0;
        for (; *p != 0 && !IsSeparator(*p); ++p) {
            // A digit stands for its camp; characters naming no camp 0..7
            // ('8', '9', letters) are skipped.
            const int camp = *p <= '9' ? *p - '0' : *p - 'A' + 10;
            if (camp >= 0 && camp < kCamps)
                members |= 1u << camp;
        }
        // A run naming no camp, such as "89", uses up no group index.
        if (members == 0)
            continue;
        for (int k = 0; k < kCamps; ++k) {
            if ((members & (1u << k)) == 0)
                continue;
            // A camp named in two groups keeps the later index but gathers allies from both:
            // "01-12" gives camp 1 group 1 and, at this stage, mask 0x07.
            groups[k] = group;
            presentMask |= 1u << k;
            for (int l = 0; l < kCamps; ++l)
                if ((members & (1u << l)) != 0)
                    masks[l] |= 1u << k;
        }
        ++group;
    }
    // One group makes no sides, so its alliances are dropped but its camps stay present: after
    // "02", camps 0 and 2 are allied only with the unnamed camps (0xFA). With no group, the full
    // present mask makes the loop below skip every camp, leaving the masks 0.
    if (group <= 1) {
        fewerThanTwoGroups = 1;
        for (int c = 0; c < kCamps; ++c) masks[c] = 0, groups[c] = -1;
        if (group == 0)
            presentMask = kAllCamps;
    }
    // A camp the text does not name is allied with every camp.
    for (int j = 0; j < kCamps; ++j) {
        if ((presentMask & (1u << j)) != 0)
            continue;
        for (int k = 0; k < kCamps; ++k) {
            masks[k] |= 1u << j;
            masks[j] |= 1u << k;
        }
    }
}

int CAMP_ALLIANCES::FindCampByName(const char* name) const {
    if (name == nullptr)
        return -1;
    for (int camp = 0; camp < kCamps; ++camp) {
        const char* own = names_.GetString(camp);
        if (own != nullptr && GAME::EqualNoCase(own, name) != 0)
            return camp;
    }
    return -1;
}

const char* CAMP_ALLIANCES::CampName(int camp, bool second) const {
    if (camp < 0 || camp >= kCamps)
        return nullptr;
    return names_.GetString(second ? 32 + camp : camp);
}

CAMP_ALLIANCES* CampNameTable() {
    return NameTable().get();
}

// Calling this again destroys the earlier table, so pointers from CampNameTable must not be kept
// across it.
void MakeCampNameTable() {
    NameTable() = std::make_unique<CAMP_ALLIANCES>();
}

void DestroyCampNameTable() {
    NameTable().reset();
}
