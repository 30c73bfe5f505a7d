/*
 * Supplies fixed camp names, plane types and physics options, so that a definition's outcome
 * depends on the input alone and not on installed game data.
 */
#include "base/interfaces.h"
#include "defs/camp_alliances.h"
#include "defs/testing/fake_plane_types.h"
#include "flight/testing/fake_physics_options.h"
#include "game_definition_fuzz.h"

namespace GAME_DEFINITION_FUZZ {

namespace {

void LoadCampNames(GAME::STRING_TABLE& names) {
    // The text contains zero bytes, so its length comes from sizeof, which also counts the
    // literal's closing zero.
    const char plain[] = "\0\0\0\0\4\0\0\0US\0GB\0SU\0GE\0JP\0";
    names.LoadPlain(plain, sizeof plain);
}

class FUZZ_PLANE_TYPES : public GAME_TESTING::FAKE_PLANE_TYPES {
public:
    int PlaneTypeCount() override { return 6; }
    const char* PlaneTypeName(int index) override {
        static const char* const names[] = {"P-51D", "Spitfire Mk IX", "Yak-3", "Bf 109G", "A6M5", "B-17G"};
        return names[index];
    }
    // Index 5 shares country 0 with index 0; 1 to 4 map to themselves.
    int PlaneTypeCountry(int index) override { return index == 5 ? 0 : index; }
};

}  // namespace

void Prepare() {
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Static, so both objects outlive this call.
    static FAKE_PHYSICS_OPTIONS physics;
    static FUZZ_PLANE_TYPES planes;
    GAME::Install<PHYSICS_OPTIONS>(physics);
    GAME::Install<PLANE_TYPES>(planes);
    CAMP_ALLIANCES::SetNamesLoader(&LoadCampNames);
}

}  // namespace GAME_DEFINITION_FUZZ
