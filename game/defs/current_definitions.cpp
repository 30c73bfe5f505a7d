/*
 * Answers the questions of GAME_DEFINITIONS from the current GAME_DEF. Nothing is cached here:
 * each method asks CurrentGameDef() again, so a definition read, replaced or deleted between two
 * calls shows at once. While none is current, the plain rules come from a default GAME_DEF_RULES
 * through Rules(), and the other answers are empty, zero or false, apart from the ship speed,
 * which is 1.
 */
#include "defs/current_definitions.h"

#include "defs/game_def.h"

bool CURRENT_GAME_DEFINITIONS::HasGameDefinition() {
    return CurrentGameDef() != nullptr;
}

bool CURRENT_GAME_DEFINITIONS::ReadGameDefinition(const char* path) {
    return ReadCurrentGameDef(path);
}

// The bytes are a copy of the form as it was last packed; a field changed since then is missing
// from them until the definition's Pack() runs.
std::vector<std::uint8_t> CURRENT_GAME_DEFINITIONS::PackGameDefinition() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return {};
    return std::vector<std::uint8_t>(definition->Packed().begin(), definition->Packed().end());
}

std::string CURRENT_GAME_DEFINITIONS::GameDefinitionPicture() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->backgroundName.c_str() : "";
}

int CURRENT_GAME_DEFINITIONS::GameDefinitionTerrain() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->terrain : 0;
}

bool CURRENT_GAME_DEFINITIONS::AllowsPlane(int plane, int side) {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->AllowsPlane(plane, side);
}

void CURRENT_GAME_DEFINITIONS::DeleteGameDefinition() {
    SetCurrentGameDef(nullptr);
}

// When no definition is current, name keeps what the caller had in it.
bool CURRENT_GAME_DEFINITIONS::GameName(std::string& name) {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return false;
    name = definition->name.c_str();
    return true;
}

namespace {

// The current definition's rules, or a definition's defaults.
const GAME_DEF_RULES& Rules() {
    // Built once on the first call and shared from then on. Both branches bind to the
    // GAME_DEF_RULES part without copying; a reference to the current definition ends when that
    // definition is replaced or deleted.
    static const GAME_DEF_RULES defaults;
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? *definition : defaults;
}

}  // namespace

int CURRENT_GAME_DEFINITIONS::AllianceFlag() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->camps != nullptr ? definition->camps->fewerThanTwoGroups : 0;
}

int CURRENT_GAME_DEFINITIONS::CloudsType() {
    return Rules().cloudsType;
}

bool CURRENT_GAME_DEFINITIONS::Rain() {
    return Rules().rain != 0;
}

int CURRENT_GAME_DEFINITIONS::CampTranslation(int camp) {
    // A number outside the table goes back unchanged, so a caller's -1 stays -1 and does not index
    // the array.
    if (camp < 0 || camp >= CAMP_ALLIANCES::kCamps)
        return camp;
    return Rules().translation[camp];
}

int CURRENT_GAME_DEFINITIONS::BuildingsScore() {
    return Rules().buildingsScore;
}

float CURRENT_GAME_DEFINITIONS::RadarRangeMultiplier() {
    return Rules().radarRangeMultiplier;
}

float CURRENT_GAME_DEFINITIONS::ShipSpeedMultiplier() {
    // Does not use the defaults of Rules() when no definition is current: shipSpeedMult starts at
    // 2 there, while the answer wanted here is the neutral 1.
    return CurrentGameDef() != nullptr ? Rules().shipSpeedMult : 1.0f;
}

GAME_DEFINITIONS::GROUND_RULES CURRENT_GAME_DEFINITIONS::GroundRules() {
    const GAME_DEF_RULES& rules = Rules();
    GROUND_RULES out;
    out.buildingsArmor = rules.buildingsArmor;
    out.buildingsLife = rules.buildingsLife;
    out.buildingsRepairRate = rules.buildingsRepairRate;
    out.buildingDamage = rules.buildingDamage;
    out.friendlyDamage = rules.friendlyDamage;
    out.antiAircraft = rules.aa != 0;
    out.invincibleAA = rules.invincibleAA != 0;
    out.aaQuality = rules.aaQuality;
    out.flakQuality = rules.flakQuality;
    return out;
}

GAME_DEFINITIONS::PRODUCTION_RULES CURRENT_GAME_DEFINITIONS::ProductionRules() {
    PRODUCTION_RULES out;
    const GAME_DEF_RULES& rules = Rules();
    out.friendlyResources = rules.friendlyResources != 0;
    out.initialStorage = rules.initialStorage;
    out.supplyRadius = rules.supplyResourceRadius;
    out.parachuteRadius = rules.parachuteResourceRadius;
    out.useSceneUnitProducers = rules.useSceneUnitProducers != 0;
    const GAME_DEF* definition = CurrentGameDef();
    // The masks belong to the camps object and not to the plain rules, so Rules() cannot supply
    // them. Without a definition or camps, friendMasks keeps the values PRODUCTION_RULES starts
    // with.
    if (definition != nullptr && definition->camps != nullptr)
        for (int camp = 0; camp < 8 && camp < CAMP_ALLIANCES::kCamps; ++camp)
            out.friendMasks[camp] = definition->camps->masks[camp];
    return out;
}
