/*
 * Builds the arena options body and connects its parts. BODY settles once whether the dialog is
 * read-only, then constructs copies, pages and tabs in member order and shows the first page.
 * Showing a page hands its help to the surrounding frame, and the two physics pages bring one
 * shared flight-model page along. Destruction runs backwards, so the physics copy is written back
 * after the pages that edit it are gone.
 */
#include "arena_setup/options/arena_options.h"

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "net/network_client.h"
#include "ui/screens/art_hlp_dialog.h"

namespace UI {
namespace {

struct TAB_PLACE {
    const char* name;
    int x;
    int width;
    int text;
};
constexpr int kTabY = 50, kTabHeight = 20;
constexpr int kTabFont = 7, kTabTextColour = 15, kCurrentTabTextColour = 14;

// The tab keeps a bare pointer to the page, so the page must outlive it; BODY declares its pages
// before the tabs.
void PlaceTab(TAB_::TAB_BUTTON& tab, SUBDIALOG& page, const TAB_PLACE& place) {
    tab.page = &page;
    tab.name = place.name;
    tab.MoveTo(place.x, kTabY);
    tab.SetSize(place.width, kTabHeight);
    tab.SetCaption(GAME::GameText(place.text));
    tab.SetAlignment(3);
}

}  // namespace

bool ARENA_OPTIONS::Connected() {
    return GAME::Use<NETWORK_CLIENT>().GameClientExists();
}

void ARENA_OPTIONS::PAGE::OnShow() {
    if (auto* frame = dynamic_cast<ART_HLP_DIALOG*>(owner)) {
        frame->SetHelpTextFile(helpText_);
        frame->SetHelpHTMLFileName(helpPage_);
    }
}

void ARENA_OPTIONS::PHYSICS_PAGE::OnShow() {
    flightModel_.Show();
    PAGE::OnShow();
}

// Both physics pages share one flight model, so on a switch between them the old page must be
// hidden before the new one is shown.
void ARENA_OPTIONS::PHYSICS_PAGE::OnHide() {
    flightModel_.Hide();
}

ARENA_OPTIONS::PHYS_OPTIONS_COPY::PHYS_OPTIONS_COPY(bool readOnly) : readOnly_(readOnly) {
    if (const GAME_DEF* definition = CurrentGameDef())
        TakePhysicsCopy(*definition);
}

ARENA_OPTIONS::PHYS_OPTIONS_COPY::~PHYS_OPTIONS_COPY() {
    GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr && !readOnly_)
        GivePhysicsCopyBack(*definition);
}

ARENA_OPTIONS::Tab2TYPE::Tab2TYPE(SETTINGS& settings, VISIBLE& visible, WEATHER& weather,
                                  DIFFICULTY& difficulty, LIMITS& limits) {
    // The tabs adjoin, each x being the previous x plus width: 58 + 120 = 178, 178 + 101 = 279.
    // Widening one means moving those after it.
    PlaceTab(settingsTab, settings, {"SettingsTabTYPE", 58, 120, kSettingsTabText});
    PlaceTab(visibleTab, visible, {"VisibleTabTYPE", 178, 101, kVisibleTabText});
    PlaceTab(weatherTab, weather, {"WeatherTabTYPE", 279, 83, kWeatherTabText});
    PlaceTab(difficultyTab, difficulty, {"DifficultyTabTYPE", 362, 88, kDifficultyTabText});
    PlaceTab(limitsTab, limits, {"LimitsTabTYPE", 450, 70, kLimitsTabText});
    SetTabsTexture(kTabTexture, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    SetTabsBackColor(0);
    SetSelectedBackColor(0);
    SetTabsBorder(0, 1);
    SetTabsFont(kTabFont);
    SetSelectedFont(kTabFont);
    SetTabsTextColor(kTabTextColour);
    SetHighlightTextColor(kCurrentTabTextColour);
    rememberedPage = &ArenaOptionsState().lastPageType;
}

ARENA_OPTIONS::BODY::BODY()
    : readOnly(Connected()),
      model(readOnly),
      settings(model),
      visible(model),
      physOptionsCopy(readOnly),
      difficulty(flightModel),
      limits(flightModel),
      tabs(settings, visible, weather, difficulty, limits) {
    tabs.SelectInitialPage();
    if (!readOnly)
        return;
    // The flight-model page has no tab but needs disabling too. This waits until construction is
    // over because the difficulty page's constructor sets enabling itself.
    for (SUBDIALOG* page : {static_cast<SUBDIALOG*>(&settings), static_cast<SUBDIALOG*>(&visible),
                            static_cast<SUBDIALOG*>(&weather), static_cast<SUBDIALOG*>(&flightModel),
                            static_cast<SUBDIALOG*>(&difficulty), static_cast<SUBDIALOG*>(&limits)})
        page->EnableAll(0);
}

}  // namespace UI
