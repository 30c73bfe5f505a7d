/*
 * Implements the script commands that deal with keys, screen messages and settings. Key texts and
 * press counts come from the keyboard, and message times and looks go to the mission's screen
 * messages. SetSetting sorts a setting by its owner: the screen messages, the computer units'
 * shared settings, or the base class for the rest.
 */
#include <string>

#include "ai/framework/unit_settings.h"
#include "files/game_texts.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "screen2d/keys/keyboard.h"
#include "sortie/world/program_script_game.h"

namespace SORTIE {

namespace {
constexpr int kFurtherKeysText = 273;
}  // namespace

// Joins the chords attached to a command into one text, or returns an empty one when none is
// attached.
std::string PROGRAM_SCRIPT_GAME::CommandKeysText(int command) {
    std::string text;
    // Newest first: the layout's first chord was attached first.
    const CORE::ARRAY<GAME::KEY_BINDING*>& bindings = GAME::KEYBOARD::AllBindings();
    // Runs from the last binding to the first: with three bindings the order is 2, 1, 0.
    for (int i = bindings.Count() - 1; i >= 0; --i) {
        const GAME::KEY_BINDING* binding = bindings[i];
        if (!binding->attached || binding->command == nullptr || binding->command->id != command)
            continue;
        const CORE::STRING keys = GAME::KeyComboToText(binding->keys);
        // The first chord found starts the text. Later ones are joined by the further-keys text,
        // which takes the text so far and the new chord; with three chords A, B and C, A and B are
        // joined first and that result is then joined with C. If that game text is empty, the
        // first chord stands alone.
        if (text.empty())
            text = keys.c_str();
        else if (*GAME::GameText(kFurtherKeysText) != '\0')
            text = GAME::FillGameText(kFurtherKeysText, {text.c_str(), keys}).c_str();
    }
    return text;
}

void PROGRAM_SCRIPT_GAME::ClearCommandCount(int command) {
    GAME::KEYBOARD::ClearPressCount(command);
}

int PROGRAM_SCRIPT_GAME::CommandCount(int command) {
    return GAME::KEYBOARD::PressCount(command);
}

void PROGRAM_SCRIPT_GAME::SetMessageTiming(std::int32_t fadeIn, std::int32_t fadeOut, std::int32_t lifetime) {
    HUD::MissionScreenMessages().SetTimes(fadeIn, fadeOut, lifetime);
}

void PROGRAM_SCRIPT_GAME::ClearMessages() {
    HUD::MissionScreenMessages().Clear();
}

namespace {
// The computer units' setting a script setting changes; null for the others.
int* UnitSetting(SCRIPT_SETTING which) {
    AI::UNIT_SETTINGS& settings = AI::UnitSettings();
    switch (which) {
        case SCRIPT_SETTING::kTankUseRes:
            return &settings.tankUseRes;
        case SCRIPT_SETTING::kShipUseRes:
            return &settings.shipUseRes;
        case SCRIPT_SETTING::kGroupArrivalShare:
            return &settings.groupArrivalShare;
        case SCRIPT_SETTING::kGroupCountEmpty:
            return &settings.groupCountEmpty;
        case SCRIPT_SETTING::kGroupWaitSeconds:
            return &settings.groupWaitSeconds;
        case SCRIPT_SETTING::kGroupDistance:
            return &settings.groupDistance;
        default:
            return nullptr;
    }
}
}  // namespace

// Values are stored as given, with no range check. A setting that UnitSetting doesn't know gives
// null and falls through to the base class.
void PROGRAM_SCRIPT_GAME::SetSetting(SCRIPT_SETTING which, std::int32_t value) {
    if (which == SCRIPT_SETTING::kMessageColour)
        HUD::MissionScreenMessages().defaultColour = value;
    else if (which == SCRIPT_SETTING::kMessageLayout)
        HUD::MissionScreenMessages().layout = value;
    else if (int* setting = UnitSetting(which))
        *setting = value;
    else
        MISSION_SCRIPT_GAME::SetSetting(which, value);
}

// Returns the limit from before the call. A negative value just asks: with 20 kept, -1 returns 20
// and changes nothing, while 0 returns 20 and sets the limit to 0.
std::int32_t PROGRAM_SCRIPT_GAME::SoldierLimit(std::int32_t limit) {
    int& kept = AI::UnitSettings().soldierLimit;
    const int before = kept;
    if (limit >= 0)
        kept = limit;
    return before;
}

}  // namespace SORTIE
