// The drop-tanks box: the centre tank, the wing tanks or both, where the
// mounts and the stores budget take them beside the other stores.

#include <cmath>

#include "files/game_texts.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/loadout_plane.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

constexpr int kCentreTankSpecialText = 1668;
constexpr int kCentreTankText = 1669;
constexpr int kWingTanksText = 1670;
constexpr int kBothTanksSpecialText = 1671;
constexpr int kBothTanksText = 1672;

// Tanks live in the rack words alone; the zero entries name no bits in the bomb words.
std::array<std::uint32_t, 6> TankFields() {
    return {LOADOUT_BITS::kTank, 0, LOADOUT_BITS::kTank, 0, LOADOUT_BITS::kTank, 0};
}

}  // namespace

// Refreshes the working tank fields, then offers up to three options. The other boxes' working
// fields must be current before this runs, because they decide which mounts are blocked.
void LOADOUT_BOXES::UpdateTanks(const PILOT_FILE_ENTRY* entry) {
    LOADOUT_LIST& list = MutableList(LOADOUT_BOX::kTanks);
    list.ResetToNone();
    const LOADOUT_CHOICE maxima = TypeMaxima(type_);
    const unsigned w = LOADOUT_CHOICE::Tank(maxima.Rack(kLeftWing));
    const unsigned c = LOADOUT_CHOICE::Tank(maxima.Rack(kCentre));
    // Cleared before the early return, so a type without tanks never keeps tank bits from an entry
    // or an earlier loadout.
    for (int mount = 0; mount < 3; ++mount)
        working_.loadout[static_cast<std::size_t>(2 * mount)] &= ~LOADOUT_BITS::kTank;
    if (w == 0 && c == 0) {
        list.enabled = false;
        Changed(LOADOUT_BOX::kTanks);
        return;
    }
    const LOADOUT_CHOICE chosen = plane_.Chosen();
    for (int mount = 0; mount < 3; ++mount) {
        const std::uint32_t from =
            entry != nullptr ? entry->loadout[static_cast<std::size_t>(2 * mount)] : chosen.Rack(mount);
        working_.loadout[static_cast<std::size_t>(2 * mount)] |= from & LOADOUT_BITS::kTank;
    }

    // What the tanks cannot share a mount with.
    const std::uint32_t leftBombs = working_.loadout[2 * kLeftWing + 1];
    const std::uint32_t centreBombs = working_.loadout[2 * kCentre + 1];
    // Rockets at the centre block its tank for every type, while bombs and torpedoes do so only
    // when tanks use the bomb mounts.
    bool wingBlocked = false, centreBlocked = LOADOUT_CHOICE::HoldsRockets(working_.loadout[2 * kCentre]);
    if (type_.tanksOnBombMounts) {
        // A torpedo arm of zero, or one within 0.25 of the bomb arm, counts as the same mount.
        // Arms of 2.0 and 2.25 share it; 2.0 and 3.0 do not, so that torpedo leaves the wing tank
        // free.
        const bool torpedoOnBombMount =
            type_.wingTorpedoArm == 0.0f || std::fabs(type_.wingTorpedoArm - type_.wingBombArm) <= 0.25f;
        wingBlocked = LOADOUT_CHOICE::HoldsBombs(leftBombs) ||
                      (torpedoOnBombMount && LOADOUT_CHOICE::HoldsTorpedo(leftBombs));
        centreBlocked = centreBlocked || LOADOUT_CHOICE::HoldsBombs(centreBombs) ||
                        LOADOUT_CHOICE::HoldsTorpedo(centreBombs);
    }
    if (WingRocketsBlockBombs(type_) && LOADOUT_CHOICE::HoldsRockets(working_.loadout[2 * kLeftWing]))
        wingBlocked = true;

    const LOADOUT_MASSES m = plane_.Masses();
    // Tank fuel is left out of the sum, since each option replaces the tanks now carried.
    const float other =
        m.stores[kLeftWing] + m.stores[kCentre] + m.stores[kRightWing] + CargoLoad(type_, working_.setting);
    const float budget = StoresBudget(type_, m);
    const float cf = static_cast<float>(c), wf = static_cast<float>(w);
    // The tank field's number is used directly as a mass. A tank of 400 beside 500 of centre
    // stores needs a limit of at least 900.
    const bool centreFits = c > 0 && cf + m.stores[kCentre] <= type_.centreLoadLimit;
    const bool wingFits = w > 0 && wf + m.stores[kLeftWing] <= type_.wingLoadLimit;
    const bool special = CentreSpecial(type_);
    const unsigned workingWing = LOADOUT_CHOICE::Tank(working_.loadout[2 * kLeftWing]);
    const unsigned workingCentre = LOADOUT_CHOICE::Tank(working_.loadout[2 * kCentre]);
    // Wing and centre must both match, so a plane carrying both tanks does not select an option
    // for one of them.
    const auto add = [&](unsigned wing, unsigned centre, int text, CORE::STRING shown) {
        list.Add(TANK_CHOICE{wing, centre}.Pack(), text, std::move(shown), true);
        if (workingWing == wing && workingCentre == centre)
            list.selected = static_cast<int>(list.elements.size()) - 1;
    };
    if (centreFits && cf + other <= budget && !centreBlocked) {
        const int text = special ? kCentreTankSpecialText : kCentreTankText;
        add(0, c, text, GAME::FillGameText(text, {WeightForEntryText(cf), WeightUnitText()}));
    }
    if (wingFits && 2.0f * wf + other <= budget && !wingBlocked)
        add(w, 0, kWingTanksText,
            GAME::FillGameText(kWingTanksText, {WeightForEntryText(wf), WeightUnitText()}));
    // The wing tank counts twice: 300 under each wing and 400 at the centre need 1000 of budget
    // beyond the other stores. This is checked again because each single option may fit where the
    // pair does not.
    if (centreFits && wingFits && 2.0f * wf + cf + other <= budget && !centreBlocked && !wingBlocked) {
        const int text = special ? kBothTanksSpecialText : kBothTanksText;
        add(w, c, text,
            GAME::FillGameText(
                text, {WeightForEntryText(cf), WeightUnitText(), WeightForEntryText(wf), WeightUnitText()}));
    }
    list.EnableWhenOffering();
    Changed(LOADOUT_BOX::kTanks);
    Reselect(LOADOUT_BOX::kTanks);
}

// One wing amount goes to both wings, and a zero share adds no tank to its mount. The bits are
// ORed into words read after BeginChoice, so tank bits still set there would mix with the new
// amount.
void LOADOUT_BOXES::SelectTanks(std::uint32_t value) {
    BeginChoice(TankFields());
    const TANK_CHOICE choice = TANK_CHOICE::Unpack(value);
    LOADOUT_CHOICE words = plane_.Chosen();
    words.Rack(kCentre) |= choice.centre & LOADOUT_BITS::kTank;
    words.Rack(kLeftWing) |= choice.wing & LOADOUT_BITS::kTank;
    words.Rack(kRightWing) |= choice.wing & LOADOUT_BITS::kTank;
    plane_.SetChosen(words);
    plane_.ApplyLoadout();
    // Taken from the plane after applying, so the working fields show what it kept.
    SetWorkingFields(plane_.Chosen(), TankFields());
    RebuildSisters(LOADOUT_BOX::kTanks, LOADOUT_BOX::kBombs, LOADOUT_BOX::kRockets);
}

}  // namespace HQ
