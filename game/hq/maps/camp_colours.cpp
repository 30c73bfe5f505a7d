/*
 * Ties the names box, the colours box and the restore button to one working array, colours,
 * indexed by names line and holding colour numbers. Start copies the active side colours into it
 * and fills both boxes. After that a chosen name shows its colour, while a chosen swatch is
 * written to the array and Publish copies the whole array out. The restore button is judged by the
 * active table, not by the working array.
 */
#include "hq/maps/camp_colours.h"

#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/plane_rules.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

constexpr int kSharedColourText = 1642;
constexpr int kColourCamps = 5;

std::uint32_t Swatch(int colour) {
    return MAPI::MAP_WORLD::Current().PaletteColour(colour);
}

// A swatch's position is not its colour number: 7 and 8 are not offered, so colour 9 sits at index
// 7. A colour that is not offered gives -1.
int ChoiceIndex(int colour) {
    for (std::size_t i = 0; i < kCampColourChoices.size(); ++i)
        if (kCampColourChoices[i] == colour)
            return static_cast<int>(i);
    return -1;
}

const char* CampName(int camp) {
    const GAME_DEF* definition = CurrentGameDef();
    const char* name =
        definition != nullptr && definition->camps != nullptr ? definition->camps->CampName(camp) : nullptr;
    return name != nullptr ? name : "";
}

}  // namespace

LIST_BOX_FOR_COLORS_COMBO_BOX::LIST_BOX_FOR_COLORS_COMBO_BOX() : VEX_LIST_BOX_FOR_COMBO_BOX(1) {
    name = "LIST_BOX_FOR_COLORS_COMBO_BOX";
    ownedByCombo = 1;
    useElementColours = 1;
    CreateScroller();
}

void LIST_BOX_FOR_COLORS_COMBO_BOX::DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts, int align) {
    // Rows count from the top of the visible part: with topIndex 3, row 2 is element 5. The swatch
    // lines have empty texts, so the mark is the only text drawn in them.
    const int index = topIndex + row;
    if (index >= 0 && index < Count() && elements[index].selected) {
        const CORE::ARRAY<CORE::STRING> marked{CORE::STRING("+++++")};
        VEX_LIST_BOX_FOR_COMBO_BOX::DrawRowText(row, marked, align);
        return;
    }
    VEX_LIST_BOX_FOR_COMBO_BOX::DrawRowText(row, texts, align);
}

CAMP_COLOUR_CHOICE::CAMP_COLOUR_CHOICE(UI::COMBO_BOX& names, UI::COMBO_BOX& colours, UI::CONTROL& restore)
    : names_(names), colours_(colours), restore_(restore) {}

void CAMP_COLOUR_CHOICE::Start() {
    const std::int32_t* active = ActiveSideColours();
    // The copy has to be filled before the Select at the end, whose notification shows the colour
    // of the chosen line from this array.
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = active[i];
    const bool single = UI::SingleGroupGame();
    for (int camp = 0; camp < kColourCamps; ++camp)
        names_.AddElem(names_.list != nullptr ? names_.list->Count() : 0, CampName(camp), 0xFFFFFFFFu,
                       0xFF000000u, 0, 15, camp);
    // The extra line stands at index 5 and carries 5, matching the last entry of colours.
    if (single)
        names_.AddElem(names_.list != nullptr ? names_.list->Count() : 0, GAME::GameText(kSharedColourText),
                       0xFFFFFFFFu, 0xFF000000u, 0, 15, kColourCamps);
    // Both backgrounds are the swatch itself, so selecting a line does not change its colour. The
    // text is colour 0, but 15 on swatch 0, where a mark in colour 0 could not be seen.
    for (const int colour : kCampColourChoices)
        colours_.AddElem(colours_.list != nullptr ? colours_.list->Count() : 0, "", Swatch(colour),
                         Swatch(colour), colour == 0 ? 15 : 0, colour == 0 ? 15 : 0, colour);
    names_.Select(single ? kColourCamps : 0, 1);
}

void CAMP_COLOUR_CHOICE::ShowCampColor(int line) {
    if (line < 0 || line >= static_cast<int>(colours.size()))
        return;
    const int index = ChoiceIndex(colours[static_cast<std::size_t>(line)]);
    if (index < 0)
        return;
    // Selected without notification: this only displays a colour, and passing through
    // OnSwatchChosen would publish all the colours again.
    colours_.Select(index, 0);
    colours_.colour = Swatch(kCampColourChoices[static_cast<std::size_t>(index)]);
}

void CAMP_COLOUR_CHOICE::OnSwatchChosen(int index) {
    if (index < 0 || index >= static_cast<int>(kCampColourChoices.size()))
        return;
    const int colour = kCampColourChoices[static_cast<std::size_t>(index)];
    colours_.colour = Swatch(colour);
    // The names line decides which entry changes; with none chosen the array stays as it is and is
    // merely published again.
    const int line = names_.list != nullptr ? names_.list->selected : -1;
    if (line >= 0 && line < static_cast<int>(colours.size()))
        colours[static_cast<std::size_t>(line)] = colour;
    ApplyCampColors();
    UpdateBlinkColour();
}

void CAMP_COLOUR_CHOICE::UpdateBlinkColour() const {
    const int index = colours_.list != nullptr ? colours_.list->selected : -1;
    if (index < 0 || index >= static_cast<int>(kCampColourChoices.size()))
        return;
    MAPI::MapState().blinkColour = kCampColourChoices[static_cast<std::size_t>(index)] == 15 ? 14 : 15;
}

void CAMP_COLOUR_CHOICE::Publish() {
    std::int32_t* active = ActiveSideColours();
    for (std::size_t i = 0; i < colours.size(); ++i) active[i] = colours[i];
    // Six colours are saved in a single-group game, otherwise five, so that the preferences keep
    // their sixth colour untouched by games that do not offer it. The active table gets all six
    // either way.
    const std::size_t saved = UI::SingleGroupGame() ? colours.size() : kColourCamps;
    for (std::size_t i = 0; i < saved; ++i) GameConfig().sideColours[i] = colours[i];
    MAPI::ResetAllMaps(0);
}

void CAMP_COLOUR_CHOICE::ApplyCampColors() {
    Publish();
}

void CAMP_COLOUR_CHOICE::RestoreDefaults() {
    colours = kDefaultCampColours;
    Publish();
    // The array has changed behind the colours box, so the box is set again for the current names
    // line; -1 leaves it as it was.
    ShowCampColor(names_.list != nullptr ? names_.list->selected : -1);
}

void CAMP_COLOUR_CHOICE::UpdateDefaultButton() {
    const std::int32_t* active = ActiveSideColours();
    bool differs = false;
    for (int camp = 0; camp < kColourCamps; ++camp)
        differs = differs || active[camp] != kDefaultCampColours[camp];
    // The sixth colour counts only where it can be chosen: outside a single-group game, active
    // colours 14, 10, 12, 13, 11, 3 leave the button disabled.
    if (UI::SingleGroupGame() && active[kColourCamps] != kDefaultCampColours[kColourCamps])
        differs = true;
    restore_.Enable(differs ? 1 : 0);
}

}  // namespace HQ
