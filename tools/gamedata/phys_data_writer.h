#pragma once

// Plane physics data images ("PLANES\PHYS\<type>_P.TXP") built from named
// fields: the header, nested element records with their class tails and the
// undercarriage mounting record, laid out as the flight model reads them.
// The source form "<type>.phys.txt" names the same fields.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GAMEDATA {

enum class PHYS_KIND { kInt32, kUint32, kInt16, kUint16, kInt8, kUint8, kFloat };

struct PHYS_FIELD_INFO {
    const char* name;
    int offset;
    PHYS_KIND kind;
    int count;              // values in a row
    const char* unit = "";  // what one value counts: m, kg, rad, a code, a factor
};

// The named fields of the header, of a gun record's tail and of the mounting
// record, each with its unit (SI: m, kg, s, rad, N, W; "factor" for a pure
// number, "code", "flag", "bits" or "count" for a whole one).
const std::vector<PHYS_FIELD_INFO>& PhysHeaderFields();
const std::vector<PHYS_FIELD_INFO>& PhysGunFields();
const std::vector<PHYS_FIELD_INFO>& PhysMountingFields();

// Stores each named row at base + its field's offset; false with a message
// naming an unknown field or a wrong count (what names the record).
bool StoreFields(std::string& image, int base, const std::vector<PHYS_FIELD_INFO>& fields,
                 const std::map<std::string, std::vector<double>>& values, const char* what,
                 std::string* error);
// The numbers of a "name = numbers" line's value; false when a word is no
// number or there is none.
bool ParseNumbers(const std::string& text, std::vector<double>* values);
// The text without its leading and trailing blanks.
std::string TrimSpace(const std::string& text);
// Calls read with each line of a source text that is neither blank nor a
// comment ('#'), trimmed, and "line N: " to start its messages with; stops
// at (and answers) the first false.
bool ForEachSourceLine(const std::string& text,
                       const std::function<bool(const std::string& where, const std::string& line)>& read);

struct PHYS_ELEMENT {
    std::int32_t type = 2;
    std::uint16_t id = 0;
    std::uint32_t param = 0;  // a fuel tank's capacity as float bits (SetParamFloat)
    float position[3] = {};
    float extent[3] = {};
    std::uint16_t hitPoints = 100;
    std::uint8_t hitChance = 25;
    std::uint8_t damageWeight = 25;
    std::map<std::string, std::vector<double>> tail;  // class fields by name
    std::vector<PHYS_ELEMENT> children;

    void SetParamFloat(float value);
};

struct PHYS_MOUNTING {
    std::int32_t type = 11;  // 11 two-point, 12 three-point
    std::map<std::string, std::vector<double>> fields;
};

class PHYS_DATA_WRITER {
public:
    // A header field by name; false for an unknown name or a wrong count.
    bool Set(const std::string& name, const std::vector<double>& values);
    bool Set(const std::string& name, double value) { return Set(name, std::vector<double>{value}); }
    // Top-level elements in order (their offsets and count fill the header).
    void AddElement(const PHYS_ELEMENT& element) { elements_.push_back(element); }
    void SetMounting(const PHYS_MOUNTING& mounting);

    // The image; false with a message for an unknown class field.
    bool Write(std::string* image, std::string* error) const;
    // Where each record starts in the last image written (elements in
    // depth-first order, then the mounting record).
    const std::vector<int>& RecordOffsets() const { return recordOffsets_; }

private:
    std::map<std::string, std::vector<double>> header_;
    std::vector<PHYS_ELEMENT> elements_;
    PHYS_MOUNTING mounting_;
    bool hasMounting_ = false;
    mutable std::vector<int> recordOffsets_;
};

// The source form: "name = values" lines for the header, then sections
// "[element Path/Name]" (a child names its parent's path) and "[mounting]".
bool ParsePhysSource(const std::string& text, PHYS_DATA_WRITER* writer, std::string* error);

}  // namespace GAMEDATA
