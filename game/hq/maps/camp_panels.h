#pragma once

// The five camp panels of both map screens: each camp's name twice, its
// players and airfields in the upper panel, its metals, fuel, ammunition
// (weights in the player's units with grouped thousands) and its aircraft,
// tank and ship stocks in the lower panel. The figures are refreshed before
// every drawing: players always, the holdings only in a connected game of
// type m, the airfields counted over the world each time.

#include <array>
#include <memory>
#include <string>

#include "dialogs/static_text.h"

namespace HQ {

inline constexpr int kPanelCamps = 5;

// The figures of camps 0 to 4.
struct CAMP_FIGURES {
    enum FIGURE { kPlayers, kAirfields, kMetals, kFuel, kAmmo, kAircraft, kTanks, kShips, kFigures };
    std::array<std::array<int, kPanelCamps>, kFigures> values{};
    int& At(FIGURE figure, int camp) { return values[figure][static_cast<std::size_t>(camp)]; }
    int At(FIGURE figure, int camp) const { return values[figure][static_cast<std::size_t>(camp)]; }
};

// A weight for display: kilograms converted to the player's units, written
// with "'" (metric) or "," between groups of three digits.
std::string WeightText(int kilograms);

// Refreshes the figures: players from the camp summaries; with holdings
// (connected, type m) the amounts and the stocks divided by the average
// unit cost of their kind (integer division, 0 when the cost is not known);
// the airfields of every camp counted over the world's list.
void RefreshCampFigures(CAMP_FIGURES& figures, bool holdings);

class CAMP_PANELS {
public:
    // The labels join the dialog being built, family by family, each for
    // camps 0 to 4; the names are set from the game definition.
    CAMP_PANELS();
    CAMP_PANELS(const CAMP_PANELS&) = delete;
    CAMP_PANELS& operator=(const CAMP_PANELS&) = delete;

    // Before each drawing: the figures and the labels' texts.
    void Refresh(bool holdings);
    // The camp's ten row labels in text colour 14 (the player's camp).
    void Highlight(int camp);
    UI::STATIC_TEXT& Label(int family, int camp) const {
        return *labels_[static_cast<std::size_t>(family * kPanelCamps + camp)];
    }

    // Families in building order: CAMP_NAME, PLAYERS_CAMP, AIRFIELDS_CAMP,
    // DN_CAMP_NAME, DN_METALS, DN_FUEL, DN_AMMO, DN_UNITS_AIRCRAFT,
    // DN_UNITS_TANKS, DN_UNITS_SHIPS.
    static constexpr int kFamilies = 10;
    CAMP_FIGURES figures;

private:
    std::array<std::unique_ptr<UI::STATIC_TEXT>, kFamilies * kPanelCamps> labels_;
};

}  // namespace HQ
