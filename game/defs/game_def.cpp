/*
 * Builds, copies and owns game definitions, and holds the program's current one. A record starts
 * either with playable initial values, packed at once, or through the EMPTY constructor, whose
 * callers fill the fields and the byte form afterwards. SetFromPacked and Copy both go through
 * Unpack, so they carry just what the packed form carries. The current definition sits in one
 * unique_ptr: setting a new one frees the old, and pointers got from CurrentGameDef end with it.
 */
#include "defs/game_def.h"

#include <algorithm>
#include <atomic>
#include <ctime>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "base/wind_names.h"
#include "core/base/debug_log.h"
#include "files/cfg_file.h"

namespace {

constexpr int kPackedBlock = 1024;
constexpr int kExtraParamBuckets = 4;
// Seconds from 1 January 1900 to 1 January 1970.
constexpr std::uint64_t kEpochFrom1900 = 2208988800u;
// "CloudsType" is one of "n", "c", "l": none, particle clouds, a layered deck.
constexpr std::int32_t kCloudKinds = 3;

std::uint32_t (*calendarClock)() = nullptr;

// Both constructors count up and the destructor counts down; since copying is deleted, no record
// can appear without being counted.
std::atomic<int>& AliveRecords() {
    static std::atomic<int> alive{0};
    return alive;
}

std::unique_ptr<GAME_DEF>& Current() {
    static std::unique_ptr<GAME_DEF> current;
    return current;
}

}  // namespace

void CheckWeatherRules(GAME_DEF_RULES& rules) {
    // Name and parameters are replaced together, because the old parameter text was written for
    // the model that is being dropped.
    if (!GAME::IsWindModelName(rules.windName.c_str())) {
        DebugLogPrintf(nullptr, "Game definition: unknown WindName \"%s\", a calm Constant wind instead\n",
                       rules.windName.c_str());
        rules.windName = "Constant";
        rules.windParam = "(Speed=0,Dir=0)";
    }
    // The kinds are numbered 0 to 2, so a 3 or a -1 becomes 0.
    if (rules.cloudsType < 0 || rules.cloudsType >= kCloudKinds) {
        DebugLogPrintf(nullptr, "Game definition: unknown CloudsType %d, no clouds instead\n",
                       static_cast<int>(rules.cloudsType));
        rules.cloudsType = 0;
    }
}

GAME_DEF::GAME_DEF()
    : camps(std::make_unique<CAMP_ALLIANCES>()),
      extraParams(std::make_unique<W3::NAMED_VALUES>(kExtraParamBuckets)) {
    ++AliveRecords();
    creationGameTime = static_cast<std::int32_t>(GAME::GAME_TIME::Now());
    creationCalendarTime = GetCalendarTime();
    lobbyType = "unknown";
    windName = "Constant";
    windParam = "(Speed=2.3,Dir=180)";
    camps->SetText("01234");
    camps->Parse();
    PHYSICS_OPTIONS& options = GAME::Use<PHYSICS_OPTIONS>();
    for (int level = 0; level < 3; ++level) physics[level] = options.LoadLevel(level);
    packed_.Reserve(kPackedBlock);
    // Must stay the last step: the form is a snapshot, and a field set after it would be missing
    // from the bytes.
    Pack();
}

GAME_DEF::GAME_DEF(EMPTY)
    : camps(std::make_unique<CAMP_ALLIANCES>()),
      extraParams(std::make_unique<W3::NAMED_VALUES>(kExtraParamBuckets)) {
    ++AliveRecords();
    identifier = 0;
    creationGameTime = static_cast<std::int32_t>(GAME::GAME_TIME::Now());
    creationCalendarTime = GetCalendarTime();
    // These sets stand until Unpack or a configuration reader overwrites them. This constructor
    // does not pack, so Packed() is empty until the caller fills it.
    const PACKED_PHYSICS_OPTIONS realistic = GAME::Use<PHYSICS_OPTIONS>().Defaults(2);
    for (PACKED_PHYSICS_OPTIONS& set : physics) set = realistic;
    packed_.Reserve(kPackedBlock);
}

GAME_DEF::~GAME_DEF() {
    --AliveRecords();
}

int GAME_DEF::RealismLevel() const {
    // The level comes from one byte of a packed form and may be up to 255, so it is clamped before
    // it indexes the three sets.
    return PackedRealismLevel(physics[std::clamp(physicsLevel, 0, 2)]);
}

int GAME_DEF::AliveCount() {
    return AliveRecords().load();
}

// The received bytes are kept and not packed again, because the fields may differ from them: a
// cloudsType of 7 is read as 0, yet stays 7 in Packed().
std::unique_ptr<GAME_DEF> GAME_DEF::SetFromPacked(const std::uint8_t* bytes, int length) {
    std::unique_ptr<GAME_DEF> d(new GAME_DEF(EMPTY{}));
    if (!d->Unpack(bytes, length))
        return nullptr;
    // The record holds exactly the bytes it was built from.
    d->packed_.Clear();
    d->packed_.AppendRange(bytes, bytes + length);
    return d;
}

std::unique_ptr<GAME_DEF> GAME_DEF::Copy(GAME_DEF& source) {
    // Packing first carries over fields changed since the source was last packed, which is why the
    // source is not const. Items outside the form, such as script, sourcePath and the extra
    // parameters, do not reach the copy.
    source.Pack();
    std::unique_ptr<GAME_DEF> copy(new GAME_DEF(EMPTY{}));
    if (!copy->Unpack(source.packed_.data(), source.packed_.Count()))
        return nullptr;
    copy->Pack();
    return copy;
}

void GAME_DEF::SetCustomArenaRules() {
    type = 2;
    shootDelay = 2;
    lobbyIndex = 1000;
    maxClients = 256;
    maxObjects = 256;
    ai = 0;
    startDelay = 5;
    winnerProc.Empty();
    scoreTableName = "Default";
}

bool GAME_DEF::AllowsPlane(int plane, int side) const {
    if (plane < 0 || plane >= kPlaneTypes || side < 0 || side >= kCamps)
        return false;
    // Bit number side stands for the camp: a mask of 5 lets camps 0 and 2 fly the plane.
    return (planes[plane].campMask & (1 << side)) != 0;
}

// A definition read without extra parameters answers none.
const int* GAME_DEF::ExtraInt(const char* key) const {
    const W3::VALUE_NAME_HASH* value = extraParams != nullptr ? extraParams->Find(key) : nullptr;
    return value != nullptr ? value->As<int>() : nullptr;
}

const CORE::STRING* GAME_DEF::ExtraText(const char* key) const {
    const W3::VALUE_NAME_HASH* value = extraParams != nullptr ? extraParams->Find(key) : nullptr;
    return value != nullptr ? value->As<CORE::STRING>() : nullptr;
}

std::uint32_t GetCalendarTime() {
    if (calendarClock != nullptr)
        return calendarClock();
    const std::time_t now = std::time(nullptr);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) + kEpochFrom1900);
}

void SetCalendarClock(std::uint32_t (*clock)()) {
    calendarClock = clock;
}

std::uint32_t (*CalendarClock())() {
    return calendarClock;
}

GAME_DEF* CurrentGameDef() {
    return Current().get();
}

void SetCurrentGameDef(std::unique_ptr<GAME_DEF> definition) {
    Current() = std::move(definition);
}

std::unique_ptr<GAME_DEF> TakeCurrentGameDef() {
    // Moving out of a unique_ptr leaves it null, so CurrentGameDef() answers null afterwards.
    return std::move(Current());
}

bool ReadCurrentGameDef(const char* path) {
    GAME::CFG_FILE file(path);
    // A file of size 0 counts as missing too. ReadConfig still builds a definition from it, and
    // that becomes current although the answer is false.
    const bool found = file.Size() > 0;
    std::unique_ptr<GAME_DEF> definition = GAME_DEF::ReadConfig(file, path);
    DebugLogPrintf(nullptr, "Game definition %s%s: \"%s\", terrain %i, packed %i bytes",
                   path != nullptr ? path : "", found ? "" : " (missing, defaults)", definition->name.c_str(),
                   definition->terrain, definition->Packed().Count());
    SetCurrentGameDef(std::move(definition));
    return found;
}
