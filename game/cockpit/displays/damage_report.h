#pragma once

// The damage report of the described plane: its overall strength, then one
// line per damageable element of its flight model's element tree (wings,
// tails, control surfaces, tanks, guns, bays, engines), indented by depth,
// named with its position and coloured by its strength, or red with the
// reason when it burns, leaks or is shot away.

#include <cstdint>

class PLN_ELEM;
class SCREEN_MANAGER;

namespace COCKPIT {

struct DAMAGE_REPORT_INPUT {
    const PLN_ELEM* root = nullptr;
    // The plane's overall strength in per cent.
    float strength = 100.0f;
    // The flight model's damage flags and second damage word.
    std::uint32_t flags = 0;
    std::uint16_t flags2 = 0;
    int engineCount = 1;
    // The engine type's name (null: none).
    const char* engineName = nullptr;
    // The colour scheme's damage-report colour.
    int colour = 10;
    int font = 2;
    int x = 10;
    int y = 0;
};

// Above 95 the scheme's colour, from 20 to 95 yellow (14), below 20 red (12).
int StrengthColour(float strength, int normal);
// "(1) " .. "(4) " of an engine by its position word and the engine count.
const char* EngineNumber(std::uint16_t position, int count);
// Kinds that get no line of their own (their children are listed).
bool IsUnnamedKind(int kind);
// Draws the report; answers the lines drawn below the header.
int DrawDamageReport(SCREEN_MANAGER& screen, const DAMAGE_REPORT_INPUT& input);

}  // namespace COCKPIT
