// The cockpit records of films from other players: the first byte picks the
// direction (bit 0 set: forwards), the rest is walked as records framed by
// the record table, each applied whole and cut by one byte; where the
// framing fails the rest goes as one record. Every whole record of the
// cockpit's opcodes applied (the record table and the cockpit agree on its
// length), nothing else applied, values that stay finite
// and inside what a byte can give, and a refused record that leaves the
// values as they were are the checks: anything else is a finding.

#include <cmath>
#include <cstdlib>
#include <span>

#include "film/stream/record_stream.h"
#include "fuzz_engine.h"
#include "sortie/film/film_cockpit_values.h"

namespace {

using VALUES = SORTIE::FILM_COCKPIT_VALUES;

bool Within(float v, float low, float high) {
    return std::isfinite(v) && v >= low && v <= high;
}

bool Same(const VALUES& a, const VALUES& b) {
    if (a.engineCount != b.engineCount || a.flaps != b.flaps || a.roll != b.roll || a.yaw != b.yaw ||
        a.pitch != b.pitch || a.gear != b.gear)
        return false;
    for (std::size_t e = 0; e < a.engines.size(); ++e) {
        const VALUES::ENGINE &x = a.engines[e], &y = b.engines[e];
        if (x.state != y.state || x.running != y.running || x.throttle != y.throttle || x.power != y.power)
            return false;
    }
    return true;
}

// Throttle: 31 steps of 4 %; power: a byte in percent; inputs: a signed byte over 127.
void Check(const VALUES& v) {
    bool sound = v.engineCount >= 0 && v.engineCount <= 4 && Within(v.flaps, 0.0f, 1.0f);
    for (const float leg : v.gear) sound = sound && Within(leg, 0.0f, 1.0f);
    for (const float input : {v.roll, v.yaw, v.pitch}) sound = sound && Within(input, -128.0f / 127.0f, 1.0f);
    for (const VALUES::ENGINE& e : v.engines)
        sound = sound && e.state >= 0 && e.state <= 7 && Within(e.throttle, 0.0f, 1.24f) &&
                Within(e.power, 0.0f, 2.55f);
    if (!sound)
        std::abort();
}

// Legs, flaps, the four engine records, each leg, the three inputs.
bool CockpitOpcode(std::uint8_t opcode) {
    return opcode == 106 || opcode == 107 || (opcode >= 109 && opcode <= 112) || opcode == 119 ||
           (opcode >= 137 && opcode <= 139);
}

void Apply(VALUES& values, std::span<const std::uint8_t> record, bool forward, bool whole) {
    const VALUES before = values;
    const bool applied = SORTIE::ApplyFilmCockpitRecord(values, record, forward);
    if (applied != (whole && CockpitOpcode(record[0])))
        std::abort();
    if (!applied && !Same(before, values))
        std::abort();
    Check(values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool forward = (data[0] & 1) != 0;
    VALUES values;
    for (std::size_t at = 1; at < size;) {
        const std::span<const std::uint8_t> rest(data + at, size - at);
        const std::size_t length = FILM::RecordSize(rest.data(), rest.size());
        if (length == 0) {
            Apply(values, rest, forward, false);
            break;
        }
        Apply(values, rest.first(length), forward, true);
        if (length > 1)
            Apply(values, rest.first(length - 1), forward, false);
        at += length;
    }
    return 0;
}
