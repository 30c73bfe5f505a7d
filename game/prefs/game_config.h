#pragma once

// The player's preferences: one record held for the whole run and stored as
// the entry "vexgame.cnf" of the writable-file container, 3,208 bytes with
// every field at a fixed offset (little-endian, some 32-bit fields at odd
// offsets). Memory holds the fields natively; loading and saving go field by
// field, and the bytes between the fields are kept as read. The pilot name is
// scrambled in the file and plain in memory. Display units follow the metric
// switch.

#include <cstddef>
#include <cstdint>
#include <ctime>

#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

class GAME_CONFIG {
public:
    static constexpr int kSize = 3208;
    static constexpr int kPilotNameOffset = 40;
    static constexpr int kPilotNameSize = 256;

    std::int32_t metric = 0;
    std::int32_t protocol = 0;
    std::int32_t writeLogs = 0;
    std::int32_t showLog = 0;
    std::int32_t sideColours[6] = {14, 10, 12, 13, 11, 9};
    char pilotName[256] = {};
    char layoutNames[3][256] = {};
    std::int32_t keyLayoutContext = 0;
    std::int32_t keyLayoutCategory = 1;
    std::int32_t notRead1072 = 14;
    std::int32_t reserved1076 = 0;
    char stickName[256] = {};
    char rudderName[256] = {};
    char throttleName[256] = {};
    std::int32_t stickAxes[2] = {-1, -1};
    std::int32_t rudderAxis = -1;
    std::int32_t throttleAxis = -1;
    std::int32_t forceFeedbackForces = 1;
    std::int32_t forceFeedbackEffects = 1;
    std::int32_t stickSensor = 0;
    float stickSensitivity = 1.0f;
    float stickSensitivity2 = 1.0f;
    float notRead1884 = 1.0f;
    float rudderDeadZone = 0.01f;
    float throttleResponse = 1.0f;
    std::int32_t keyboardControl = 1;
    float keyboardSensitivity = 0.27272728f;
    std::int32_t stallBuzzer = 1;
    std::int32_t planeDetail = 3;
    std::int32_t planeDetailSteps = 3;
    char audioDriver[204] = "Sound Card";
    char newArenaText[53] = {};
    std::int32_t effectsVolume = 100;
    std::int32_t engineVolume = 100;
    std::int32_t colourSchemes[3][9] = {{15, 8, 10, 14, 15, 10, 14, 15, 10},
                                        {15, 8, 10, 14, 15, 10, 14, 15, 10},
                                        {15, 8, 10, 14, 15, 10, 14, 15, 10}};
    std::int32_t colourScheme = 0;
    std::int32_t visualAids[2] = {1, 1};
    std::int32_t mapRanges = 1;
    std::int32_t mapLinks = 1;
    std::int32_t mapContacts = 1;
    std::int32_t flightInformation = 0;
    std::int32_t drawCockpit = 1;
    std::int32_t viewCamera = 1;
    char renderDevice[257] = {};
    char screenMode[257] = "800x600x32";
    std::int32_t textureQuality = 4;
    std::int32_t textureQualitySteps = 4;
    std::int32_t textureLevel = 8;
    std::int32_t textureLevelMax = 8;
    std::int32_t objectDetail = 3;
    std::int32_t objectDetailSteps = 3;
    std::int32_t worldDetail = 10;
    std::int32_t worldDetailSteps = 10;
    std::int32_t gloss = 1;
    std::int32_t reflections = 1;
    std::int32_t smokeLength = 7;
    std::int32_t smokeLengthSteps = 7;
    std::int32_t videoSwitch = 1;
    std::int32_t renderSettings[2] = {0, 5};
    float renderSetting3 = 1.0f;
    std::int32_t screenRender = 0;
    // The News tab's next tip, a file name of the read file system (empty:
    // the first tip).
    char lobbyTips[257] = {};
    std::int32_t arenaListSetting = 0;

    // The stored record with the fields of memory over the bytes last read
    // (zeros at first); the pilot name scrambled.
    void ToBytes(unsigned char (&out)[kSize]) const;
    // Takes a stored record: false (nothing changed) unless size is kSize.
    // Text fields end at their last byte whatever the file holds.
    bool FromBytes(const void* data, std::size_t size);

    // Reads "vexgame.cnf" from the open container; a missing entry or one of
    // another size is written with the record as memory holds it.
    void Load();
    // Writes the record; false when the file cannot be created, reported
    // once a run (debug trace and a message box) while the game goes on
    // with the record in memory.
    bool Save();

    // The keys page's category of a key context (0..2): the words at 1068,
    // 1072 and 1076; any other context is the first.
    std::int32_t& KeyCategory(int context);

    // Clears the name field and copies the name (cut to 255 characters).
    void SetPilotName(const char* name);

private:
    unsigned char stored_[kSize] = {};
};

GAME_CONFIG& GameConfig();

// "vexgame.cnf" and "pilots.cnf", bare or with the writable folder in front.
CORE::STRING ConfigFileName(bool withFolder);
CORE::STRING PilotsFileName(bool withFolder);

// The side colours in use (palette indices), filled from the record.
std::int32_t* ActiveSideColours();
void ApplySideColours();

// Minutes since local midnight: the system's clock, or the source set (a
// run on fixed frame times; null: the system's clock again).
int LocalTimeMinutes();
void SetLocalTimeMinutesSource(int (*source)());
// "13:00" metric, "01:00pm" imperial.
CORE::STRING FormatClock(int minutes);
// "%2i-%s-%4i %02i:%02i" of the date, "" without one.
CORE::STRING FormatDateTime(const std::tm* date);
int ConvertWeight(int kilograms, int precise);
int ConvertWeightFloat(float kilograms);
int ConvertAltitude(float metres);
const char* WeightUnitText();
const char* DistanceUnitText();
const char* SpeedUnitText();
const char* ClimbUnitText();

// The names the game definitions use for plane types and country sets.
struct PLANE_NAME_ENTRY : GAME::WHASH_NODE {
    CORE::STRING name;
    std::uint32_t nameHash = 0;
    std::int32_t code = 0;
    std::int32_t value = 0;
    std::int32_t flag = 0;
    bool MatchesKey(const CORE::STRING& key) const;
};

// What the table takes of a plane type of the plane list.
struct PLANE_TYPE_NAME {
    const char* name = nullptr;  // null: no such type
    std::int32_t code = 0;
    std::int32_t value = 0;
    std::uint16_t flags = 0;  // bit 8 clear: the entry's flag is 1
    int typeIndex = -1;
};

class PLANE_NAME_TABLE {
public:
    static constexpr int kTypeSlots = 128;
    // Plane types (blanks in names become '_'), then "AllUS" 200, "AllGB"
    // 201, "AllSU" 202, "AllGE" 203, "AllJP" 204 and "All" 210.
    void Build(const PLANE_TYPE_NAME* types, int count);
    const PLANE_NAME_ENTRY* Find(const char* name) const;
    const PLANE_NAME_ENTRY* ByType(int typeIndex) const;

private:
    void Add(std::unique_ptr<PLANE_NAME_ENTRY> entry, int typeIndex);
    GAME::WHASH<PLANE_NAME_ENTRY, CORE::STRING> hash_{64, 1};
    CORE::ARRAY<std::unique_ptr<PLANE_NAME_ENTRY>> entries_;
    const PLANE_NAME_ENTRY* byType_[kTypeSlots] = {};
};
