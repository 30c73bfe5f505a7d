/*
 * Creates the labels of the camp panels and fills them with current figures. The labels lie in one
 * flat array, family by family, and kFamilyNames and kFamilyFigures are indexed by the same family
 * number, so their orders must stay in step. RefreshCampFigures collects the numbers from the HQ
 * world's camp summaries and the map's airfield list, and CAMP_PANELS::Refresh then formats them
 * into the labels. Camp names are written once, in the constructor.
 */
#include "hq/maps/camp_panels.h"

#include <cstdio>

#include "base/small_utilities.h"
#include "defs/game_def.h"
#include "dialogs/drawing.h"
#include "hq/frames/hq_world.h"
#include "hud/map_world.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

constexpr const char* kFamilyNames[CAMP_PANELS::kFamilies] = {
    "CAMP_NAME", "PLAYERS_CAMP", "AIRFIELDS_CAMP",    "DN_CAMP_NAME",   "DN_METALS",
    "DN_FUEL",   "DN_AMMO",      "DN_UNITS_AIRCRAFT", "DN_UNITS_TANKS", "DN_UNITS_SHIPS"};
constexpr int kHighlightColour = 14;

// The figure each value family shows (the two name families show none).
constexpr int kFamilyFigures[CAMP_PANELS::kFamilies] = {-1,
                                                        CAMP_FIGURES::kPlayers,
                                                        CAMP_FIGURES::kAirfields,
                                                        -1,
                                                        CAMP_FIGURES::kMetals,
                                                        CAMP_FIGURES::kFuel,
                                                        CAMP_FIGURES::kAmmo,
                                                        CAMP_FIGURES::kAircraft,
                                                        CAMP_FIGURES::kTanks,
                                                        CAMP_FIGURES::kShips};

// These figures go through WeightText for unit and grouping; the others are shown as plain
// numbers.
bool IsWeight(int figure) {
    return figure == CAMP_FIGURES::kMetals || figure == CAMP_FIGURES::kFuel || figure == CAMP_FIGURES::kAmmo;
}

std::string CampNameText(int camp) {
    const GAME_DEF* definition = CurrentGameDef();
    const char* text =
        definition != nullptr && definition->camps != nullptr ? definition->camps->CampName(camp) : nullptr;
    return text != nullptr ? text : "";
}

}  // namespace

std::string WeightText(int kilograms) {
    // A sign, ten digits, three separators and the terminator take 15 bytes. The return copies the
    // buffer into a string, so nothing refers to it afterwards.
    char text[16];
    GAME::FormatThousands(ConvertWeight(kilograms, 1), text, GameConfig().metric ? '\'' : ',');
    return text;
}

void RefreshCampFigures(CAMP_FIGURES& figures, bool holdings) {
    for (int camp = 0; camp < kPanelCamps; ++camp) {
        const UI::HQ_CAMP_SUMMARY summary = UI::HqWorld().CampSummary(camp);
        // Set to zero for each camp before the count at the end; without this the numbers would
        // grow with each refresh.
        figures.At(CAMP_FIGURES::kAirfields, camp) = 0;
        figures.At(CAMP_FIGURES::kPlayers, camp) = summary.players;
        // Without holdings the amounts and stocks keep the values of the last refresh that had
        // them.
        if (!holdings)
            continue;
        for (int k = 0; k < 3; ++k) {
            // Adding k relies on kMetals, kFuel, kAmmo and likewise kAircraft, kTanks, kShips
            // being consecutive in the enum and in the order of the summary's arrays.
            figures.At(static_cast<CAMP_FIGURES::FIGURE>(CAMP_FIGURES::kMetals + k), camp) =
                summary.amounts[k];
            // A stock of 1000 at an average cost of 300 shows 3 units; a cost of 0 shows 0 and
            // avoids the division.
            const int cost = summary.averageCosts[k];
            figures.At(static_cast<CAMP_FIGURES::FIGURE>(CAMP_FIGURES::kAircraft + k), camp) =
                cost > 0 ? summary.stocks[k] / cost : 0;
        }
    }
    // Airfields whose camp is outside 0 to 4 are left out of the count.
    for (const MAPI::MAP_AIRFIELD& airfield : MAPI::MAP_WORLD::Current().Airfields())
        if (airfield.camp >= 0 && airfield.camp < kPanelCamps)
            ++figures.At(CAMP_FIGURES::kAirfields, airfield.camp);
}

CAMP_PANELS::CAMP_PANELS() {
    for (int family = 0; family < kFamilies; ++family)
        for (int camp = 0; camp < kPanelCamps; ++camp) {
            // Family 5 and camp 2 give "DN_FUEL_2", kept at index 5 * 5 + 2 = 27, the same formula
            // by which Label finds it.
            const std::string name = std::string(kFamilyNames[family]) + "_" + std::to_string(camp);
            auto label = std::make_unique<UI::STATIC_TEXT>(name.c_str());
            label->alignment = UI::kAlignCenter;
            label->textColour = 0;
            if (kFamilyFigures[family] < 0)
                label->SetText(CampNameText(camp).c_str());
            labels_[static_cast<std::size_t>(family * kPanelCamps + camp)] = std::move(label);
        }
}

void CAMP_PANELS::Refresh(bool holdings) {
    RefreshCampFigures(figures, holdings);
    for (int family = 0; family < kFamilies; ++family) {
        const int figure = kFamilyFigures[family];
        if (figure < 0)
            continue;
        for (int camp = 0; camp < kPanelCamps; ++camp) {
            const int value = figures.At(static_cast<CAMP_FIGURES::FIGURE>(figure), camp);
            // The temporary strings live until the whole statement ends, so the pointers stay
            // valid during SetText.
            Label(family, camp)
                .SetText(IsWeight(figure) ? WeightText(value).c_str() : std::to_string(value).c_str());
        }
    }
}

// A camp outside 0 to 4 is ignored. The colour of a camp highlighted earlier is not put back.
void CAMP_PANELS::Highlight(int camp) {
    if (camp < 0 || camp >= kPanelCamps)
        return;
    for (int family = 0; family < kFamilies; ++family) Label(family, camp).textColour = kHighlightColour;
}

}  // namespace HQ
