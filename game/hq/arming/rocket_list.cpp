// The rockets box: each rocket kind on the centre mount, under the wings or
// both, with the fuse on or off as the game's rocket fuse rule lets the
// player choose.

#include "files/game_texts.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/loadout_plane.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

constexpr int kRocketText = 1666;
constexpr int kFuseOnText = 1664;
constexpr int kFuseOffText = 1665;

// Masks in the order of the working loadout: rack word, then bomb word, for each mount. The zeros
// name no bits in the bomb words.
std::array<std::uint32_t, 6> RocketFields() {
    return {LOADOUT_BITS::kRocketFields, 0, LOADOUT_BITS::kRocketFields, 0, LOADOUT_BITS::kRocketFields, 0};
}

// The mass of the rockets a rack word holds.
float RocketsIn(std::uint32_t rack, const float (&mass)[5]) {
    // Kinds are numbered from 1, so mass[0] is never read.
    float total = 0.0f;
    for (int k = 1; k <= 4; ++k) total += mass[k] * static_cast<float>(LOADOUT_CHOICE::RocketCount(rack, k));
    return total;
}

}  // namespace

// Rebuilds the list from the type's maxima, after refreshing the working rocket fields from the
// entry, or from the plane when entry is null. Each option is a full load of one kind, so partial
// or mixed loads are not offered.
void LOADOUT_BOXES::UpdateRockets(const PILOT_FILE_ENTRY* entry) {
    LOADOUT_LIST& list = MutableList(LOADOUT_BOX::kRockets);
    list.ResetToNone();
    const LOADOUT_CHOICE maxima = TypeMaxima(type_);
    unsigned wing[5] = {}, centre[5] = {};
    ORDNANCE_DATE date[5] = {};
    STORE_FACTS facts[5];
    float mass[5] = {};
    bool any = false;
    for (int k = 1; k <= 4; ++k) {
        date[k] = OrdnanceDate(rules_, STORE_KIND::kRocket, k, type_.rocketCountry);
        // A kind dated kNever keeps zero counts and so forms no group below. Its mass is still
        // looked up, because the plane's present racks may hold it and RocketsIn must be able to
        // subtract it.
        if (date[k] != ORDNANCE_DATE::kNever) {
            wing[k] = LOADOUT_CHOICE::RocketCount(maxima.Rack(kLeftWing), k);
            centre[k] = LOADOUT_CHOICE::RocketCount(maxima.Rack(kCentre), k);
        }
        facts[k] = FindStoreFacts(STORE_KIND::kRocket, k, type_.rocketCountry);
        mass[k] = facts[k].mass;
        any = any || wing[k] != 0 || centre[k] != 0;
    }
    LOADOUT_CHOICE chosen = plane_.Chosen();
    // With nothing to offer, rocket bits are taken out of both the working words and the plane's
    // own, so the two stay in step. The entry is not consulted on this path.
    if (!any || !rules_.RocketsAllowed(plane_.PlaneClass())) {
        for (int mount = 0; mount < 3; ++mount) {
            working_.loadout[static_cast<std::size_t>(2 * mount)] &= ~LOADOUT_BITS::kRocketFields;
            chosen.Rack(mount) &= ~LOADOUT_BITS::kRocketFields;
        }
        plane_.SetChosen(chosen);
        list.enabled = false;
        Changed(LOADOUT_BOX::kRockets);
        return;
    }

    // The working rocket fields: the entry's, or the plane's.
    int fuse = 0;
    for (int mount = 0; mount < 3; ++mount) {
        std::uint32_t& rack = working_.loadout[static_cast<std::size_t>(2 * mount)];
        rack &= ~LOADOUT_BITS::kRocketFields;
        if (entry != nullptr) {
            const std::uint32_t given =
                entry->loadout[static_cast<std::size_t>(2 * mount)] & LOADOUT_BITS::kRockets;
            rack |= given;
            // An entry keeps one fuse value for the whole loadout, so the rack bit is set only on
            // mounts that really receive rockets.
            if (entry->rocketFuse != 0 && given != 0)
                rack |= LOADOUT_BITS::kRocketFuse;
        } else {
            rack |= chosen.Rack(mount) & LOADOUT_BITS::kRocketFields;
            // One fused mount is enough to make the single fuse value 1.
            if ((chosen.Rack(mount) & LOADOUT_BITS::kRocketFuse) != 0)
                fuse = 1;
        }
    }
    if (entry != nullptr)
        fuse = entry->rocketFuse != 0 ? 1 : 0;
    working_.rocketFuse = fuse;

    // What the mounts carry besides rockets.
    const LOADOUT_MASSES m = plane_.Masses();
    // Each option replaces the rockets now on the plane, so their mass is taken out before an
    // option's mass is added. With 500 of stores, no tank fuel and four rockets of 50, 300
    // remains. The racks subtracted must be the plane's chosen ones, since the plane's masses
    // belong to them and not to the working words.
    float centreOther = m.stores[kCentre] + m.tankFuel[kCentre] - RocketsIn(chosen.Rack(kCentre), mass);
    const float wingOther =
        m.stores[kLeftWing] + m.tankFuel[kLeftWing] - RocketsIn(chosen.Rack(kLeftWing), mass);
    float totalOther = 0.0f;
    for (int mount = 0; mount < 3; ++mount) totalOther += m.stores[mount] + m.tankFuel[mount];
    // The left wing stands for both wings, hence the doubled wing rockets.
    totalOther -= RocketsIn(chosen.Rack(kCentre), mass) + 2.0f * RocketsIn(chosen.Rack(kLeftWing), mass);
    const int cargo = working_.setting;
    if (cargo == 1) {
        centreOther += CargoLoad(type_, cargo);
        totalOther += CargoLoad(type_, cargo);
    } else if (cargo >= 2 && cargo <= 9) {
        centreOther = CargoLoad(type_, cargo);
        totalOther += CargoLoad(type_, cargo);
    }
    const float budget = StoresBudget(type_, m);

    // What the other boxes hold that rockets cannot share a mount with.
    const std::uint32_t centreBombs = working_.loadout[2 * kCentre + 1];
    const std::uint32_t leftBombs = working_.loadout[2 * kLeftWing + 1];
    const bool centreBlocked = LOADOUT_CHOICE::HoldsBombs(centreBombs) ||
                               LOADOUT_CHOICE::HoldsTorpedo(centreBombs) ||
                               LOADOUT_CHOICE::Tank(working_.loadout[2 * kCentre]) != 0;
    const bool blockBombs = WingRocketsBlockBombs(type_);
    // Wing conflicts depend on the type: bombs and tanks block under one rule, torpedoes under
    // another. The centre has no such condition.
    const bool wingBlocked = (blockBombs && (LOADOUT_CHOICE::HoldsBombs(leftBombs) ||
                                             LOADOUT_CHOICE::Tank(working_.loadout[2 * kLeftWing]) != 0)) ||
                             (WingRocketsBlockTorpedoes(type_) && LOADOUT_CHOICE::HoldsTorpedo(leftBombs));

    const int fuseType = rules_.RocketFuseType();
    const std::uint32_t workingLeft = working_.loadout[2 * kLeftWing];
    const std::uint32_t workingCentre = working_.loadout[2 * kCentre];
    for (int k = 1; k <= 4; ++k) {
        // Rule 1 offers both fuse states, 2 only the fuse off, and 0 only the kind's default
        // state. Another value offers neither, which leaves the list without rocket options.
        const bool fuseOn = fuseType == 1 || (fuseType == 0 && facts[k].defaultFuse);
        const bool fuseOff = fuseType == 1 || fuseType == 2 || (fuseType == 0 && !facts[k].defaultFuse);
        const float c = static_cast<float>(centre[k]) * mass[k];
        const float w = static_cast<float>(wing[k]) * mass[k];
        const bool centreFits = centre[k] > 0 && c + centreOther <= type_.centreLoadLimit && !centreBlocked;
        // The wing limit is for one wing, so w is not doubled here; the budget checks below count
        // it twice.
        const bool wingFits = wing[k] > 0 && w + wingOther <= type_.wingLoadLimit && !wingBlocked;
        struct GROUP {
            bool offered;
            unsigned centre, wing;
        };
        // Centre alone, wings alone, then both. With 2 centre rockets, 4 on each wing and a mass
        // of 10, c is 20 and w is 40, so the third group needs 100 of budget. Both mounts can fit
        // singly and still fail together.
        const GROUP groups[3] = {
            {centreFits && c + totalOther <= budget, centre[k], 0},
            {wingFits && 2.0f * w + totalOther <= budget, 0, wing[k]},
            {centreFits && wingFits && c + 2.0f * w + totalOther <= budget, centre[k], wing[k]},
        };
        for (const GROUP& g : groups) {
            if (!g.offered)
                continue;
            // Fuse on comes before fuse off, which fixes the order of the elements.
            for (int f = 1; f >= 0; --f) {
                if ((f == 1 && !fuseOn) || (f == 0 && !fuseOff))
                    continue;
                ROCKET_CHOICE choice;
                if (g.wing != 0) {
                    choice.wingKind = k;
                    choice.wingFuse = f;
                }
                if (g.centre != 0) {
                    choice.centreKind = k;
                    choice.centreFuse = f;
                }
                // The text shows rockets on the whole plane: 2 at the centre and 4 on each wing
                // give 10.
                const unsigned count = g.centre + 2 * g.wing;
                list.Add(
                    choice.Pack(), kRocketText,
                    GAME::FillGameText(kRocketText,
                                       {count, ConvertWeightFloat(mass[k]), WeightUnitText(), facts[k].name,
                                        GAME::GameText(f != 0 ? kFuseOnText : kFuseOffText)}),
                    date[k] != ORDNANCE_DATE::kClosed);
                // The rocket bits must equal this option exactly on the left wing and the centre.
                // A second kind or a smaller count matches nothing, and the selection stays as
                // ResetToNone left it.
                const bool matches =
                    f == fuse &&
                    (workingLeft & LOADOUT_BITS::kRockets) == LOADOUT_CHOICE::WithRocketCount(0, k, g.wing) &&
                    (workingCentre & LOADOUT_BITS::kRockets) ==
                        LOADOUT_CHOICE::WithRocketCount(0, k, g.centre);
                // Add has just appended the element, so back() is this option and size() - 1 its
                // index.
                if (matches && list.elements.back().selectable)
                    list.selected = static_cast<int>(list.elements.size()) - 1;
            }
        }
    }
    list.EnableWhenOffering();
    Changed(LOADOUT_BOX::kRockets);
    Reselect(LOADOUT_BOX::kRockets);
}

// Puts a packed choice on the plane, then copies back what the plane holds after applying it. A
// kind outside 1 to 4 adds no rockets to its mount.
void LOADOUT_BOXES::SelectRockets(std::uint32_t value) {
    BeginChoice(RocketFields());
    working_.rocketFuse = 0;
    const ROCKET_CHOICE choice = ROCKET_CHOICE::Unpack(value);
    const LOADOUT_CHOICE maxima = TypeMaxima(type_);
    // Read after BeginChoice, and the bits are only ORed in below: a rocket bit still set at this
    // point would stay beside the new choice.
    LOADOUT_CHOICE words = plane_.Chosen();
    if (choice.wingKind >= 1 && choice.wingKind <= 4) {
        for (int mount : {kLeftWing, kRightWing}) {
            // The mask picks one kind's field out of the type's maximum, so the mount gets that
            // kind's full count.
            words.Rack(mount) |= maxima.Rack(mount) & LOADOUT_CHOICE::RocketField(choice.wingKind);
            if (choice.wingFuse != 0)
                words.Rack(mount) |= LOADOUT_BITS::kRocketFuse;
        }
    }
    if (choice.centreKind >= 1 && choice.centreKind <= 4) {
        words.Rack(kCentre) |= maxima.Rack(kCentre) & LOADOUT_CHOICE::RocketField(choice.centreKind);
        if (choice.centreFuse != 0)
            words.Rack(kCentre) |= LOADOUT_BITS::kRocketFuse;
    }
    plane_.SetChosen(words);
    plane_.ApplyLoadout();
    // Applying may change the words, so the working fields and the fuse come from this second
    // reading, not from the request.
    const LOADOUT_CHOICE validated = plane_.Chosen();
    SetWorkingFields(validated, RocketFields());
    int fuse = 0;
    for (int mount = 0; mount < 3; ++mount)
        if ((validated.Rack(mount) & LOADOUT_BITS::kRocketFuse) != 0)
            fuse = 1;
    working_.rocketFuse = fuse;
    RebuildSisters(LOADOUT_BOX::kRockets, LOADOUT_BOX::kBombs, LOADOUT_BOX::kTanks);
}

}  // namespace HQ
