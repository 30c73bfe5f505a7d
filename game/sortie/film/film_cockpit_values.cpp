/*
 * Decodes single film records into the values a cockpit shows beyond the track. The opcode in the
 * first byte picks the kind, and the length must match it exactly before anything is written, so a
 * refused record changes nothing. The direction of play matters only to the engine records.
 */
#include "sortie/film/film_cockpit_values.h"

namespace SORTIE {

namespace {

constexpr std::uint8_t kAllLegs = 106, kFlaps = 107, kFirstEngines = 109, kLastEngines = 112, kEachLeg = 119;
constexpr std::uint8_t kRollInput = 137, kPitchInput = 139;

// An engine entry: the throttle in 4 % steps over the run state's three
// bits, then the power in percent; a state of 0, 2 or 5 is not running.
FILM_COCKPIT_VALUES::ENGINE EngineOf(const std::uint8_t* entry) {
    FILM_COCKPIT_VALUES::ENGINE engine;
    engine.state = entry[0] & 7;
    engine.running = engine.state != 0 && engine.state != 2 && engine.state != 5;
    // A first byte of 201 is state 1, running, with 25 steps of 4 %: full throttle.
    engine.throttle = static_cast<float>(entry[0] >> 3) * 4.0f * 0.01f;
    engine.power = static_cast<float>(entry[1]) * 0.01f;
    return engine;
}

}  // namespace

bool ApplyFilmCockpitRecord(FILM_COCKPIT_VALUES& v, std::span<const std::uint8_t> record, bool forward) {
    if (record.empty())
        return false;
    const std::uint8_t opcode = record[0];
    if (opcode >= kFirstEngines && opcode <= kLastEngines) {
        // The opcode itself carries the engine count: 109 is one engine, 112 is four.
        const int count = opcode - kFirstEngines + 1;
        if (record.size() != static_cast<std::size_t>(2 + 8 * count))
            return false;
        // The new entries come first and the old ones after them, four bytes each. Record 110 has
        // 18 bytes: forwards it reads from byte 2, backwards from byte 10.
        const std::size_t start = forward ? 2 : static_cast<std::size_t>(2 + 4 * count);
        v.engineCount = count;
        for (int e = 0; e < count; ++e)
            v.engines[static_cast<std::size_t>(e)] =
                EngineOf(record.data() + start + 4 * static_cast<std::size_t>(e));
        return true;
    }
    if (opcode == kAllLegs && record.size() == 3) {
        // One byte moves all the legs together: 0 is up, 255 fully down.
        v.gear.fill(static_cast<float>(record[2]) / 255.0f);
        return true;
    }
    if (opcode == kEachLeg && record.size() == 5) {
        for (std::size_t leg = 0; leg < 3; ++leg) v.gear[leg] = static_cast<float>(record[2 + leg]) / 255.0f;
        return true;
    }
    if (opcode == kFlaps && record.size() == 3) {
        v.flaps = static_cast<float>(record[2]) / 255.0f;
        return true;
    }
    if (opcode >= kRollInput && opcode <= kPitchInput && record.size() == 3) {
        // The byte is signed: 127 gives 1, 0 is centred and 129, read as -127, gives -1.
        const float input = static_cast<float>(static_cast<std::int8_t>(record[2])) / 127.0f;
        (opcode == kRollInput ? v.roll : opcode == kPitchInput ? v.pitch : v.yaw) = input;
        return true;
    }
    return false;
}

}  // namespace SORTIE
