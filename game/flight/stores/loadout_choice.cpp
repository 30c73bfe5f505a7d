// The automatic loadout choice: a whole loadout of one kind fitted into the
// type's payload budget and the stations' capacities, written into the
// chosen load words (the racks are built from them by the plane).

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"

namespace {

// Fits a whole loadout of one kind into a plane's weight limits and records it as two chosen words
// per station. ChooseLoadout makes passes over one LOADOUT_CHOICE: a pass resets the chosen words,
// settles the kind, mounts drop tanks, places ordnance in the payload and capacity that remain,
// then accepts the result or drops some flags and starts over. Tanks go first because they draw on
// the same budget as the ordnance. Stations 0 and 2 are filled as a mirrored pair from station 0's
// data, while station 1 stands alone.
constexpr int kPayloadCapacity = 0x210;
constexpr int kFuelCapacity = 0x214;
constexpr int kStationCapacity = 0x21C;
// A station has two words of four bytes, so station 1 starts at 0x258 + 8 = 0x260. Word 0 carries
// the external flag, tank fuel and rockets, word 1 the bombs and torpedoes.
constexpr int kStationLoad = 0x258;
constexpr int kBombCountry = 0x270;
constexpr int kRocketCountry = 0x271;
constexpr int kTorpedoCountry = 0x273;
constexpr int kParatroopers = 0x275;
constexpr int kBombsExcludeDropTank = 0x33F;
constexpr int kRocketsExcludeStores = 0x36B;
constexpr float kDelayFuseSeconds = 5.0f;

enum class SORT { kRocket, kBomb, kTorpedo };

}  // namespace

using namespace RACK_LOAD;

// One choice's working state: the budget and capacities left, the masses
// charged and the flags as the passes leave them.
struct PLN_PHYS::LOADOUT_CHOICE {
    PLN_PHYS& model;
    // 0 leaves the choice to ClassRule, 1 means rockets, 2 to 4 bombs in different orders of
    // preference, 5 torpedoes, 6 to 8 cargo loads, and -1 accepts drop tanks alone.
    int kind;
    bool fullFuel, externalFirst, withDelayFuse;
    // p is the payload still free for the whole plane, c what a station can still take. Both fall
    // as stores are placed, while the two sums rise.
    float p = 0.0f, c[3] = {}, ordnance = 0.0f, tanks = 0.0f;
    // True only in the first half of PlacePasses, where Place may hang a single torpedo of kind 2
    // on station 0.
    bool firstPass = false;

    std::uint32_t Type(int station, int word) const {
        return model.data->Uint32(kStationLoad + 8 * station + 4 * word);
    }
    float Capacity(int station) const { return model.data->Float(kStationCapacity + 4 * station); }
    bool External(int station) const { return (Type(station, 0) & kExternal) != 0; }
    bool HasRockets(int station) const {
        return Capacity(station) != 0.0f && (Type(station, 0) & kRockets) != 0;
    }
    bool HasBomb(int station, int k) const {
        return Capacity(station) != 0.0f && BombCount(Type(station, 1), k) != 0;
    }
    bool AnyTorpedo() const {
        for (int s = 0; s < 3; ++s)
            if ((Type(s, 1) & (kTorpedo1 | kTorpedo2)) != 0)
                return true;
        return false;
    }

    void ClassRule();
    void MountDropTanks();
    void Replace();
    void PlaceOrdnance();
    void PlaceRockets();
    void PlacePasses(SORT sort, const int* kinds, int kindCount);
    bool PlaceSequence(int station, SORT sort, const int* kinds, int kindCount);
    bool Place(int station, SORT sort, int k);
    void Write(int station, SORT sort, int k, unsigned n);
};

// Runs only while kind is 0. A hit through decide also replaces externalFirst with the nature of
// the station found, and the non-zero kind then holds for later passes. Without a match kind stays
// 0.
void PLN_PHYS::LOADOUT_CHOICE::ClassRule() {
    const int cls = model.planeClass;
    auto decide = [this](int newKind, int station) {
        kind = newKind;
        externalFirst = External(station);
    };
    auto rockets = [&]() {
        for (int s : {0, 1})
            if (HasRockets(s))
                return decide(1, s), true;
        return false;
    };
    // withDelayFuse doubles as the permission for torpedoes. No single station is picked here, so
    // externalFirst keeps its value.
    auto torpedoes = [&]() {
        if (withDelayFuse && AnyTorpedo())
            return kind = 5, true;
        return false;
    };
    // Kind 4 can be reached in two ways: early, for bomb 4 with a delay fuse, or as the last
    // resort for bombs 4 and 5, which fuelMatters bars while full fuel is wanted.
    auto bomberKinds = [&](const int(&order)[2], bool fuelMatters) {
        for (int s : order) {
            if (Capacity(s) == 0.0f)
                continue;
            if (HasBomb(s, 3))
                return decide(3, s), true;
            if (withDelayFuse && HasBomb(s, 4))
                return decide(4, s), true;
            if (HasBomb(s, 1) || HasBomb(s, 2))
                return decide(2, s), true;
            if ((!fuelMatters || !fullFuel) && (HasBomb(s, 4) || HasBomb(s, 5)))
                return decide(4, s), true;
        }
        return false;
    };
    if (cls == 0) {
        if (rockets())
            return;
        for (int s : {0, 1}) {
            if (Capacity(s) == 0.0f)
                continue;
            if (HasBomb(s, 1) || HasBomb(s, 2))
                return decide(2, s);
            if (HasBomb(s, 3))
                return decide(3, s);
            if (!fullFuel && HasBomb(s, 4))
                return decide(4, s);
        }
    } else if (cls == 1 || cls == 2) {
        // Clearing the flag keeps drop tanks off and also lifts the fuel bar on kind 4 in
        // bomberKinds.
        if (cls == 2)
            fullFuel = false;
        if (torpedoes() || bomberKinds({0, 1}, true))
            return;
        rockets();
    } else if (cls == 3 || cls == 4) {
        fullFuel = false;
        if (!torpedoes())
            bomberKinds({1, 0}, false);
    } else if (cls == 5) {
        kind = model.TypeByte(kParatroopers) != 0 ? 6 : 7;
    }
}

// The masked fuel value serves directly as the tank's mass. Two wing tanks of 150 against a
// payload of 500 leave p = 200 and tanks = 300. There is no fit test: an overdrawn p makes Place
// refuse ordnance afterwards.
void PLN_PHYS::LOADOUT_CHOICE::MountDropTanks() {
    if (model.TypeByte(kRocketsExcludeStores) != 0 && kind == 1) {
        fullFuel = false;
        return;
    }
    if (!fullFuel)
        return;
    const unsigned wingTank = Type(0, 0) & kTankFuel;
    if (Capacity(0) != 0.0f && wingTank != 0) {
        const float f = static_cast<float>(wingTank);
        model.chosenLoad[0][0] |= wingTank;
        model.chosenLoad[2][0] |= wingTank;
        p -= 2.0f * f;
        c[0] -= f;
        c[2] -= f;
        tanks += 2.0f * f;
    }
    const unsigned centreTank = Type(1, 0) & kTankFuel;
    if (Capacity(1) != 0.0f && centreTank != 0) {
        const float f = static_cast<float>(centreTank);
        model.chosenLoad[1][0] |= centreTank;
        p -= f;
        c[1] -= f;
        tanks += f;
    }
}

// Turns cargo kinds 6 and 7 into weapons for classes below 5, so it must run before PlaceOrdnance.
// Bombs of kind 3 are the fallback, and kind 8 passes through unchanged.
void PLN_PHYS::LOADOUT_CHOICE::Replace() {
    if (model.planeClass >= 5 || (kind != 6 && kind != 7))
        return;
    if (model.planeClass <= 1) {
        bool rockets = false;
        for (int s = 0; s < 3; ++s) rockets = rockets || (Type(s, 0) & kRockets) != 0;
        kind = rockets ? 1 : 3;
    } else {
        kind = withDelayFuse && AnyTorpedo() ? 5 : 3;
    }
}

void PLN_PHYS::LOADOUT_CHOICE::Write(int station, SORT sort, int k, unsigned n) {
    std::uint32_t* words = model.chosenLoad[station];
    if (sort == SORT::kRocket) {
        words[0] = WithRocketCount(words[0], k, n);
    } else if (sort == SORT::kTorpedo) {
        // A torpedo is a single bit, so n plays no part here.
        words[1] |= k == 1 ? kTorpedo1 : kTorpedo2;
    } else {
        words[1] = WithBombCount(words[1], k, n);
        // Only bomb kinds 3 and 4 take the delay fuse, and one such load sets the delay for the
        // whole plane.
        if (withDelayFuse && (k == 3 || k == 4)) {
            words[1] |= kDelayFuse;
            model.bombFuseDelay = kDelayFuseSeconds;
        }
    }
}

// Tries kind k at the full count the type lists for the station. It either writes and charges the
// load or returns false with the budget and the words untouched.
bool PLN_PHYS::LOADOUT_CHOICE::Place(int station, SORT sort, int k) {
    const std::uint32_t typeWord = Type(station, sort == SORT::kRocket ? 0 : 1);
    unsigned n = 0, unitMass = 0;
    if (sort == SORT::kRocket) {
        n = RocketCount(typeWord, k);
        const ROCKET_TABLE_RECORD* record =
            n != 0 ? FindRocketRecord(k, model.TypeByte(kRocketCountry)) : nullptr;
        unitMass = record != nullptr ? record->mass : 0;
        n = record != nullptr ? n : 0;  // a kind without a record is not placeable
    } else if (sort == SORT::kBomb) {
        n = BombCount(typeWord, k);
        const BOMB_TABLE_RECORD* record = n != 0 ? FindBombRecord(k, model.TypeByte(kBombCountry)) : nullptr;
        unitMass = record != nullptr ? record->mass : 0;
        n = record != nullptr ? n : 0;
    } else {
        n = (typeWord & (k == 1 ? kTorpedo1 : kTorpedo2)) != 0 ? 1 : 0;
        const TORPEDO_TABLE_RECORD* record =
            n != 0 ? FindTorpedoRecord(k, model.TypeByte(kTorpedoCountry)) : nullptr;
        unitMass = record != nullptr ? record->mass : 0;
        n = record != nullptr ? n : 0;
    }
    if (n == 0)
        return false;
    const float m = static_cast<float>(unitMass);
    const float w = static_cast<float>(n) * m;
    if (station == 1) {
        if (!(w <= p && w <= c[1]))
            return false;
        Write(1, sort, k, n);
        p -= w;
        c[1] -= w;
        ordnance += w;
        return true;
    }
    // A wing load counts twice against the payload but once against a wing's capacity. Only c[0]
    // is tested, since station 2 follows station 0.
    if (2.0f * w <= p && w <= c[0]) {
        Write(0, sort, k, n);
        Write(2, sort, k, n);
        p -= 2.0f * w;
        c[0] -= w;
        c[2] -= w;
        ordnance += 2.0f * w;
        return true;
    }
    if (sort == SORT::kBomb) {
        // If the full pair does not fit, bombs are tried at half count. Four bombs of 100 with p =
        // 700 and c[0] = 400 would need 800, so each wing gets 2 and p drops to 300. Odd counts
        // round down: 3 gives 1 a side.
        const unsigned h = n / 2;
        if (h >= 1 && w <= p && c[0] >= w / 2.0f) {
            const float hm = static_cast<float>(h) * m;
            Write(0, sort, k, h);
            Write(2, sort, k, h);
            p -= 2.0f * hm;
            c[0] -= hm;
            c[2] -= hm;
            ordnance += 2.0f * hm;
            return true;
        }
    }
    // The one lopsided load: a single torpedo on station 0, with station 2 left without one.
    if (sort == SORT::kTorpedo && k == 2 && firstPass && w <= p && w <= c[0]) {
        Write(0, sort, k, n);
        p -= w;
        c[0] -= w;
        ordnance += w;
        return true;
    }
    return false;
}

// The order of kinds is the order of preference. The first that fits ends the search, so one call
// gives a station at most one kind.
bool PLN_PHYS::LOADOUT_CHOICE::PlaceSequence(int station, SORT sort, const int* kinds, int kindCount) {
    for (int i = 0; i < kindCount; ++i)
        if (Place(station, sort, kinds[i]))
            return true;
    return false;
}

void PLN_PHYS::LOADOUT_CHOICE::PlaceRockets() {
    static constexpr int kKinds[4] = {4, 3, 2, 1};
    const int order[2] = {externalFirst ? 0 : 1, externalFirst ? 1 : 0};
    for (int s : order)
        if (Capacity(s) != 0.0f && (!externalFirst || External(s)))
            PlaceSequence(s, SORT::kRocket, kKinds, 4);
}

// Internal stations come first, centre before wings, unless externalFirst is set. The second half
// then offers the remaining payload to stations that have none of this sort yet.
void PLN_PHYS::LOADOUT_CHOICE::PlacePasses(SORT sort, const int* kinds, int kindCount) {
    if (!externalFirst) {
        firstPass = true;
        for (int s : {1, 0})
            if (Capacity(s) != 0.0f && !External(s))
                PlaceSequence(s, sort, kinds, kindCount);
        firstPass = false;
    }
    if (!(p >= 10.0f))
        return;
    const int order[2] = {externalFirst ? 0 : 1, externalFirst ? 1 : 0};
    for (int s : order) {
        if (Capacity(s) == 0.0f)
            continue;
        // A station filled in the first half must be skipped, or Write would replace its bomb
        // count or add a second torpedo. With externalFirst, torpedoes stay off internal stations
        // while bombs may still use them.
        const std::uint32_t chosenB = model.chosenLoad[s][1];
        if (sort == SORT::kBomb && (chosenB & kBombs) != 0)
            continue;
        if (sort == SORT::kTorpedo &&
            ((chosenB & (kTorpedo1 | kTorpedo2)) != 0 || (externalFirst && !External(s))))
            continue;
        PlaceSequence(s, sort, kinds, kindCount);
    }
}

void PLN_PHYS::LOADOUT_CHOICE::PlaceOrdnance() {
    // These are bomb kinds, not loadout kinds: loadout kind 4, for example, starts with bomb kind
    // 5 and works down to 1.
    static constexpr int kBombs2[3] = {2, 1, 3};
    static constexpr int kBombs3[4] = {3, 2, 4, 1};
    static constexpr int kBombs4[5] = {5, 4, 3, 2, 1};
    static constexpr int kTorpedoes[2] = {1, 2};
    switch (kind) {
        case 1:
            PlaceRockets();
            break;
        case 2:
            PlacePasses(SORT::kBomb, kBombs2, 3);
            break;
        case 3:
            PlacePasses(SORT::kBomb, kBombs3, 4);
            break;
        case 4:
            PlacePasses(SORT::kBomb, kBombs4, 5);
            break;
        case 5:
            PlacePasses(SORT::kTorpedo, kTorpedoes, 2);
            break;
        default:
            break;
    }
}

// Once past the data check, a false return still leaves the last pass's chosen words, fuel and
// fuse delay in the plane.
bool PLN_PHYS::ChooseLoadout(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse) {
    if (data == nullptr)
        return false;
    LOADOUT_CHOICE choice{*this, kind, fullFuel, externalFirst, withDelayFuse};
    // A retry switches off at least one flag that was on, and ClassRule can raise externalFirst
    // only while kind is 0, so the loop ends.
    for (;;) {
        ClearRacks();
        UnloadCargo();
        bombFuseDelay = 0.0f;
        const float f = choice.fullFuel ? TypeFloat(kFuelCapacity) : fuelLoad;
        fuelAndLoadB = fuelInTanks = f;
        for (int s = 0; s < 3; ++s) {
            chosenLoad[s][0] = choice.Type(s, 0) & kExternal;
            chosenLoad[s][1] = 0;
        }
        if (choice.kind == 0)
            choice.ClassRule();
        choice.p = TypeFloat(kPayloadCapacity);
        // Budgets start afresh in each pass, otherwise a retry would still pay for the stores of
        // the rejected one.
        for (int s = 0; s < 3; ++s) choice.c[s] = choice.Capacity(s);
        choice.ordnance = choice.tanks = 0.0f;
        choice.MountDropTanks();
        choice.Replace();
        choice.PlaceOrdnance();
        const float cargoCapacity = choice.Capacity(1);
        if (choice.kind == 6) {
            // Half the byte, rounded down, times 90: a value of 25 gives 12 * 90 = 1080. Cargo
            // masses serve only the checks below and are not charged to p.
            choice.ordnance = static_cast<float>(TypeByte(kParatroopers) >> 1) * 90.0f;
            cargoKind = 1;
        } else if (choice.kind == 7) {
            choice.ordnance = cargoCapacity * 0.5f;
            cargoKind = 9;
        } else if (choice.kind == 8) {
            choice.ordnance = cargoCapacity;
            cargoKind = 5;
        } else if (choice.kind < 1 || choice.kind > 5) {
            if (!choice.fullFuel || !(choice.tanks > 10.0f))
                return false;
        }
        // Nothing was placed at all. If a station or fuse preference may have been the obstacle,
        // all three flags are dropped for another try.
        if (choice.ordnance + choice.tanks == 0.0f) {
            if (choice.kind == -1 || (!choice.externalFirst && !choice.withDelayFuse))
                return false;
            choice.fullFuel = choice.externalFirst = choice.withDelayFuse = false;
            continue;
        }
        // Only tanks were mounted, so the next pass leaves them off to free their share of the
        // payload.
        if (choice.ordnance == 0.0f && choice.kind != -1) {
            choice.fullFuel = false;
            continue;
        }
        if (TypeByte(kBombsExcludeDropTank) != 0 && choice.tanks != 0.0f && choice.kind >= 2 &&
            choice.externalFirst) {
            // A drop tank on an external station rules out this load for such types, so the pass
            // is repeated without tanks.
            const bool wingTank = choice.External(0) && (chosenLoad[0][0] & kTankFuel) != 0;
            const bool centreTank = choice.External(1) && (chosenLoad[1][0] & kTankFuel) != 0;
            if (wingTank || centreTank) {
                choice.fullFuel = false;
                continue;
            }
        }
        return true;
    }
}
