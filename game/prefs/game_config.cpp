/*
 * Keeps the preferences record, turns it into its file image and back, and formats times, weights
 * and altitudes by its metric switch. One field list, ForEachField, drives both directions:
 * ToBytes runs it with FIELD_WRITER and FromBytes with FIELD_READER, so an offset is stated once.
 * Load and Save wrap these with the file entry, and Load falls back to Save when it gets no usable
 * record. PLANE_NAME_TABLE stands apart and finds its entries by name or type index.
 */
#include "prefs/game_config.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/checksums.h"
#include "core/base/byte_order.h"
#include "core/base/debug_output.h"
#include "files/game_texts.h"
#include "files/word_scrambler.h"
#include "files/write_file_system.h"
#include "platform/display/message_box.h"
#include "prefs/game_data.h"
#include "prefs/input_device_prefs.h"

namespace {

// Calls f(offset, field) for every field of the record, in file order.
template <class CONFIG, class F>
void ForEachField(CONFIG& c, F&& f) {
    // CONFIG is const when writing and plain when reading, and the type of each field picks the
    // overload of f. The offsets run without gaps up to 3168 (3164 + 4); the last 40 of the 3208
    // bytes have no field and survive through stored_.
    f(0, c.metric);
    f(4, c.protocol);
    f(8, c.writeLogs);
    f(12, c.showLog);
    for (int i = 0; i < 6; ++i) f(16 + 4 * i, c.sideColours[i]);
    f(40, c.pilotName);
    for (int i = 0; i < 3; ++i) f(296 + 256 * i, c.layoutNames[i]);
    f(1064, c.keyLayoutContext);
    f(1068, c.keyLayoutCategory);
    f(1072, c.notRead1072);
    f(1076, c.reserved1076);
    f(1080, c.stickName);
    f(1336, c.rudderName);
    f(1592, c.throttleName);
    f(1848, c.stickAxes[0]);
    f(1852, c.stickAxes[1]);
    f(1856, c.rudderAxis);
    f(1860, c.throttleAxis);
    f(1864, c.forceFeedbackForces);
    f(1868, c.forceFeedbackEffects);
    f(1872, c.stickSensor);
    f(1876, c.stickSensitivity);
    f(1880, c.stickSensitivity2);
    f(1884, c.notRead1884);
    f(1888, c.rudderDeadZone);
    f(1892, c.throttleResponse);
    f(1896, c.keyboardControl);
    f(1900, c.keyboardSensitivity);
    f(1904, c.stallBuzzer);
    f(1908, c.planeDetail);
    f(1912, c.planeDetailSteps);
    f(1916, c.audioDriver);
    f(2120, c.newArenaText);
    f(2173, c.effectsVolume);
    f(2177, c.engineVolume);
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 9; ++i) f(2181 + 36 * s + 4 * i, c.colourSchemes[s][i]);
    }
    f(2289, c.colourScheme);
    f(2293, c.visualAids[0]);
    f(2297, c.visualAids[1]);
    f(2301, c.mapRanges);
    f(2305, c.mapLinks);
    f(2309, c.mapContacts);
    f(2313, c.flightInformation);
    f(2317, c.drawCockpit);
    f(2321, c.viewCamera);
    f(2325, c.renderDevice);
    f(2582, c.screenMode);
    f(2839, c.textureQuality);
    f(2843, c.textureQualitySteps);
    f(2847, c.textureLevel);
    f(2851, c.textureLevelMax);
    f(2855, c.objectDetail);
    f(2859, c.objectDetailSteps);
    f(2863, c.worldDetail);
    f(2867, c.worldDetailSteps);
    f(2871, c.gloss);
    f(2875, c.reflections);
    f(2879, c.smokeLength);
    f(2883, c.smokeLengthSteps);
    f(2887, c.videoSwitch);
    f(2891, c.renderSettings[0]);
    f(2895, c.renderSettings[1]);
    f(2899, c.renderSetting3);
    f(2903, c.screenRender);
    f(2907, c.lobbyTips);
    f(3164, c.arenaListSetting);
}

struct FIELD_WRITER {
    unsigned char* out;
    void operator()(int offset, std::int32_t value) const {
        CORE::StoreLE32(out + offset, static_cast<std::uint32_t>(value));
    }
    void operator()(int offset, float value) const {
        // Copied as bits, so a float reaches the file without a numeric conversion.
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        CORE::StoreLE32(out + offset, bits);
    }
    template <std::size_t N>
    void operator()(int offset, const char (&text)[N]) const {
        std::memcpy(out + offset, text, N);
    }
};

struct FIELD_READER {
    const unsigned char* in;
    void operator()(int offset, std::int32_t& value) const {
        value = static_cast<std::int32_t>(CORE::LoadLE32(in + offset));
    }
    void operator()(int offset, float& value) const {
        const std::uint32_t bits = CORE::LoadLE32(in + offset);
        std::memcpy(&value, &bits, 4);
    }
    template <std::size_t N>
    void operator()(int offset, char (&text)[N]) const {
        std::memcpy(text, in + offset, N);
        // The file may hold N non-zero bytes; without this zero, later string calls would read
        // past the field.
        text[N - 1] = '\0';
    }
};

// A copy apart from the record: edits to sideColours show here once ApplySideColours runs.
std::int32_t g_activeSideColours[6] = {14, 10, 12, 13, 11, 9};

const char* UnitText(int metricText, int imperialText) {
    return GAME::GameText(GameConfig().metric ? metricText : imperialText);
}

}  // namespace

void GAME_CONFIG::ToBytes(unsigned char (&out)[kSize]) const {
    // The stored bytes go in first as a base and the fields are laid over them; the other order
    // would bring old values back.
    std::memcpy(out, stored_, kSize);
    ForEachField(*this, FIELD_WRITER{out});
    // Scrambled in the output alone, after the field list wrote the plain name there; pilotName
    // itself stays readable.
    GAME::ScrambleWords(out + kPilotNameOffset, kPilotNameSize);
}

bool GAME_CONFIG::FromBytes(const void* data, std::size_t size) {
    if (data == nullptr || size != kSize)
        return false;
    // Keeps the data as it came, with the name still scrambled; ToBytes replaces those bytes with
    // the plain name before scrambling.
    std::memcpy(stored_, data, kSize);
    unsigned char plain[kSize];
    std::memcpy(plain, data, kSize);
    GAME::UnscrambleWords(plain + kPilotNameOffset, kPilotNameSize);
    ForEachField(*this, FIELD_READER{plain});
    return true;
}

void GAME_CONFIG::Load() {
    const CORE::STRING name = ConfigFileName(false);
    GAME::WFILE file;
    file.Open(name.c_str());
    // The size is checked before reading, and a short read is refused by FromBytes because its
    // count is not kSize. Either way the record keeps its present values and Save writes them out.
    if (file.IsOpen() && file.GetSize() == kSize) {
        unsigned char bytes[kSize];
        const int read = file.Read(bytes, kSize);
        file.Close();
        if (FromBytes(bytes, static_cast<std::size_t>(read)))
            return;
    }
    file.Close();
    Save();
}

namespace {

void ReportSaveFailureOnce(const char* name) {
    static bool reported = false;
    // The flag outlives the call, so later failures return here without a trace or a box.
    if (reported)
        return;
    reported = true;
    const std::string text = std::string("Cannot create file ") + name;
    CORE::DebugTrace("%s\n", text.c_str());
    platform::ShowWindowMessageBox("Vex", text, platform::MESSAGE_BOX_KIND::Error);
}

}  // namespace

bool GAME_CONFIG::Save() {
    // Device names shown in the player's language are stored as English words.
    GAME::MarkMissingDevices();
    const CORE::STRING name = ConfigFileName(false);
    GAME::WFILE_SYSTEM::FlushIfDirty();
    GAME::WFILE file;
    file.Create(name.c_str());
    if (!file.IsOpen()) {
        ReportSaveFailureOnce(name.c_str());
        return false;
    }
    // Serialised after MarkMissingDevices, so the bytes carry the English device words it put into
    // the record.
    unsigned char bytes[kSize];
    ToBytes(bytes);
    file.SetSize(0);
    file.Write(bytes, kSize);
    file.Close();
    GAME::WFILE_SYSTEM::FlushIfDirty();
    return true;
}

// Returns a reference into the record, so assigning to the result changes the setting. Contexts 1
// and 2 use notRead1072 and reserved1076, whatever those names suggest.
std::int32_t& GAME_CONFIG::KeyCategory(int context) {
    if (context == 1)
        return notRead1072;
    if (context == 2)
        return reserved1076;
    return keyLayoutCategory;
}

void GAME_CONFIG::SetPilotName(const char* name) {
    // Clearing the whole field and copying at most 255 bytes leaves a closing zero, and nothing of
    // a longer earlier name reaches the file. Null gives an empty name.
    std::memset(pilotName, 0, sizeof pilotName);
    std::strncpy(pilotName, name != nullptr ? name : "", sizeof pilotName - 1);
}

GAME_CONFIG& GameConfig() {
    static GAME_CONFIG config;
    return config;
}

CORE::STRING ConfigFileName(bool withFolder) {
    return withFolder ? CORE::STRING((GetWritableFolder() + "vexgame.cnf").c_str())
                      : CORE::STRING("vexgame.cnf");
}

CORE::STRING PilotsFileName(bool withFolder) {
    return withFolder ? CORE::STRING((GetWritableFolder() + "pilots.cnf").c_str())
                      : CORE::STRING("pilots.cnf");
}

std::int32_t* ActiveSideColours() {
    return g_activeSideColours;
}

void ApplySideColours() {
    std::memcpy(g_activeSideColours, GameConfig().sideColours, sizeof g_activeSideColours);
}

namespace {
int (*g_localTimeMinutesSource)() = nullptr;
}  // namespace

void SetLocalTimeMinutesSource(int (*source)()) {
    g_localTimeMinutesSource = source;
}

int LocalTimeMinutes() {
    if (g_localTimeMinutesSource != nullptr)
        return g_localTimeMinutesSource();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    // The result runs from 0 to 1439: 13:05 gives 13 * 60 + 5 = 785.
    return local.tm_hour * 60 + local.tm_min;
}

CORE::STRING FormatClock(int minutes) {
    // 785 splits into 13 and 5: "13:05" metric, "01:05pm" otherwise. Hour 12 is not reduced, so
    // 750 gives "12:30pm".
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    char text[32];
    if (GameConfig().metric)
        std::snprintf(text, sizeof text, "%02i:%02i", hours, rest);
    else
        std::snprintf(text, sizeof text, "%02i:%02i%s", hours > 12 ? hours - 12 : hours, rest,
                      hours > 11 ? "pm" : "am");
    return text;
}

CORE::STRING FormatDateTime(const std::tm* date) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (date == nullptr)
        return "";
    // A month outside 0 to 11 is shown as Jan, which keeps the index inside kMonths.
    const int month = date->tm_mon >= 0 && date->tm_mon < 12 ? date->tm_mon : 0;
    char text[256] = {};
    std::snprintf(text, sizeof text, "%2i-%s-%4i %02i:%02i", date->tm_mday, kMonths[month],
                  date->tm_year + 1900, date->tm_hour, date->tm_min);
    return text;
}

int ConvertWeight(int kilograms, int precise) {
    if (GameConfig().metric)
        return kilograms;
    if (precise) {
        // Multiply, then divide rounding half away from zero.
        const std::int64_t product = static_cast<std::int64_t>(kilograms) * 2205;
        // 100 kg gives 220500, plus 500 is 221000, so 221. The 64-bit product keeps a large weight
        // from overflowing before the division.
        return static_cast<int>((product + (product < 0 ? -500 : 500)) / 1000);
    }
    // The rough figure doubles the weight: 100 kg shows as 200, against 221 with precise set.
    return kilograms * 2;
}

int ConvertWeightFloat(float kilograms) {
    return static_cast<int>(std::lround(GameConfig().metric ? kilograms : kilograms * 2.205f));
}

int ConvertAltitude(float metres) {
    // Rounded, not cut: 1000 metres give 3280.84 and so 3281.
    return static_cast<int>(std::lround(GameConfig().metric ? metres : metres * 3.28084f));
}

const char* WeightUnitText() {
    return UnitText(1407, 1408);
}
const char* DistanceUnitText() {
    return UnitText(1411, 1412);
}
const char* SpeedUnitText() {
    return UnitText(1340, 1341);
}
const char* ClimbUnitText() {
    return UnitText(1409, 1410);
}

bool PLANE_NAME_ENTRY::MatchesKey(const CORE::STRING& key) const {
    // Ignores case, as Crc32NoCase does in Add and Find; the two must agree, or names that count
    // as equal would be looked up under different hashes.
    return GAME::EqualNoCase(name.c_str(), key.c_str()) != 0;
}

// entries_ owns the entry, while hash_ and byType_ hold plain pointers to it. The move comes last
// because entry.get() is null afterwards. A type index used twice leaves the later entry in
// byType_, and one outside 0 to 127 is reachable by name alone.
void PLANE_NAME_TABLE::Add(std::unique_ptr<PLANE_NAME_ENTRY> entry, int typeIndex) {
    entry->nameHash = GAME::Crc32NoCase(entry->name.c_str());
    entry->hash = entry->nameHash;
    hash_.Insert(entry.get());
    if (typeIndex >= 0 && typeIndex < kTypeSlots)
        byType_[typeIndex] = entry.get();
    entries_.Add(std::move(entry));
}

void PLANE_NAME_TABLE::Build(const PLANE_TYPE_NAME* types, int count) {
    for (int i = 0; i < count; ++i) {
        if (types[i].name == nullptr)
            continue;
        std::string name = types[i].name;
        // Lookups must use the underscore form: "Type A" is stored as "Type_A".
        for (char& c : name) c = c == ' ' ? '_' : c;
        auto entry = std::make_unique<PLANE_NAME_ENTRY>();
        entry->name = name.c_str();
        entry->code = types[i].code;
        entry->value = types[i].value;
        entry->flag = (types[i].flags & 0x100) == 0 ? 1 : 0;
        Add(std::move(entry), types[i].typeIndex);
    }
    const struct {
        const char* name;
        std::int32_t code;
    } kSets[] = {{"AllUS", 200}, {"AllGB", 201}, {"AllSU", 202},
                 {"AllGE", 203}, {"AllJP", 204}, {"All", 210}};
    // The sets are not plane types: index -1 keeps them out of byType_, and their value and flag
    // stay 0.
    for (const auto& set : kSets) {
        auto entry = std::make_unique<PLANE_NAME_ENTRY>();
        entry->name = set.name;
        entry->code = set.code;
        Add(std::move(entry), -1);
    }
}

const PLANE_NAME_ENTRY* PLANE_NAME_TABLE::Find(const char* name) const {
    const CORE::STRING key(name != nullptr ? name : "");
    return hash_.Find(GAME::Crc32NoCase(key.c_str()), key);
}

const PLANE_NAME_ENTRY* PLANE_NAME_TABLE::ByType(int typeIndex) const {
    return typeIndex >= 0 && typeIndex < kTypeSlots ? byType_[typeIndex] : nullptr;
}
