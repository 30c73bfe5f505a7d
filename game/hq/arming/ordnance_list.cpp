// The bombs box: cargo kinds of a transport, then every combination of
// bombs and torpedoes the mounts allow (centre, wings, both of one kind,
// wing and centre bombs of two kinds), in the mount layout (A) or the kind
// layout (B), with a heavy bomber's counts reduced by its weight option.

#include <algorithm>
#include <cmath>
#include <vector>

#include "files/game_texts.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/loadout_plane.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {

constexpr int kBombPluralText = 1656;
constexpr int kTorpedoPluralText = 1657;
constexpr int kCentreWordText = 1658;
constexpr int kWingWordText = 1659;
constexpr int kBombGroupText = 1660;
constexpr int kBombPairText = 1661;
constexpr int kTorpedoGroupText = 1662;
constexpr int kTorpedoPairText = 1663;
constexpr int kParatroopersText = 1710;
// The four full and four half texts must stay consecutive, because the list adds the cargo kind's
// offset to these two numbers.
constexpr int kFullCargoText = 1711;  // kinds 2 to 5: 1711 to 1714
constexpr int kHalfCargoText = 1715;  // kinds 6 to 9: 1715 to 1718
// The centre load limit must be above this, not equal to it. The test is on the whole limit even
// for half loads, so a limit of 150 still offers halves of 75.
constexpr float kSmallestCargo = 100.0f;

// Words come in pairs for each mount, the rack word at 2 * mount and the bomb word at 2 * mount +
// 1. Only the odd words hold ordnance, so the rack words get an empty mask.
std::array<std::uint32_t, 6> OrdnanceFields() {
    return {0, LOADOUT_BITS::kOrdnanceFields, 0, LOADOUT_BITS::kOrdnanceFields,
            0, LOADOUT_BITS::kOrdnanceFields};
}

// One mount's part of an element: bombs or a torpedo of a kind (0: none).
struct PART {
    bool torpedo = false;
    int kind = 0;
};

// The wing part describes one wing; the other carries the same, which is why masses and shown
// counts are doubled later.
struct COMBINATION {
    PART centre, wing;
};

// The combinations in the order of the layout.
std::vector<COMBINATION> Combinations(bool mountLayout) {
    // Both layouts yield the same 54 combinations, 24 with one kind and 30 with two different bomb
    // kinds; only the order of the first 24 differs. Bombs and torpedoes are never mixed in one
    // combination, and later code relies on that.
    std::vector<COMBINATION> out;
    const auto bomb = [](int k) { return PART{false, k}; };
    const auto torpedo = [](int t) { return PART{true, t}; };
    if (mountLayout) {
        for (int k = 1; k <= 6; ++k) out.push_back({bomb(k), {}});
        for (int t = 1; t <= 2; ++t) out.push_back({torpedo(t), {}});
        for (int k = 1; k <= 6; ++k) out.push_back({{}, bomb(k)});
        for (int t = 1; t <= 2; ++t) out.push_back({{}, torpedo(t)});
        for (int k = 1; k <= 6; ++k) out.push_back({bomb(k), bomb(k)});
        for (int t = 1; t <= 2; ++t) out.push_back({torpedo(t), torpedo(t)});
    } else {
        for (int k = 1; k <= 6; ++k) {
            out.push_back({bomb(k), {}});
            out.push_back({{}, bomb(k)});
            out.push_back({bomb(k), bomb(k)});
        }
        for (int t = 1; t <= 2; ++t) {
            out.push_back({torpedo(t), {}});
            out.push_back({{}, torpedo(t)});
            out.push_back({torpedo(t), torpedo(t)});
        }
    }
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i)
            if (i != j)
                out.push_back({bomb(j), bomb(i)});
    return out;
}

// The bombs a heavy bomber loads of a mount's maximum: the centre a share
// of f quarters (kinds 5 and 6 only from two up, the lighter kinds at least
// one), each wing half from f = 2 down (one stays one, but not of kinds 5
// and 6). -1: not offered.
int ReducedCentreBombs(int kind, unsigned count, bool heavy, int fraction) {
    const int c = static_cast<int>(count);
    if (!heavy || fraction >= 4)
        return c;
    // Integer division rounds down: 6 bombs at three quarters give 18 / 4 = 4, and 1 bomb at two
    // quarters would give 0 but is raised to 1. A count of 0 is raised to 1 as well, so callers
    // must deal with an empty maximum themselves.
    if (kind <= 4)
        return std::max(c * fraction / 4, 1);
    // With two or more bombs the result is at least one even at two quarters: 2 give 1, and 3 at
    // three quarters give 9 / 4 = 2.
    return c >= 2 ? c * fraction / 4 : -1;
}

int ReducedWingBombs(unsigned count, bool heavy, int fraction, bool heavyKind) {
    const int w = static_cast<int>(count);
    if (!heavy || fraction > 2)
        return w;
    // The count is for one wing and rounds down, so 3 a wing become 1 a wing, or 2 on the plane.
    // At three quarters the wings stay full and only the centre is reduced.
    if (w > 1)
        return w / 2;
    return heavyKind ? -1 : w;
}

}  // namespace

// Rebuilds the whole list in stages: the type's maxima, the working ordnance, the mass and mounts
// the other loads take, then the cargo and ordnance elements. The later stages read what the
// earlier ones leave in working_ and plane_, so their order matters.
void LOADOUT_BOXES::UpdateOrdnance(const PILOT_FILE_ENTRY* entry) {
    LOADOUT_LIST& list = MutableList(LOADOUT_BOX::kBombs);
    list.ResetToNone();
    const int planeClass = plane_.PlaneClass();
    const bool heavy = IsHeavy(type_, planeClass);
    // The fraction counts quarters of the full load: option 0 gives 2, a half, and option 2 gives
    // 4, everything. A type that isn't heavy is always at 4.
    const int fraction = heavy ? WeightOption(entry != nullptr ? entry->value : working_.value) + 2 : 4;
    const LOADOUT_CHOICE maxima = TypeMaxima(type_);

    // The type's maxima within the rules and dates; index 0 unused.
    unsigned wingBombs[7] = {}, centreBombs[7] = {};
    bool wingTorpedo[3] = {}, centreTorpedo[3] = {};
    ORDNANCE_DATE bombDate[7] = {}, torpedoDate[3] = {};
    STORE_FACTS bomb[7], torpedo[3];
    const bool bombsAllowed = rules_.BombsAllowed(planeClass);
    bool anyBombs = false, anyTorpedoes = false;
    for (int k = 1; k <= 6; ++k) {
        bombDate[k] = OrdnanceDate(rules_, STORE_KIND::kBomb, k, type_.bombCountry);
        bomb[k] = FindStoreFacts(STORE_KIND::kBomb, k, type_.bombCountry);
        // A kind that is forbidden or never dated keeps zero counts, and every combination with it
        // drops out below. A kind that is only closed now keeps its counts and is listed, but
        // cannot be selected. The left wing's maximum stands for both wings.
        if (bombsAllowed && bombDate[k] != ORDNANCE_DATE::kNever) {
            wingBombs[k] = LOADOUT_CHOICE::BombCount(maxima.Bombs(kLeftWing), k);
            centreBombs[k] = LOADOUT_CHOICE::BombCount(maxima.Bombs(kCentre), k);
        }
        anyBombs = anyBombs || wingBombs[k] != 0 || centreBombs[k] != 0;
    }
    for (int t = 1; t <= 2; ++t) {
        torpedoDate[t] = OrdnanceDate(rules_, STORE_KIND::kTorpedo, t, type_.torpedoCountry);
        torpedo[t] = FindStoreFacts(STORE_KIND::kTorpedo, t, type_.torpedoCountry);
        if (rules_.TorpedoesAllowed() && torpedoDate[t] != ORDNANCE_DATE::kNever) {
            wingTorpedo[t] = (maxima.Bombs(kLeftWing) & LOADOUT_CHOICE::TorpedoBit(t)) != 0;
            centreTorpedo[t] = (maxima.Bombs(kCentre) & LOADOUT_CHOICE::TorpedoBit(t)) != 0;
        }
        anyTorpedoes = anyTorpedoes || wingTorpedo[t] || centreTorpedo[t];
    }

    // The working ordnance: the entry's, or the plane's; what the type
    // cannot carry leaves both.
    LOADOUT_CHOICE chosen = plane_.Chosen();
    // Fields of a whole store group that the type cannot carry under the present rules. A group is
    // kept if even one of its kinds remains on one mount.
    std::uint32_t lost = 0;
    if (!anyBombs)
        lost |= LOADOUT_BITS::kBombFields;
    if (!anyTorpedoes)
        lost |= LOADOUT_BITS::kTorpedoes;
    for (int mount = 0; mount < 3; ++mount) {
        std::uint32_t& bombs = working_.loadout[static_cast<std::size_t>(2 * mount + 1)];
        const std::uint32_t from =
            entry != nullptr ? entry->loadout[static_cast<std::size_t>(2 * mount + 1)] : chosen.Bombs(mount);
        // Only the ordnance fields are replaced; the other bits of the working word stay as they
        // were. Bits in the lost mask are dropped from the source, so an old entry cannot bring
        // back a group that is no longer allowed.
        bombs = (bombs & ~LOADOUT_BITS::kOrdnanceFields) | (from & LOADOUT_BITS::kOrdnanceFields & ~lost);
        chosen.Bombs(mount) &= ~lost;
    }
    plane_.SetChosen(chosen);

    // The other loads: the plane's stores without its bombs and torpedoes.
    const LOADOUT_MASSES m = plane_.Masses();
    // The mass of the bombs and torpedoes in one mount's word: two bombs of 250 and a torpedo of
    // 800 add up to 1300.
    const auto ordnanceMass = [&](std::uint32_t word) {
        float total = 0.0f;
        for (int k = 1; k <= 6; ++k)
            total += bomb[k].mass * static_cast<float>(LOADOUT_CHOICE::BombCount(word, k));
        for (int t = 1; t <= 2; ++t)
            if ((word & LOADOUT_CHOICE::TorpedoBit(t)) != 0)
                total += torpedo[t].mass;
        return total;
    };
    float stores[3];
    // The clamp at zero keeps a mount whose recorded stores weigh less than its ordnance word from
    // counting as a negative load, which would make room for more than the limits allow.
    stores[kLeftWing] = std::max(0.0f, m.stores[kLeftWing] - ordnanceMass(chosen.Bombs(kLeftWing)));
    stores[kRightWing] = std::max(0.0f, m.stores[kRightWing] - ordnanceMass(chosen.Bombs(kLeftWing)));
    stores[kCentre] = std::max(0.0f, m.stores[kCentre] - ordnanceMass(chosen.Bombs(kCentre)));
    const float totalOther =
        stores[0] + stores[1] + stores[2] + m.tankFuel[0] + m.tankFuel[1] + m.tankFuel[2];
    // Each mount is later tested against its own limit with these, while the total above, with
    // both wings and every tank, goes against the budget.
    const float wingOther = stores[kLeftWing] + m.tankFuel[kLeftWing];
    const float centreOther = stores[kCentre] + m.tankFuel[kCentre];
    const float budget = StoresBudget(type_, m);

    // What the other boxes hold that blocks a part.
    const std::uint32_t leftRack = working_.loadout[2 * kLeftWing];
    const std::uint32_t centreRack = working_.loadout[2 * kCentre];
    // Drop tanks block bombs only on types that hang both from the same mounts; elsewhere only
    // their fuel mass counts.
    const bool wingTank = type_.tanksOnBombMounts && LOADOUT_CHOICE::Tank(leftRack) != 0;
    const bool centreTank = type_.tanksOnBombMounts && LOADOUT_CHOICE::Tank(centreRack) != 0;
    // A wing tank stops a wing torpedo only where the two hang at nearly the same arm. Arms of 2.5
    // and 2.7 differ by 0.2 and clash, while 2.5 and 3.0 do not.
    const bool wingTankBlocksTorpedo =
        wingTank && std::fabs(type_.EffectiveTorpedoArm() - type_.wingBombArm) <= 0.25f;
    const bool centreRockets = LOADOUT_CHOICE::HoldsRockets(centreRack);
    const bool wingRockets = LOADOUT_CHOICE::HoldsRockets(leftRack);
    const bool wingRocketsBlockBombs = wingRockets && WingRocketsBlockBombs(type_);
    const bool wingRocketsBlockTorpedoes = wingRockets && WingRocketsBlockTorpedoes(type_);

    // Reduced to the ordnance bits because they are compared for equality with the words built for
    // each combination; another bit left in would keep the current load from being found in the
    // list.
    const std::uint32_t workingLeft = working_.loadout[2 * kLeftWing + 1] & LOADOUT_BITS::kOrdnance;
    const std::uint32_t workingCentre = working_.loadout[2 * kCentre + 1] & LOADOUT_BITS::kOrdnance;

    // Cargo.
    if ((planeClass == 5 || rules_.CargoForEveryClass()) && type_.twiceParatroopers != 0) {
        const auto addCargo = [&](int kind, int text, CORE::STRING shown) {
            list.Add(ORDNANCE_CHOICE_CODE::Cargo(kind).Pack(), text, std::move(shown), true);
            // The element was just added, so the last index is its own. The working setting holds
            // the cargo kind, and 0 means ordnance or nothing.
            if (working_.setting == kind)
                list.selected = static_cast<int>(list.elements.size()) - 1;
        };
        addCargo(1, kParatroopersText, GAME::FillGameText(kParatroopersText, {type_.twiceParatroopers / 2}));
        const float full = type_.centreLoadLimit;
        // Full loads must also fit the budget, half loads need only the size test. With a limit of
        // 2000 and a budget of 1500, kinds 2 to 5 are left out and kinds 6 to 9 are listed with
        // 1000.
        if (full > kSmallestCargo && full <= budget)
            for (int kind = 2; kind <= 5; ++kind)
                addCargo(kind, kFullCargoText + kind - 2,
                         GAME::FillGameText(kFullCargoText + kind - 2,
                                            {WeightForEntryText(full), WeightUnitText()}));
        if (full > kSmallestCargo)
            for (int kind = 6; kind <= 9; ++kind)
                addCargo(kind, kHalfCargoText + kind - 6,
                         GAME::FillGameText(kHalfCargoText + kind - 6,
                                            {WeightForEntryText(0.5f * full), WeightUnitText()}));
    }

    // Ordnance.
    const std::uint32_t centreMax = maxima.Bombs(kCentre);
    const std::uint32_t leftMax = maxima.Bombs(kLeftWing);
    const bool special = CentreSpecial(type_);
    // The mount layout needs a centre that takes ordnance, no special flag, and either the centre
    // word's top bit or wings that take ordnance too. Otherwise the list is grouped by kind and
    // the texts name no mount.
    const bool mountLayout =
        (LOADOUT_CHOICE::HoldsBombs(centreMax) || LOADOUT_CHOICE::HoldsTorpedo(centreMax)) && !special &&
        ((centreMax & LOADOUT_BITS::kTop) != 0 || LOADOUT_CHOICE::HoldsBombs(leftMax) ||
         LOADOUT_CHOICE::HoldsTorpedo(leftMax));
    const bool torpedoCentreAsWing = special || (centreMax & LOADOUT_BITS::kTop) != 0;
    const char* bombPlural = GAME::GameText(kBombPluralText);
    const char* torpedoPlural = GAME::GameText(kTorpedoPluralText);
    const char* centreWord = mountLayout ? GAME::GameText(kCentreWordText) : "";
    const char* wingWord = mountLayout ? GAME::GameText(kWingWordText) : "";

    for (const COMBINATION& e : Combinations(mountLayout)) {
        const bool torpedoes = e.centre.torpedo || e.wing.torpedo;
        // The full counts of the type (a torpedo counts one).
        const unsigned c = e.centre.kind == 0 ? 0
                           : e.centre.torpedo ? (centreTorpedo[e.centre.kind] ? 1u : 0u)
                                              : centreBombs[e.centre.kind];
        const unsigned w = e.wing.kind == 0 ? 0
                           : e.wing.torpedo ? (wingTorpedo[e.wing.kind] ? 1u : 0u)
                                            : wingBombs[e.wing.kind];
        // An empty part passes, but a part the type cannot carry rejects the combination. This
        // must come before the reduction, which would turn a centre count of 0 into 1 for kinds 1
        // to 4.
        if ((e.centre.kind != 0 && c == 0) || (e.wing.kind != 0 && w == 0))
            continue;
        const bool heavyKind =
            (e.centre.kind >= 5 && !e.centre.torpedo) || (e.wing.kind >= 5 && !e.wing.torpedo);
        const int shownC = e.centre.kind == 0 ? 0
                           : e.centre.torpedo ? 1
                                              : ReducedCentreBombs(e.centre.kind, c, heavy, fraction);
        const int shownW = e.wing.kind == 0 ? 0
                           : e.wing.torpedo ? 1
                                            : ReducedWingBombs(w, heavy, fraction, heavyKind);
        if (shownC < 0 || shownW < 0)
            continue;
        // An empty part refers to the unused record at index 0, which is valid to refer to; its
        // mass is never used, since the kind is tested first.
        const STORE_FACTS& cf = e.centre.torpedo ? torpedo[e.centre.kind] : bomb[e.centre.kind];
        const STORE_FACTS& wf = e.wing.torpedo ? torpedo[e.wing.kind] : bomb[e.wing.kind];
        const float centreMass = e.centre.kind == 0 ? 0.0f : static_cast<float>(shownC) * cf.mass;
        const float wingMass = e.wing.kind == 0 ? 0.0f : static_cast<float>(shownW) * wf.mass;
        if (e.centre.kind != 0) {
            // A load exactly at the limit is accepted. Tanks and rockets on the centre block bombs
            // and torpedoes alike, unlike on the wings, where the two are judged separately.
            if (centreMass + centreOther > type_.centreLoadLimit || centreTank || centreRockets)
                continue;
        }
        if (e.wing.kind != 0) {
            const bool blocked = e.wing.torpedo ? wingTankBlocksTorpedo || wingRocketsBlockTorpedoes
                                                : wingTank || wingRocketsBlockBombs;
            if (wingMass + wingOther > type_.wingLoadLimit || blocked)
                continue;
        }
        // Both wings count here: a centre load of 500, wings of 250 each and 300 of other loads
        // need a budget of at least 1300.
        if (centreMass + 2.0f * wingMass + totalOther > budget)
            continue;

        // Torpedoes are never reduced, so their code carries the full four quarters whatever the
        // weight option is.
        const int f = torpedoes ? 4 : fraction;
        const ORDNANCE_CHOICE_CODE code = ORDNANCE_CHOICE_CODE::Ordnance(
            e.wing.torpedo ? e.wing.kind : 0, e.centre.torpedo ? e.centre.kind : 0,
            e.wing.torpedo ? 0 : e.wing.kind, e.centre.torpedo ? 0 : e.centre.kind, f);
        const int wingCount = 2 * shownW;
        const char* plural = torpedoes ? torpedoPlural : bombPlural;
        const int groupText = torpedoes ? kTorpedoGroupText : kBombGroupText;
        int text = 0;
        CORE::STRING shown;
        const bool pair = e.centre.kind != 0 && e.wing.kind != 0;
        // Comparing the kind numbers is enough, since both parts are bombs or both are torpedoes.
        const bool sameKind = pair && e.centre.kind == e.wing.kind;
        if (!pair) {
            const PART& part = e.centre.kind != 0 ? e.centre : e.wing;
            const STORE_FACTS& facts = e.centre.kind != 0 ? cf : wf;
            const int count = e.centre.kind != 0 ? shownC : wingCount;
            const char* location = "";
            if (mountLayout)
                location = GAME::GameText(e.wing.kind != 0 || (part.torpedo && torpedoCentreAsWing)
                                              ? kWingWordText
                                              : kCentreWordText);
            text = groupText;
            shown = GAME::FillGameText(text, {count, WeightForEntryText(facts.mass), WeightUnitText(),
                                              facts.name, count > 1 ? plural : "", location});
        } else if (sameKind && !mountLayout) {
            // In the kind layout the mounts are summed into one number: 1 in the centre and 2
            // under each wing are shown as 5.
            const int count = shownC + wingCount;
            text = groupText;
            shown = GAME::FillGameText(text, {count, WeightForEntryText(cf.mass), WeightUnitText(), cf.name,
                                              count > 1 ? plural : "", ""});
        } else {
            text = torpedoes ? kTorpedoPairText : kBombPairText;
            shown = GAME::FillGameText(
                text, {shownC, WeightForEntryText(cf.mass), WeightUnitText(), centreWord, wingCount,
                       WeightForEntryText(wf.mass), WeightUnitText(), wingWord});
        }
        const auto dateOf = [&](const PART& p) {
            // An empty part counts as open, so it never holds back the other one.
            return p.kind == 0 ? ORDNANCE_DATE::kOpen : p.torpedo ? torpedoDate[p.kind] : bombDate[p.kind];
        };
        const bool selectable =
            dateOf(e.centre) != ORDNANCE_DATE::kClosed && dateOf(e.wing) != ORDNANCE_DATE::kClosed;
        list.Add(code.Pack(), text, std::move(shown), selectable);

        // Builds the word a mount would hold if this combination were loaded, with the reduced
        // count. A heavy plane that still holds 4 bombs a wing does not match an element showing 2
        // a wing, so nothing is selected for it here.
        const auto word = [](const PART& p, int count) {
            if (p.kind == 0)
                return 0u;
            return p.torpedo ? LOADOUT_CHOICE::TorpedoBit(p.kind)
                             : LOADOUT_CHOICE::WithBombCount(0, p.kind, static_cast<unsigned>(count));
        };
        if (selectable && working_.setting == 0 && workingCentre == word(e.centre, shownC) &&
            workingLeft == word(e.wing, shownW))
            list.selected = static_cast<int>(list.elements.size()) - 1;
    }
    list.EnableWhenOffering();
    Changed(LOADOUT_BOX::kBombs);
    Reselect(LOADOUT_BOX::kBombs);
}

// Turns a list code back into a load on the plane, then copies the plane's words into the working
// entry. The code carries kinds and the fraction but no counts, so these are worked out again from
// the type's maxima with the reductions used for the list.
void LOADOUT_BOXES::SelectOrdnance(std::uint32_t value) {
    const ORDNANCE_CHOICE_CODE code = ORDNANCE_CHOICE_CODE::Unpack(value);
    BeginChoice(OrdnanceFields());
    // The old cargo is taken off while its own kind is still set; the new kind's cargo goes on
    // only after ApplyLoadout below.
    plane_.UnloadCargo();
    working_.setting = code.cargoKind;
    plane_.SetCargoKind(code.cargoKind);

    const bool heavy = IsHeavy(type_, plane_.PlaneClass());
    // Keeps the quarters within 2 to 4, the range the two reductions are meant for, whatever the
    // unpacked code holds.
    const int fraction = std::clamp(code.fraction, 2, 4);
    const LOADOUT_CHOICE maxima = TypeMaxima(type_);
    LOADOUT_CHOICE words = plane_.Chosen();
    for (int mount = 0; mount < 3; ++mount) {
        const bool wing = mount != kCentre;
        const int torpedoKind = wing ? code.wingTorpedo : code.centreTorpedo;
        const int bombKind = wing ? code.wingBomb : code.centreBomb;
        const std::uint32_t max = maxima.Bombs(mount);
        // Masked with the maximum, so a mount that cannot take this torpedo gets nothing even if
        // the code names it.
        if (torpedoKind == 1 || torpedoKind == 2)
            words.Bombs(mount) |= max & LOADOUT_CHOICE::TorpedoBit(torpedoKind);
        if (bombKind >= 1 && bombKind <= 6) {
            const unsigned count = LOADOUT_CHOICE::BombCount(max, bombKind);
            int loaded = wing ? ReducedWingBombs(count, heavy, fraction, false)
                              : ReducedCentreBombs(bombKind, count, heavy, fraction);
            // Needed because the centre reduction gives at least 1 for the lighter kinds. For a
            // heavy type at two quarters, maxima of 6 in the centre and 4 a wing of kind 3 load 3
            // and 2 a wing.
            if (count == 0)
                loaded = 0;
            // The lower bound turns the -1 of a load that is not offered into an empty mount; cast
            // to unsigned, it would become a huge count.
            words.Bombs(mount) = LOADOUT_CHOICE::WithBombCount(words.Bombs(mount), bombKind,
                                                               static_cast<unsigned>(std::max(loaded, 0)));
        }
    }
    plane_.SetChosen(words);
    plane_.ApplyLoadout();
    plane_.LoadCargo();
    const std::array<std::uint32_t, 6> loaded = {0, LOADOUT_BITS::kOrdnance, 0, LOADOUT_BITS::kOrdnance,
                                                 0, LOADOUT_BITS::kOrdnance};
    // Read back from the plane after loading, so the working entry follows what the plane holds
    // and not what was asked for.
    SetWorkingFields(plane_.Chosen(), loaded);
    // Ordnance takes up mass and mounts that rockets and tanks also need, so those two lists are
    // out of date after each choice.
    RebuildSisters(LOADOUT_BOX::kBombs, LOADOUT_BOX::kRockets, LOADOUT_BOX::kTanks);
}

void LOADOUT_BOXES::StoreOrdnance(PILOT_FILE_ENTRY& entry) {
    for (int mount = 0; mount < 3; ++mount) {
        // A reference, so forbidden stores are removed from the working entry itself as well as
        // from what is stored.
        std::uint32_t& bombs = working_.loadout[static_cast<std::size_t>(2 * mount + 1)];
        if (!rules_.BombsAllowed(plane_.PlaneClass()))
            bombs &= ~LOADOUT_BITS::kBombFields;
        if (!rules_.TorpedoesAllowed())
            bombs &= ~LOADOUT_BITS::kTorpedoes;
        std::uint32_t& stored = entry.loadout[static_cast<std::size_t>(2 * mount + 1)];
        // The entry keeps its own delay fuse and top bits; the rest of its word is replaced by the
        // working ordnance.
        stored =
            (stored & (LOADOUT_BITS::kDelayFuse | LOADOUT_BITS::kTop)) | (bombs & LOADOUT_BITS::kOrdnance);
    }
}

}  // namespace HQ
