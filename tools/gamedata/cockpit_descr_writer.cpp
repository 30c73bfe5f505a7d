/*
 * Turns the text form of a cockpit description into a binary image: a fixed header followed by one
 * or two zero-terminated model names. Each source line is split at '=', and its value either
 * becomes a model name or is parsed as numbers and stored at the field's fixed place in the
 * header. The names are held back until all lines are read, because they are appended behind the
 * header. Any refused line ends the reading, and the caller's output is set only on success.
 */
#include "gamedata/cockpit_descr_writer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "files/data_names.h"
#include "gamedata/phys_data_writer.h"

namespace GAMEDATA {

namespace {

// Ends right after the last field, lookBackAllowed at 568.
constexpr std::size_t kHeaderSize = 572;
// 17 records of 28 bytes from 60 on end at 536, exactly where the ambient colour is stored; one
// more would overwrite it.
constexpr int kGauges = 17;

// The offset counts from the start of the image, and count is in floats of 4 bytes each.
struct FIELD {
    const char* name;
    int offset;
    std::size_t count;
};

// The header's float fields by name.
constexpr FIELD kFloatFields[] = {
    {"modelOffset", 4, 3}, {"eye", 16, 3},          {"eyeMin", 28, 3},
    {"eyeMax", 40, 3},     {"defaultPitch", 52, 1}, {"defaultHeading", 56, 1},
    {"stickRoll", 540, 1}, {"stickPitch", 544, 1},  {"leverFactor", 548, 1},
    {"leverZero", 552, 1}, {"lookBackEye", 556, 3}, {"lookBackAllowed", 568, 1}};

// A 32-bit word, least significant byte first.
void Put32(std::string& image, int offset, std::uint32_t value) {
    // Overwrites bytes in place and never grows the image, so all four must already exist.
    for (int i = 0; i < 4; ++i)
        image[static_cast<std::size_t>(offset + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& image, int offset, double value) {
    const float f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Put32(image, offset, bits);
}

// A gauge record at 60 + 28 k: five floats, then clamp, direction, axis and present bytes.
bool StoreGauge(std::string& image, const std::string& index, const std::vector<double>& v) {
    // One or two digits and nothing else, which means std::stoi below cannot throw. "gauge07" is
    // the same gauge as "gauge7".
    if (index.empty() || index.size() > 2 || index.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int k = std::stoi(index);
    if (k >= kGauges || v.size() != 9)
        return false;
    // Gauge 2 starts at 60 + 56 = 116. Its floats fill bytes 0 to 19 of the record and the four
    // small values 24 to 27; bytes 20 to 23 stay zero.
    const int at = 60 + 28 * k;
    for (int i = 0; i < 5; ++i) PutFloat(image, at + 4 * i, v[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 4; ++i)
        image[static_cast<std::size_t>(at + 24 + i)] =
            static_cast<char>(static_cast<std::int8_t>(v[static_cast<std::size_t>(5 + i)]));
    return true;
}

bool StoreNumbers(std::string& image, const std::string& key, const std::string& value) {
    std::vector<double> numbers;
    if (!ParseNumbers(value, &numbers))
        return false;
    if (key == "ambient") {
        if (numbers.size() != 1)
            return false;
        // Stored as an integer, not as float bits. A double holds every 32-bit value exactly, and
        // the number may be written in hex, as in 0xFF102030.
        Put32(image, 536, static_cast<std::uint32_t>(numbers[0]));
        return true;
    }
    if (key.rfind("gauge", 0) == 0)
        return StoreGauge(image, key.substr(5), numbers);
    for (const FIELD& field : kFloatFields) {
        if (key != field.name)
            continue;
        if (numbers.size() != field.count)
            return false;
        for (std::size_t i = 0; i < field.count; ++i)
            PutFloat(image, field.offset + 4 * static_cast<int>(i), numbers[i]);
        return true;
    }
    return false;
}

}  // namespace

bool WriteCockpitDescrSource(const std::string& source, std::string* plain, std::string* error) {
    std::string image(kHeaderSize, '\0');
    std::string detailed, simple;
    const bool read = ForEachSourceLine(source, [&](const std::string& where, const std::string& line) {
        const std::size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? line : TrimSpace(line.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? std::string() : TrimSpace(line.substr(equals + 1));
        bool stored = false;
        if (key == "detailedModel" || key == "simpleModel") {
            (key == "detailedModel" ? detailed : simple) = value;
            // The name is kept before it is checked, but a refusal stops the reading, so it never
            // reaches the image. When a model is named twice the later line wins.
            stored = GAME::IsRelativeDataName(value.c_str());
        } else if (equals != std::string::npos) {
            stored = StoreNumbers(image, key, value);
        }
        if (!stored)
            *error = where + "unknown field, wrong count or unsafe model name: " + line;
        return stored;
    });
    if (!read)
        return false;
    if (detailed.empty()) {
        *error = "the cockpit description names no detailed model";
        return false;
    }
    // The length of the detailed name with its closing zero, which tells where the simple name
    // starts: "PIT" gives 4, so the simple name would begin at 572 + 4 = 576.
    Put32(image, 0, static_cast<std::uint32_t>(detailed.size() + 1));
    image += detailed;
    image += '\0';
    if (!simple.empty()) {
        image += simple;
        image += '\0';
    }
    *plain = std::move(image);
    return true;
}

}  // namespace GAMEDATA
