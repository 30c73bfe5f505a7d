/*
 * Converts between the binary cockpit description and COCKPIT_DESCR, one field at a time at fixed
 * offsets, so neither struct padding nor host byte order matters. Reading validates sizes and
 * names first, fills a local copy and hands it over at the end, so a failed read leaves the
 * caller's description untouched. Writing mirrors the same offsets, and a layout change has to be
 * made in both functions.
 */
#include "cockpit/cockpit_descr.h"

#include "files/data_names.h"

#include <cstring>

#include "core/base/byte_order.h"

namespace COCKPIT {

using CORE::LoadLE32;
using CORE::LoadLEInt32;
using CORE::StoreLE32;
using CORE::StoreLEInt32;

namespace {

// The bits go through memcpy because the bytes may be unaligned and a pointer cast would break the
// aliasing rules.
float F(const std::uint8_t* p) {
    const std::uint32_t bits = LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutF(std::uint8_t* p, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    StoreLE32(p, bits);
}

void Floats(const std::uint8_t* p, float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = F(p + 4 * i);
}

void PutFloats(std::uint8_t* p, const float* values, int count) {
    for (int i = 0; i < count; ++i) PutF(p + 4 * i, values[i]);
}

// 17 records of 28 bytes from offset 60 end at 536, exactly where the ambient colour starts.
constexpr std::size_t kGaugeOffset = 60;
constexpr std::size_t kGaugeSize = 28;

}  // namespace

bool IsSafeModelName(const std::string& name) {
    return GAME::IsRelativeDataName(name.c_str());
}

bool ReadCockpitDescr(const std::uint8_t* bytes, std::size_t size, COCKPIT_DESCR& out, std::string& error) {
    // The extra byte guarantees that there is at least one byte of names to look at.
    if (bytes == nullptr || size < COCKPIT_DESCR::kHeaderSize + 1) {
        error = "cockpit description shorter than its header and names";
        return false;
    }
    const std::int32_t firstLength = LoadLEInt32(bytes);
    const std::size_t namesSize = size - COCKPIT_DESCR::kHeaderSize;
    // The sign is tested before the cast, since a negative length would turn into a huge unsigned
    // one.
    if (firstLength <= 0 || static_cast<std::size_t>(firstLength) > namesSize) {
        error = "cockpit description's first model name reaches past the file";
        return false;
    }
    const char* names = reinterpret_cast<const char*>(bytes + COCKPIT_DESCR::kHeaderSize);
    // The terminator has to lie within the stated length, which makes the plain assign below stay
    // inside the buffer. It may come early: the second name starts at firstLength regardless.
    const void* end = std::memchr(names, 0, static_cast<std::size_t>(firstLength));
    if (end == nullptr) {
        error = "cockpit description's first model name is not terminated";
        return false;
    }
    COCKPIT_DESCR d;
    d.detailedModel.assign(names);
    const std::size_t second = static_cast<std::size_t>(firstLength);
    // A first name that fills the rest of the content means there is no second one, and
    // simpleModel stays empty.
    if (second < namesSize) {
        const void* secondEnd = std::memchr(names + second, 0, namesSize - second);
        if (secondEnd == nullptr) {
            error = "cockpit description's second model name is not terminated";
            return false;
        }
        d.simpleModel.assign(names + second);
    }
    if (!IsSafeModelName(d.detailedModel) || (!d.simpleModel.empty() && !IsSafeModelName(d.simpleModel))) {
        error = "cockpit model name outside the data tree";
        return false;
    }
    Floats(bytes + 4, d.modelOffset, 3);
    Floats(bytes + 16, d.eye, 3);
    Floats(bytes + 28, d.eyeMin, 3);
    Floats(bytes + 40, d.eyeMax, 3);
    d.defaultPitch = F(bytes + 52);
    d.defaultHeading = F(bytes + 56);
    for (int k = 0; k < COCKPIT_DESCR::kGauges; ++k) {
        const std::uint8_t* g = bytes + kGaugeOffset + kGaugeSize * static_cast<std::size_t>(k);
        COCKPIT_GAUGE_DESCR& gauge = d.gauges[k];
        gauge.low = F(g);
        gauge.high = F(g + 4);
        gauge.valueOffset = F(g + 8);
        gauge.angleA = F(g + 12);
        gauge.angleB = F(g + 16);
        // Bytes 20 to 23 of a record are skipped here and left zero by WriteCockpitDescr, so their
        // content does not survive a round trip.
        gauge.clamp = g[24];
        gauge.direction = static_cast<std::int8_t>(g[25]);
        gauge.axis = g[26];
        gauge.present = g[27];
    }
    d.ambient = LoadLE32(bytes + 536);
    d.stickRoll = F(bytes + 540);
    d.stickPitch = F(bytes + 544);
    d.leverFactor = F(bytes + 548);
    d.leverZero = F(bytes + 552);
    Floats(bytes + 556, d.lookBackEye, 3);
    d.lookBackAllowed = F(bytes + 568);
    out = std::move(d);
    return true;
}

// The names are written unchecked; one that IsSafeModelName refuses produces content that
// ReadCockpitDescr rejects.
std::string WriteCockpitDescr(const COCKPIT_DESCR& d) {
    std::string bytes(COCKPIT_DESCR::kHeaderSize, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    StoreLEInt32(p, static_cast<std::int32_t>(d.detailedModel.size() + 1));
    PutFloats(p + 4, d.modelOffset, 3);
    PutFloats(p + 16, d.eye, 3);
    PutFloats(p + 28, d.eyeMin, 3);
    PutFloats(p + 40, d.eyeMax, 3);
    PutF(p + 52, d.defaultPitch);
    PutF(p + 56, d.defaultHeading);
    for (int k = 0; k < COCKPIT_DESCR::kGauges; ++k) {
        std::uint8_t* g = p + kGaugeOffset + kGaugeSize * static_cast<std::size_t>(k);
        const COCKPIT_GAUGE_DESCR& gauge = d.gauges[k];
        PutF(g, gauge.low);
        PutF(g + 4, gauge.high);
        PutF(g + 8, gauge.valueOffset);
        PutF(g + 12, gauge.angleA);
        PutF(g + 16, gauge.angleB);
        g[24] = gauge.clamp;
        g[25] = static_cast<std::uint8_t>(gauge.direction);
        g[26] = gauge.axis;
        g[27] = gauge.present;
    }
    StoreLE32(p + 536, d.ambient);
    PutF(p + 540, d.stickRoll);
    PutF(p + 544, d.stickPitch);
    PutF(p + 548, d.leverFactor);
    PutF(p + 552, d.leverZero);
    PutFloats(p + 556, d.lookBackEye, 3);
    PutF(p + 568, d.lookBackAllowed);
    // Appending may reallocate the string and leave p dangling, so the header has to be complete
    // before this point.
    bytes += d.detailedModel;
    bytes += '\0';
    // An empty second name adds no terminator either, so the content ends at the first name's
    // length and reads back as one model.
    if (!d.simpleModel.empty()) {
        bytes += d.simpleModel;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace COCKPIT
