// The plane's side of the airfield service: drop tanks and ordnance
// re-mounted or taken off while the requested loadout is kept, fuel set or
// added, and gun ammunition loaded or topped up over the guns in a fixed
// order (positions 4 down to 0, each from the centre line outwards).

#include <cmath>
#include <cstdint>

#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"

namespace PLANES {

namespace {

constexpr int kListSize = 32;
// Tanks and rockets share the rack word (word 0), bombs and torpedoes the bay word (word 1);
// within a word the masks don't overlap.
constexpr std::uint32_t kTankBits = 0x00000fff;
constexpr std::uint32_t kRocketBits = 0x07fff000;
constexpr std::uint32_t kBombBits = 0x0fffffff;
constexpr std::uint32_t kTorpedoBits = 0x60000000;

// The whole rounds of round mass m nearest to the mass: (mass + m / 2) / m
// truncated (rounding that sum again would count half a round twice).
int RoundsOf(float mass, float m) {
    // The mass m must be above zero, which the callers test first. A mass of 0.5 at 0.3 a round
    // gives 2 rounds, slightly more than asked for.
    return static_cast<int>((mass + m * 0.5f) / m);
}

int PositionOf(const PLN_GUN& gun) {
    return static_cast<int>(gun.gunWord);
}

// The loop of the collections: from L = -1, the next gun of the same key
// not taken yet, else the one of the smallest key beyond L (below 1000).
template <class EACH, class KEY>
void CollectByKey(PLN_GUN** list, int& count, int candidates, EACH each, KEY key) {
    // Appends in rising key order without sorting, one pass over the guns for each place. Guns A,
    // B and C with keys 1.5, 0.5 and 0.5 come out as B, C, A. Keys must lie above -1 and below
    // 1000.
    if (count >= kListSize)
        return;
    const int first = count;
    float last = -1.0f;
    for (int round = 0; round < candidates; ++round) {
        PLN_GUN* taken = nullptr;
        float nearest = 1000.0f;
        each([&](PLN_GUN& gun) {
            const float d = key(gun);
            // A gun that ties with the last one taken settles the pass; without this a later tie
            // would replace it and upset the visiting order.
            if (taken != nullptr && key(*taken) == last)
                return;
            if (d == last) {
                // Only guns added by this call are searched, from first on; earlier entries belong
                // to other calls.
                for (int i = first; i < count; ++i)
                    if (list[i] == &gun)
                        return;
                taken = &gun;
                nearest = d;
            } else if (d > last && d < nearest) {
                taken = &gun;
                nearest = d;
            }
        });
        if (taken == nullptr)
            return;
        list[count++] = taken;
        if (count >= kListSize)
            return;
        last = nearest;
    }
}

float LateralDistance(const PLN_GUN& gun) {
    return std::fabs(gun.position.x);
}

// The gunners' guns: those of trigger group 0 in the element tree.
template <class FN>
void EachGunnerGun(PLN_ELEM& element, FN&& fn) {
    // Goes depth first, a gun before its own children, and passes over empty child slots.
    for (int c = 0; c < element.childCount; ++c) {
        PLN_ELEM* child = element.children[c];
        if (child == nullptr)
            continue;
        if (child->type == kElemGun && static_cast<PLN_GUN*>(child)->triggerGroup == 0)
            fn(*static_cast<PLN_GUN*>(child));
        EachGunnerGun(*child, fn);
    }
}

}  // namespace

// The temporary words of a re-mount in place of the requested ones; the
// fuel and its tank contents come back as they were.
void PLANE::Remount(const std::uint32_t words[3][2], bool dropTanks) {
    // The racks are cleared and rebuilt while chosenLoad holds the temporary words. The request
    // must return afterwards, since the refit and removal methods decide by it.
    std::uint32_t requested[3][2];
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) {
            requested[g][w] = chosenLoad[g][w];
            chosenLoad[g][w] = words[g][w];
        }
    const float keptFuel = fuel;
    float keptContents[4];
    for (int i = 0; i < 4; ++i) keptContents[i] = fuelGroupContent[i];
    ClearRacks();
    BuildRacks();
    fuel = keptFuel;
    for (int i = 0; i < 4; ++i) fuelGroupContent[i] = keptContents[i];
    fuelInTanks = fuelGroupContent[0] + fuelGroupContent[1] + fuelGroupContent[2] + fuelGroupContent[3];
    // Only a change of drop tanks recomputes totalFuel here, as the tank groups plus the three
    // drop tanks.
    if (dropTanks)
        totalFuel = fuelInTanks + dropTankFuel[0] + dropTankFuel[1] + dropTankFuel[2];
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) chosenLoad[g][w] = requested[g][w];
}

// Looks at the request, not at what hangs on the plane, so it still holds after RemoveDropTanks.
bool PLANE::DropTanksRequested() const {
    for (int g = 0; g < 3; ++g)
        if ((chosenLoad[g][0] & kTankBits) != 0)
            return true;
    return false;
}

bool PLANE::OrdnanceRequested() const {
    for (int g = 0; g < 3; ++g)
        if ((chosenLoad[g][0] & kRocketBits) != 0 || (chosenLoad[g][1] & (kBombBits | kTorpedoBits)) != 0)
            return true;
    return false;
}

void PLANE::RefitDropTanks() {
    if (!DropTanksRequested())
        return;
    std::uint32_t words[3][2];
    for (int g = 0; g < 3; ++g) {
        // Tank bits are added and the rest stays as carried, so spent rockets don't return: 0x1000
        // carried with 0x3003 requested gives 0x1003.
        words[g][0] = carriedLoad[g][0] | (chosenLoad[g][0] & kTankBits);
        words[g][1] = carriedLoad[g][1];
    }
    Remount(words, true);
}

// False means no tanks were requested and nothing was touched. The request survives the removal,
// so RefitDropTanks can put them back later.
bool PLANE::RemoveDropTanks() {
    if (!DropTanksRequested())
        return false;
    std::uint32_t words[3][2];
    for (int g = 0; g < 3; ++g) {
        words[g][0] = carriedLoad[g][0] & ~kTankBits;
        words[g][1] = carriedLoad[g][1];
    }
    Remount(words, true);
    return true;
}

void PLANE::RearmOrdnance() {
    if (!OrdnanceRequested())
        return;
    std::uint32_t words[3][2];
    for (int g = 0; g < 3; ++g) {
        // Unlike the tanks' refit this replaces the bits: a rocket bit carried but not requested
        // is dropped.
        words[g][0] = (chosenLoad[g][0] & kRocketBits) | (carriedLoad[g][0] & ~kRocketBits);
        // The first mask is the bomb and torpedo bits together; the second is its complement, bits
        // 28 and 31, which stay as carried.
        words[g][1] = (chosenLoad[g][1] & 0x6fffffffu) | (carriedLoad[g][1] & 0x90000000u);
    }
    Remount(words, false);
}

bool PLANE::RemoveOrdnance() {
    if (!OrdnanceRequested())
        return false;
    std::uint32_t words[3][2];
    for (int g = 0; g < 3; ++g) {
        words[g][0] = carriedLoad[g][0] & ~kRocketBits;
        // Clears the bomb and torpedo bits and keeps bits 28 and 31, matching RearmOrdnance.
        words[g][1] = carriedLoad[g][1] & 0x90000000u;
    }
    Remount(words, false);
    return true;
}

void PLANE::SetFuel(float amount) {
    // The rack bookkeeping that follows the fuel outlives the spread.
    const float keptLoad = fuelAndLoadB, keptInverse = fuelCapacityInv;
    fuel = amount;
    UpdateMassAndFuel();
    fuelAndLoadB = keptLoad;
    fuelCapacityInv = keptInverse;
}

void PLANE::AddFuel(float amount) {
    // Counts from fuelInTanks, the sum of the four tank groups, so fuel in drop tanks isn't added
    // in.
    SetFuel(amount + fuelInTanks);
}

void PLANE::CollectFixedGuns(PLN_GUN** list, int& count, int position) {
    GUN_MANAGER& guns = Guns();
    // Guns at x of 1.2 and -1.2 have equal keys and so follow each other, which fills a
    // symmetrical pair together.
    CollectByKey(
        list, count, guns.FixedCount(),
        [&](auto&& visit) {
            for (int i = 0; i < guns.FixedCount(); ++i)
                if (PositionOf(guns.FixedGun(i)) == position)
                    visit(guns.FixedGun(i));
        },
        LateralDistance);
}

void PLANE::CollectGunnerGuns(PLN_GUN** list, int& count, int position) {
    int candidates = 0;
    // Counts the gunners' guns of all positions, an upper limit for the passes; CollectByKey stops
    // sooner when a pass finds nothing.
    EachGunnerGun(*this, [&](PLN_GUN&) { ++candidates; });
    // The skill of the gun's gunner position, highest first (at most 100).
    const auto skillRank = [this](const PLN_GUN& gun) {
        // Skill 80 ranks 20 and comes before skill 30 at 70. A gun with no gunner position ranks
        // 100, level with skill 0.
        if (gunners_ != nullptr)
            for (int i = 0; i < gunners_->Count(); ++i)
                if (&gunners_->Gun(i).Element() == &gun)
                    return 100.0f - static_cast<float>(gunners_->Gun(i).Position().skill);
        return 100.0f;
    };
    CollectByKey(
        list, count, candidates,
        [&](auto&& visit) {
            EachGunnerGun(*this, [&](PLN_GUN& gun) {
                if (PositionOf(gun) == position)
                    visit(gun);
            });
        },
        skillRank);
}

// The weapon list in the loading order; null-terminated when short.
static int BuildLoadingOrder(PLANE& plane, PLN_GUN** list, int order) {
    // An order of zero or less puts the fixed guns first, a positive one the gunners' guns. This
    // decides who goes short when the mass runs out.
    int count = 0;
    const GUN_MANAGER& guns = plane.Guns();
    const auto fixed = [&] {
        if (guns.FixedCount() > 0)
            for (int p = GUN_MANAGER::kPositions - 1; p >= 0; --p)
                if (guns.PositionPresent(p))
                    plane.CollectFixedGuns(list, count, p);
    };
    const auto gunners = [&] {
        for (int p = GUN_MANAGER::kPositions - 1; p >= 0; --p) plane.CollectGunnerGuns(list, count, p);
    };
    if (order <= 0) {
        fixed();
        gunners();
    } else {
        gunners();
        fixed();
    }
    // The empty tail lets the loading loops stop at the first null.
    for (int i = count; i < kListSize; ++i) list[i] = nullptr;
    return count;
}

// Rounds loaded into a gun counted into the masses and counters.
static void CountLoaded(PLN_GUN_TOTALS& totals, const PLN_GUN& gun, int rounds) {
    // Only adds, so a caller that loads from nothing must zero the totals first. Positions above 1
    // count as cannon, the others as machine guns.
    const float mass = static_cast<float>(rounds) * gun.cartridgeMass;
    totals.ammoMass += mass;
    if (gun.triggerGroup != 0) {
        totals.groupAmmoMass += mass;
        // Trigger group 1 goes to index 0 and any other nonzero group to index 1; group 0, the
        // gunners' guns, is left out.
        totals.groupRounds[gun.triggerGroup == 1 ? 0 : 1] += rounds;
    }
    (PositionOf(gun) > 1 ? totals.cannonRounds : totals.machineGunRounds) += rounds;
}

// The mass is a total: the listed guns are emptied and refilled in order until it is used up. With
// 10 to load and guns of 100 rounds at 0.06 each, the first takes 100, the second 67 and the third
// none.
void PLANE::SetAmmunition(float mass, int order) {
    if (mass < 0.0f)
        return;
    if (mass > guns.fullAmmoMass)
        mass = guns.fullAmmoMass;
    PLN_GUN* list[kListSize];
    BuildLoadingOrder(*this, list, order);
    guns.ammoMass = guns.groupAmmoMass = 0.0f;
    guns.machineGunRounds = guns.cannonRounds = guns.groupRounds[0] = guns.groupRounds[1] = 0;
    for (PLN_GUN* gun : list) {
        if (gun == nullptr)
            break;
        if (gun->fullAmmo < 0)
            continue;
        // Emptied before the mass is tested, so a gun the mass doesn't reach ends empty instead of
        // keeping its old rounds.
        gun->SetAmmo(0);
        const float m = gun->cartridgeMass;
        if (!(guns.ammoMass < mass && m > 0.0f))
            continue;
        int n = gun->fullAmmo;
        if (static_cast<float>(gun->fullAmmo) * m > mass - guns.ammoMass)
            n = RoundsOf(mass - guns.ammoMass, m);
        // The count SetAmmo returns is the one booked, not the one asked for.
        n = gun->SetAmmo(n);
        if (n > 0)
            CountLoaded(guns, *gun, n);
    }
    startAmmoMass_ = guns.ammoMass;
    startFixedFullMass_ = guns.groupFullAmmoMass;
}

void PLANE::AddAmmunition(float mass, int order) {
    // Once the guns with a trigger group are full, nothing more is loaded, even if gunners' guns
    // have room. When those guns hold 0.1 or less in all, that test is passed over.
    if (!(mass > 0.0f) || !(guns.ammoMass < guns.fullAmmoMass) ||
        (!(guns.groupAmmoMass < guns.groupFullAmmoMass) && guns.groupFullAmmoMass > 0.1f))
        return;
    if (guns.ammoMass + mass > guns.fullAmmoMass)
        mass = guns.fullAmmoMass - guns.ammoMass;
    PLN_GUN* list[kListSize];
    BuildLoadingOrder(*this, list, order);
    for (PLN_GUN* gun : list) {
        if (gun == nullptr || !(mass > 0.0f))
            break;
        const float m = gun->cartridgeMass;
        if (gun->fullAmmo < 0 || gun->ammo >= gun->fullAmmo || !(m > 0.0f))
            continue;
        const int missing = gun->fullAmmo - gun->ammo;
        int rounds = gun->fullAmmo, added = missing;
        // With 0.65 left, 0.06 a round and 80 of 100 rounds aboard, the gun gets 11 more and
        // stands at 91.
        if (mass < m * static_cast<float>(missing)) {
            const int u = RoundsOf(mass, m);
            if (gun->ammo + u <= gun->fullAmmo) {
                rounds = gun->ammo + u;
                added = u;
            }
        }
        gun->SetAmmo(rounds);
        if (added > 0)
            CountLoaded(guns, *gun, added);
        mass -= static_cast<float>(added) * m;
        // A remainder below one round of this gun, or one made negative by rounding up, counts as
        // used up and ends the loop.
        if (mass < m)
            mass = 0.0f;
    }
}

}  // namespace PLANES
