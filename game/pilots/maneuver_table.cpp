// The table of the forty-nine manoeuvre factories. Those still to be flown
// are stand-ins that refuse every plane, so hand-overs to them fail cleanly.

#include "pilots/maneuver_table.h"

#include <array>

#include "pilots/dive.h"
#include "pilots/dive_attack.h"
#include "pilots/fly_turn.h"
#include "pilots/hard_turn.h"
#include "pilots/level_flight.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_family.h"
#include "pilots/near_aiming.h"
#include "pilots/recover_level.h"

namespace PILOTS {

class MNVRFACTORY_STUB final : public MNVRFACTORY {
public:
    constexpr MNVRFACTORY_STUB(const char* shortName, const char* help)
        : shortName_(shortName), help_(help) {}
    const char* GetShortName() const override { return shortName_; }
    const char* HelpText() const override { return help_; }
    std::int32_t Check(const PILOT_PLANE&, const MNVR_PARAMS&) const override { return kMnvrUnqualified; }
    PLNMNVR* Create(const MNVR_PARAMS&) const override { return nullptr; }

private:
    const char* shortName_;
    const char* help_;
};

namespace {
// clang-format off
const MNVRFACTORY_STUB kStubs[] = {
    {"bship", " - bomb ship - target must be set"},
    {"tship", " - torpedo ship - target must be set"},
    {"ctakeoff", " - take off from carrier"},
    {"cfly2", " - fly to carrier"},
    {"clanding", " - land to carrier"},
    {"turn2org", " flyturn to org - target must be set"},
    {"turn2", " - fly turn 2 - params [wep,target must be set]"},
    {"f2land", " - fly to land [right]"},
    {"land", " - landing [right]"},
    {"taxi2s", " - taxi 2 stop"},
    {"loop", " - loop [classic]"},
    {"immelm", " - immelman [classic]"},
    {"tover", " - turnover [classic]"},
    {"cover", " - climbover [classic]"},
    {"hcuban", " - halfcuban [classic]"},
    {"hcubandn", " - halfcubandown [classic]"},
    {"froll", " full roll - params[right,classic]"},
    {"roll", " roll - params[right,classic,fixes,steps]"},
    {"sroll", " snap roll - params[right]"},
    {"droll", " down roll - params[classic,H(in abs)]"},
    {"sslip", " - side slip - params [right,engidle]"},
    {"climb", " - climb - params [H (in abs),eta]"},
    {"glide", " - glide - params [H,dH,target]"},
    {"bturn", " - battle turn - params [classic,right,eta]"},
};
// clang-format on

constexpr std::size_t kStubCount = sizeof(kStubs) / sizeof(kStubs[0]);
// The spins, spirals, ground runs and aerobatic figures.
constexpr std::size_t kFamilyCount = 12;

std::array<const MNVRFACTORY*, kStubCount + kFamilyCount + 13> MakeTable() {
    std::array<const MNVRFACTORY*, kStubCount + kFamilyCount + 13> table{};
    std::size_t n = 0;
    table[n++] = &LevelFlightFactory();
    table[n++] = &RecoverLevelFactory();
    table[n++] = &AvoidGroundFactory();
    table[n++] = &HardTurnFactory();
    table[n++] = &FlyTurnFactory();
    table[n++] = &DiveFactory();
    table[n++] = &Dive2Factory();
    table[n++] = &FlyTurnFullFactory();
    table[n++] = &HardTurn90Factory();
    table[n++] = &HardTurn180Factory();
    table[n++] = &NearAimingFactory();
    table[n++] = &Dive2OrgFactory();
    table[n++] = &Dive2TgtFactory();
    for (const MNVRFACTORY* family : ManeuverFamilyFactories()) table[n++] = family;
    for (const MNVRFACTORY_STUB& stub : kStubs) table[n++] = &stub;
    return table;
}
}  // namespace

std::span<const MNVRFACTORY* const> ManeuverFactoryTable() {
    static const auto table = MakeTable();
    return table;
}

}  // namespace PILOTS
