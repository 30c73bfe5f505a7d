#pragma once

// The cockpit description of a plane type: a 572-byte little-endian header
// (model offset, the pilot's eye and its adjustment limits, default head
// angles, 17 gauge records, ambient colour, stick and lever factors, the
// look-back eye and flag) followed by two zero-terminated model names, the
// detailed and the simple cockpit model. ReadCockpitDescr checks every size
// and the names before it answers.

#include <cstddef>
#include <cstdint>
#include <string>

namespace COCKPIT {

struct COCKPIT_GAUGE_DESCR {
    float low = 0, high = 0, valueOffset = 0, angleA = 0, angleB = 0;
    std::uint8_t clamp = 0;
    std::int8_t direction = 0;
    std::uint8_t axis = 0;
    std::uint8_t present = 0;
};

struct COCKPIT_DESCR {
    static constexpr std::size_t kHeaderSize = 572;
    static constexpr int kGauges = 17;

    float modelOffset[3] = {};
    float eye[3] = {};
    float eyeMin[3] = {};
    float eyeMax[3] = {};
    float defaultPitch = 0, defaultHeading = 0;
    COCKPIT_GAUGE_DESCR gauges[kGauges];
    std::uint32_t ambient = 0;
    float stickRoll = 0, stickPitch = 0, leverFactor = 0, leverZero = 0;
    float lookBackEye[3] = {};
    float lookBackAllowed = 0;
    std::string detailedModel;
    std::string simpleModel;  // empty when the file names one model only
};

// Reads an unscrambled description. False, with the reason, for content
// shorter than the header and its names, a first-name length reaching past
// the content, or a model name that is not a relative name inside the data
// tree ("..", absolute paths, drive or host prefixes).
bool ReadCockpitDescr(const std::uint8_t* bytes, std::size_t size, COCKPIT_DESCR& out, std::string& error);
// The 572-byte header and the names, as ReadCockpitDescr reads them.
std::string WriteCockpitDescr(const COCKPIT_DESCR& descr);
// A relative name inside the data tree.
bool IsSafeModelName(const std::string& name);

}  // namespace COCKPIT
