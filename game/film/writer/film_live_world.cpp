/*
 * Keeps the film's object records in step with the world, from the opening births to the closing
 * deaths. A birth goes to the writer, and the number it returns is kept in a table under the
 * object's key; states and deaths look the number up there, and objects without one are passed
 * over. WriteStates also refreshes the last values, which WriteDeaths falls back on for objects
 * the world has dropped. The tables share one birth counter, and a key is in at most one of them.
 * WriteDeaths empties them all and resets the counter.
 */
#include "film/writer/film_live_world.h"

#include <algorithm>
#include <utility>

#include "core/base/byte_order.h"

#include "film/writer/film_writer.h"

namespace FILM {

namespace {

template <class SAMPLE>
const SAMPLE* Find(const std::vector<LIVE_ENTRY<SAMPLE>>& entries, const void* key) {
    // A linear search; the pointer returned leads into the vector and lasts only while that stays
    // unchanged.
    for (const LIVE_ENTRY<SAMPLE>& entry : entries)
        if (entry.key == key)
            return &entry.sample;
    return nullptr;
}

const UNIT_SAMPLE* FindUnit(const std::vector<LIVE_UNIT>& units, const void* key) {
    for (const LIVE_UNIT& unit : units)
        if (unit.key == key)
            return &unit.sample;
    return nullptr;
}

// The entries of a table in the order of their births.
template <class MAP>
std::vector<typename MAP::value_type*> InBirthOrder(MAP& table) {
    // The map itself has no useful order, so pointers to its entries are sorted by birth number.
    // They hold until an entry is erased, so the table must not be cleared while the list is in
    // use.
    std::vector<typename MAP::value_type*> entries;
    entries.reserve(table.size());
    for (auto& entry : table) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->second.order < b->second.order; });
    return entries;
}

// A birth kept under its key when the writer gave it a number.
template <class MAP, class SAMPLE>
void Keep(MAP& table, const void* key, int number, const SAMPLE& sample, int& births) {
    // A negative number means the writer took no birth. Nothing is kept and the counter stays put,
    // so a later birth call for the same key tries again.
    if (number < 0)
        return;
    auto& recorded = table[key];
    recorded.number = number;
    recorded.last = sample;
    recorded.order = births++;
}

// The deaths of a table's objects in birth order, with their values in the
// world now where it still holds them; the table is emptied.
template <class SAMPLE, class MAP, class DEATH>
void WriteTableDeaths(MAP& table, const std::vector<LIVE_ENTRY<SAMPLE>>& now, DEATH death) {
    for (auto* entry : InBirthOrder(table)) {
        const SAMPLE* current = Find(now, entry->first);
        // The world's present values win over the stored ones, which may be a tick old.
        death(entry->second.number, current != nullptr ? *current : entry->second.last);
    }
    table.clear();
}

// A death while the film records: written with the object's last values,
// then the number is free.
template <class MAP, class SAMPLE, class DEATH>
void Gone(MAP& table, const void* key, const SAMPLE& sample, DEATH death) {
    const auto it = table.find(key);
    if (it == table.end())
        return;
    // The record is written before the erase, because the number is read from the entry being
    // removed.
    death(it->second.number, sample);
    table.erase(it);
}

template <class SAMPLE, class MAP, class STATE>
void WriteTableStates(MAP& table, const std::vector<LIVE_ENTRY<SAMPLE>>& now, STATE state) {
    // The loop goes over the world, not the table, so a recorded object missing from the world
    // keeps its last values, and one without a film number is skipped.
    for (const LIVE_ENTRY<SAMPLE>& entry : now) {
        const auto it = table.find(entry.key);
        if (it == table.end())
            continue;
        state(it->second.number, entry.sample);
        it->second.last = entry.sample;
    }
}

}  // namespace

std::string DescribeWorldRecord(std::span<const std::uint8_t> record, bool forward) {
    // Three bytes are the opcode and the 16-bit word that records 43 and 44 need; the crater
    // record has its own length test.
    if (record.size() < 3)
        return {};
    const int opcode = record[0];
    if (opcode == 43 || opcode == 44) {
        const std::uint32_t word = CORE::LoadLE16(record.data() + 1);
        // Bit 15 says the state was switched on and the low 15 bits are the object's number. The
        // word 0x800C reads "ground object 12 destroyed" forward and "ground object 12 restored"
        // backward. With the bit clear, both directions read "restored".
        const bool on = forward && (word & 0x8000) != 0;
        const char* state = opcode == 43 ? (on ? "destroyed" : "restored") : (on ? "burning" : "put out");
        return "ground object " + std::to_string(word & 0x7FFF) + " " + state;
    }
    if (opcode == 47 && record.size() >= 9) {
        const bool removes = (record[1] & 0x80) != 0;
        // Playing backward turns the record round, so the two flags are compared: byte 0x83 is a
        // removal of kind 3, which reads "removed" forward and "added" backward.
        return "crater of kind " + std::to_string(record[1] & 0x7F) +
               (forward != removes ? " added" : " removed");
    }
    return {};
}

void LIVE_OBJECTS::WriteScenesAndShips(WRITER& writer, const LIVE_WORLD& world) {
    for (const LIVE_SCENE& scene : world.scenes) {
        // A scene still on its initial side needs no record.
        if (scene.side != scene.initialSide)
            writer.WriteRec24(scene.index, scene.side, scene.side);
        if (scene.firing)
            writer.WriteRec182(scene.index);
    }
    if (world.network)
        for (const FLOAT_AIRFIELD_SAMPLE& airfield : world.floatAirfields)
            if (!writer.FloatAirfieldOnItsOwn(airfield.id))
                writer.WriteFloatAirfield(airfield);
    for (const LIVE_ENTRY<SHIP_SAMPLE>& ship : world.ships) ShipBorn(writer, ship.key, ship.sample);
}

void LIVE_OBJECTS::WriteOtherBirths(WRITER& writer, const LIVE_WORLD& world) {
    for (const LIVE_ENTRY<PLANE_SAMPLE>& plane : world.planes) PlaneBorn(writer, plane.key, plane.sample);
    for (const LIVE_ENTRY<PARACHUTER_SAMPLE>& parachuter : world.parachuters)
        ParachuterBorn(writer, parachuter.key, parachuter.sample);
    for (const LIVE_UNIT& unit : world.units) UnitBorn(writer, unit);
    // The same steps as TrainBorn, including the test that keeps a train from being born twice.
    for (const LIVE_ENTRY<TRAIN_SAMPLE>& train : world.trains)
        if (!Holds(train.key))
            Keep(trains_, train.key, writer.WriteTrainBirth(train.sample), train.sample, births_);
}

void LIVE_OBJECTS::WriteGround(WRITER& writer, const LIVE_WORLD& world) {
    for (const LIVE_GROUND_OBJECT& object : world.groundObjects) {
        if (object.destroyed)
            writer.WriteGroundObjectDestroyed(object.number, true);
        if (object.burning)
            writer.WriteGroundObjectHit(object.number, true);
    }
    // The two-bit kind is stored counting from 1, so kinds 0 to 3 are written as 1 to 4.
    for (const LIVE_CRATER& crater : world.craters)
        writer.WriteCrater(true, 1 + (crater.kind & 3), crater.position.data());
}

void LIVE_OBJECTS::WriteWrecks(WRITER& writer, const LIVE_WORLD& world) {
    for (const LIVE_WRECK& wreck : world.wrecks) WriteWreck(writer, wreck, true);
}

void LIVE_OBJECTS::WriteWreck(WRITER& writer, const LIVE_WRECK& wreck, bool present) {
    // The two records take the flag in opposite senses: 199 is told whether the wreck is removed,
    // 120 whether it is present. Only the plane's record takes the up vector.
    if (wreck.plane)
        writer.WriteRec199(!present, wreck.slot, 0, wreck.type, wreck.position.data(), wreck.forward.data(),
                           wreck.up.data());
    else
        writer.WriteRec120(present, wreck.slot, wreck.kind, wreck.type, wreck.position.data(),
                           wreck.forward.data());
}

void LIVE_OBJECTS::WriteStates(WRITER& writer, const LIVE_WORLD& world) {
    WriteTableStates(planes_, world.planes, [&](int number, const PLANE_SAMPLE& plane) {
        writer.WritePlaneState(number, plane, false, false);
    });
    WriteTableStates(ships_, world.ships, [&](int number, const SHIP_SAMPLE& ship) {
        writer.WriteShipState(number, ship, false);
    });
    WriteTableStates(parachuters_, world.parachuters, [&](int number, const PARACHUTER_SAMPLE& parachuter) {
        writer.WriteParachuterState(number, parachuter, false);
    });
    WriteTableStates(trains_, world.trains,
                     [&](int number, const TRAIN_SAMPLE& train) { writer.WriteTrainUpdate(number, train); });
    for (const LIVE_UNIT& unit : world.units) {
        // Units have a loop of their own because their writer calls also need the kind, which is
        // taken from the table as it was at birth.
        const auto it = units_.find(unit.key);
        if (it == units_.end())
            continue;
        writer.WriteUnitState(it->second.kind, it->second.number, unit.sample, false);
        it->second.last = unit.sample;
    }
}

void LIVE_OBJECTS::PlaneBorn(WRITER& writer, const void* key, const PLANE_SAMPLE& plane) {
    // Holds looks through every table, so a key still recorded as any kind of object blocks the
    // birth. If an address is used again for a new object, the old one's death must be reported
    // first.
    if (!Holds(key))
        Keep(planes_, key, writer.WritePlaneBirth(plane), plane, births_);
}

void LIVE_OBJECTS::ParachuterBorn(WRITER& writer, const void* key, const PARACHUTER_SAMPLE& parachuter) {
    if (!Holds(key))
        Keep(parachuters_, key, writer.WriteParachuterBirth(parachuter), parachuter, births_);
}

void LIVE_OBJECTS::PlaneGone(WRITER& writer, const void* key, const PLANE_SAMPLE& plane) {
    Gone(planes_, key, plane,
         [&](int number, const PLANE_SAMPLE& last) { writer.WritePlaneDeath(number, last, true); });
}

void LIVE_OBJECTS::ShipBorn(WRITER& writer, const void* key, const SHIP_SAMPLE& ship) {
    if (!Holds(key))
        Keep(ships_, key, writer.WriteShipBirth(ship), ship, births_);
}

void LIVE_OBJECTS::ShipGone(WRITER& writer, const void* key, const SHIP_SAMPLE& ship) {
    Gone(ships_, key, ship,
         [&](int number, const SHIP_SAMPLE& last) { writer.WriteShipDeath(number, last, true); });
}

void LIVE_OBJECTS::UnitBorn(WRITER& writer, const LIVE_UNIT& unit) {
    if (Holds(unit.key))
        return;
    const int number = writer.WriteUnitBirth(unit.kind, unit.sample);
    // Keep has no place for the kind, so the entry is built here; as there, the birth counter
    // moves on only when a number was given.
    if (number >= 0)
        units_[unit.key] = RECORDED_UNIT{number, unit.kind, unit.sample, births_++};
}

void LIVE_OBJECTS::UnitGone(WRITER& writer, const void* key, const UNIT_SAMPLE& unit) {
    const auto it = units_.find(key);
    if (it == units_.end())
        return;
    // The caller gives no kind, so the one stored at birth picks the right death record.
    writer.WriteUnitDeath(it->second.kind, it->second.number, unit, true);
    units_.erase(it);
}

void LIVE_OBJECTS::ParachuterGone(WRITER& writer, const void* key, const PARACHUTER_SAMPLE& parachuter) {
    Gone(parachuters_, key, parachuter,
         [&](int number, const PARACHUTER_SAMPLE& last) { writer.WriteParachuterDeath(number, last, true); });
}

void LIVE_OBJECTS::TrainBorn(WRITER& writer, const void* key, const TRAIN_SAMPLE& train) {
    if (!Holds(key))
        Keep(trains_, key, writer.WriteTrainBirth(train), train, births_);
}

void LIVE_OBJECTS::TrainGone(WRITER& writer, const void* key, const TRAIN_SAMPLE& train) {
    Gone(trains_, key, train,
         [&](int number, const TRAIN_SAMPLE& last) { writer.WriteTrainDeath(number, last, true); });
}

void LIVE_OBJECTS::WriteDeaths(WRITER& writer, const LIVE_WORLD& world) {
    WriteTableDeaths(planes_, world.planes, [&](int number, const PLANE_SAMPLE& plane) {
        writer.WritePlaneDeath(number, plane, true);
    });
    WriteTableDeaths(parachuters_, world.parachuters, [&](int number, const PARACHUTER_SAMPLE& parachuter) {
        writer.WriteParachuterDeath(number, parachuter, true);
    });
    // Tanks, ships, then soldiers and road cars.
    const auto units = InBirthOrder(units_);
    // Prefers the unit's values in the world now and falls back on those of its last written state
    // or birth.
    const auto unitDeath = [&](const std::pair<const void* const, RECORDED_UNIT>* entry) {
        const UNIT_SAMPLE* current = FindUnit(world.units, entry->first);
        writer.WriteUnitDeath(entry->second.kind, entry->second.number,
                              current != nullptr ? *current : entry->second.last, true);
    };
    // One sorted list is walked twice, with the ships' deaths in between, so birth order is kept
    // within each group.
    for (const auto* entry : units)
        if (entry->second.kind == UNIT_KIND::TANK)
            unitDeath(entry);
    WriteTableDeaths(ships_, world.ships,
                     [&](int number, const SHIP_SAMPLE& ship) { writer.WriteShipDeath(number, ship, true); });
    for (const auto* entry : units)
        if (entry->second.kind != UNIT_KIND::TANK)
            unitDeath(entry);
    // Cleared only after the second pass, since the list points into this table.
    units_.clear();
    WriteTableDeaths(trains_, world.trains, [&](int number, const TRAIN_SAMPLE& train) {
        writer.WriteTrainDeath(number, train, true);
    });
    // All the tables are empty by now, so counting can start again without two entries sharing an
    // order.
    births_ = 0;
}

bool LIVE_OBJECTS::Holds(const void* key) const {
    // This works because no negative number is ever put in a table.
    return NumberOf(key) >= 0;
}

int LIVE_OBJECTS::NumberOf(const void* key) const {
    // The order of the searches does not matter, as each birth checks all the tables before adding
    // its key.
    if (const auto it = planes_.find(key); it != planes_.end())
        return it->second.number;
    if (const auto it = ships_.find(key); it != ships_.end())
        return it->second.number;
    if (const auto it = parachuters_.find(key); it != parachuters_.end())
        return it->second.number;
    if (const auto it = trains_.find(key); it != trains_.end())
        return it->second.number;
    if (const auto it = units_.find(key); it != units_.end())
        return it->second.number;
    return -1;
}

}  // namespace FILM
