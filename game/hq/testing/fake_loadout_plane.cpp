/*
 * Keeps a test plane's masses in step with its chosen loadout words, and fills the bomb, rocket
 * and torpedo tables from records built in memory. The records are written out as bytes and read
 * back through the table's own Load. ApplyLoadout looks its masses up by kind and country, so the
 * tables must be filled before it is called if the masses are to be the known ones.
 */
#include "hq/testing/fake_loadout_plane.h"

#include <string>
#include <vector>

#include "defs/game_def.h"
#include "flight/stores/store_tables.h"
#include "gamedata/store_table_writer.h"
#include "hq/arming/loadout_rules.h"

namespace HQ_TESTING {

using HQ::LOADOUT_CHOICE;

namespace {

GAMEDATA::STORE_RECORD_SOURCE Store(int kind, double mass, const std::string& name, double scatter = -1) {
    GAMEDATA::STORE_RECORD_SOURCE record;
    record.numbers["kind"] = {static_cast<double>(kind)};
    record.numbers["mass"] = {mass};
    // A negative scatter leaves the field out of the record, while 0 is still written: bombs and
    // torpedoes go without it, rockets carry 0 or 1.
    if (scatter >= 0)
        record.numbers["scatter"] = {scatter};
    record.names["displayName"] = name;
    return record;
}

template <class TABLE>
bool Fill(TABLE& table, const GAMEDATA::STORE_TABLE_FORMAT& format,
          const std::vector<GAMEDATA::STORE_RECORD_SOURCE>& records) {
    std::string bytes, error;
    // A failed write ends here with false, before Load sees any bytes.
    return GAMEDATA::WriteStoreTable(format, records, &bytes, &error) &&
           table.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

void FAKE_LOADOUT_PLANE::ClearLoadout() {
    // The masses are zeroed by hand below because ApplyLoadout is not run here; masses.fuel keeps
    // its value.
    for (std::uint32_t& word : chosen.words) word &= HQ::LOADOUT_BITS::kTop;
    masses.stores[0] = masses.stores[1] = masses.stores[2] = 0.0f;
    masses.tankFuel[0] = masses.tankFuel[1] = masses.tankFuel[2] = 0.0f;
}

void FAKE_LOADOUT_PLANE::ApplyLoadout() {
    const HQ::LOADOUT_RULES rules{rules_, 0};
    for (int mount = 0; mount < 3; ++mount) {
        // Refused stores leave the words before the masses are summed, so words and masses agree
        // afterwards.
        if (!rules.RocketsAllowed(type_.planeClass))
            chosen.Rack(mount) &= ~HQ::LOADOUT_BITS::kRocketFields;
        if (!rules.BombsAllowed(type_.planeClass))
            chosen.Bombs(mount) &= ~HQ::LOADOUT_BITS::kBombFields;
        if (!rules.TorpedoesAllowed())
            chosen.Bombs(mount) &= ~HQ::LOADOUT_BITS::kTorpedoes;
        float mass = 0.0f;
        // Count times mass for each kind: two bombs of kind 3 at 250 add 500.
        for (int k = 1; k <= 4; ++k)
            mass += HQ::FindStoreFacts(HQ::STORE_KIND::kRocket, k, type_.rocketCountry).mass *
                    static_cast<float>(LOADOUT_CHOICE::RocketCount(chosen.Rack(mount), k));
        for (int k = 1; k <= 6; ++k)
            mass += HQ::FindStoreFacts(HQ::STORE_KIND::kBomb, k, type_.bombCountry).mass *
                    static_cast<float>(LOADOUT_CHOICE::BombCount(chosen.Bombs(mount), k));
        for (int t = 1; t <= 2; ++t)
            if ((chosen.Bombs(mount) & LOADOUT_CHOICE::TorpedoBit(t)) != 0)
                mass += HQ::FindStoreFacts(HQ::STORE_KIND::kTorpedo, t, type_.torpedoCountry).mass;
        masses.stores[mount] = mass;
        masses.tankFuel[mount] = static_cast<float>(LOADOUT_CHOICE::Tank(chosen.Rack(mount)));
    }
}

bool FillLoadoutStoreTables() {
    std::vector<GAMEDATA::STORE_RECORD_SOURCE> bombs, rockets, torpedoes;
    for (int k = 1; k <= 6; ++k) bombs.push_back(Store(k, kBombMass[k], "B" + std::to_string(k)));
    // k % 2 gives 1 for kinds 1 and 3 and 0 for kinds 2 and 4.
    for (int k = 1; k <= 4; ++k) rockets.push_back(Store(k, kRocketMass[k], "R" + std::to_string(k), k % 2));
    for (int t = 1; t <= 2; ++t) torpedoes.push_back(Store(t, kTorpedoMass[t], "P" + std::to_string(t)));
    // The first refusal stops the chain, and tables filled before it stay filled until
    // FreeLoadoutStoreTables.
    return Fill(LoadedBombTable(), GAMEDATA::BombTableFormat(), bombs) &&
           Fill(LoadedRocketTable(), GAMEDATA::RocketTableFormat(), rockets) &&
           Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(), torpedoes);
}

void FreeLoadoutStoreTables() {
    LoadedBombTable().Free();
    LoadedRocketTable().Free();
    LoadedTorpedoTable().Free();
}

}  // namespace HQ_TESTING
