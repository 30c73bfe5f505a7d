#pragma once

// GAME_DEF: every rule of one game (an arena, an offline mission or the game
// an AI host serves), read from a configuration file of keyed sections, from
// its packed byte form, by copying, or with initial values. Every record
// ends its construction by packing itself, so it always carries an
// up-to-date byte image (Packed()). The fields are read directly.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "defs/camp_alliances.h"
#include "defs/named_values.h"
#include "flight/physics_options.h"

namespace GAME {
class CFG_FILE;
}

// The plain rules of a game definition (every field but the owned tables).
struct GAME_DEF_RULES {
    static constexpr int kCamps = 8;
    static constexpr int kPlaneTypes = 128;
    static constexpr int kOrdnanceWindows = 248;

    struct PLANE_SETTING {
        std::int32_t campMask = 0;
        std::int32_t hasLimits = 0;
        std::int32_t limitBase = 0, limitDivisor = 0, limitCap = 0;
        std::int32_t rollingStart = -1, rollingStop = -1;
        bool operator==(const PLANE_SETTING&) const = default;
    };
    struct ORDNANCE_WINDOW {
        std::int32_t start = 0, stop = 0;
        bool operator==(const ORDNANCE_WINDOW&) const = default;
    };

    // --- Main ---
    std::int32_t identifier = 0;
    std::int32_t creationGameTime = 0;
    std::uint32_t creationCalendarTime = 0;
    std::int32_t index = 0;
    std::int32_t lobbyIndex = 0;
    CORE::STRING sourcePath;
    CORE::STRING name;
    CORE::STRING comment;
    CORE::STRING password;
    std::int32_t type = 0;
    CORE::STRING lobbyType;
    std::int32_t subscription = 0;
    std::int32_t maxClients = 512;
    std::int32_t maxObjects = 1024;
    std::int32_t translation[kCamps] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::int32_t terrain = 1;
    std::int32_t allowTerrainChange = 1;
    std::int32_t start = 0;
    std::int32_t startAirfield[kCamps] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t startAirfieldAll = -1;
    CORE::STRING script;
    std::int32_t minRank = 0;
    std::int32_t maxRank = 20;
    CORE::STRING backgroundName;
    std::int32_t hasExtraParams = 0;
    // --- Reality ---
    std::int32_t day = 1, month = 9, year = 1939;
    std::int32_t hour = 12, minute = 0;
    std::int32_t timeZone = 180;
    float timeSpeed = 5.0f, nightSpeed = 2.0f, latitude = 59.8f, longitude = 29.3f;
    // --- Weather ---
    CORE::STRING windName;
    CORE::STRING windParam;
    std::int32_t cloudsType = 0, cloudsDensity = 25, cloudsMinHeight = 0, cloudsMaxHeight = 0;
    std::int32_t rain = 0;
    // --- PlaneSettings ---
    std::int32_t rocketsFighters = 1, rocketsBombers = 1, bombsFighters = 1, bombsBombers = 1;
    std::int32_t limitedRockets = 1, limitedParatroopers = 1, rocketFuseType = 1;
    std::int32_t limitedBombs = 1, torpedoes = 1, limitedTorpedoes = 1, limitedAmmo = 1;
    std::int32_t bomberGunnerClutch = 1, otherGunnersAI = 1, limitedFuel = 1;
    std::int32_t fuelDurationPercent = 100, defaultFuelDuration = 30;
    std::int32_t runwayCollisions = 1, runwayAngle = 60, carrierTabbing = 1;
    std::int32_t carrierLandingReal = 0, carrierArresterCableReal = 0;
    std::int32_t carrierTakeoffInterval = 20, carrierTakeoffRequests = 2;
    PACKED_PHYSICS_OPTIONS physics[3] = {};  // arcade, intermediate, realistic
    std::int32_t physicsLevel = 0;
    // --- ScoreAndDamage ---
    std::int32_t global = 1, ai = 1;
    float playersProportionPercent = 0.0f, playersProportionMax = 2.0f;
    std::int32_t fighterDamagePercent = 20, bomberDamagePercent = 20, shipDamagePercent = 10;
    std::int32_t killCreditPercent = 20, exitAsCrash = 1, repairTime = 2, friendlyDamage = 50;
    std::int32_t buildingDamage = 0, buildingsArmor = 100, buildingsScore = 100, buildingsLife = 100;
    std::int32_t buildingsRepairRate = 100;
    // --- AI ---
    std::int32_t aa = 1, invincibleAA = 0;
    std::int32_t aaQuality = 1, flakQuality = 1, bomberGunnerQuality = 1, shipAAQuality = 1,
                 tankAAQuality = 1;
    float tankSpeedMult = 2.0f, shipSpeedMult = 2.0f, trainSpeedMult = 2.0f;
    // --- TC ---
    std::int32_t defensePercent = 30, attackPercent = 20, capturePercent = 50;
    std::int32_t attackToggleDelay = 300, defenseToggleDelay = 300, underAttackToggleDelay = 300;
    std::int32_t friendsForce = 100, enemiesForce = 100;
    CORE::STRING winnerProc;
    CORE::STRING scoreTableName;
    std::int32_t initialStorage = 50, friendlyResources = 0;
    float supplyResourceRadius = 10000.0f;
    std::int32_t useSceneUnitProducers = 0;
    float parachuteResourceRadius = 2000.0f;
    // --- UI ---
    std::int32_t enemyMapPointer = 1, enemyPointerToShips = 0;
    float enemyMapPointerHeight = 0.0f;
    std::int32_t radar = 3, changeAirfield = 1, redout = 1, blackout = 1, onlyCockpitView = 0;
    std::int32_t highlightAirfields = 1, targetBrackets = 1, map = 3, mapShips = 3, sceneDetail = 3;
    std::int32_t headMovementLimited = 1, hitToMeReport = 1, hitToTargetReport = 1;
    // --- View ---
    std::int32_t fullScreen = 1, cockpit = 1, cockpitPadlockedEnemy = 1, cockpitPadlockedTeammate = 1;
    std::int32_t cockpitPadlockedTank = 1, cockpitPadlockedBuilding = 1, externalParallelPlane = 1;
    std::int32_t externalParallelGround = 1, stationaryRepeatPan = 1, stationaryTracking = 1;
    std::int32_t tankGroup = 1, bombardier = 1;
    // --- PlaneTag, Tag ---
    std::int32_t tagName = 1, tagDistance = 1, tagCountry = 1, tagSquadron = 1, tagRank1 = 1, tagRank2 = 1;
    std::int32_t tagRank3 = 1, tagAces = 1, tagMedal = 1, tagPlaneType = 1;
    std::int32_t tagPlane = 1, tagTank = 1, tagShip = 1, tagTrain = 1, tagCar = 1, tagMan = 1;
    // --- planes ---
    PLANE_SETTING planes[kPlaneTypes];
    std::int32_t highestPlaneIndex = 0;
    std::int32_t rollingPlaneSetActive = 0;
    std::int32_t rollingYear = 30, rollingMonth = 1;
    std::int32_t rollingOrdnanceActive = 0;
    ORDNANCE_WINDOW ordnance[kOrdnanceWindows];
    // --- Range ---
    float rangeInformation = 15000.0f, rangeFighterPlane = 3000.0f, rangeBomberPlane = 5000.0f;
    float rangeTank = 1000.0f, rangePlaneTag = 1000.0f, rangeOtherTag = 1000.0f, rangePadlock = 3000.0f;
    float rangePadlockTank = 500.0f, rangePadlockBuilding = 5000.0f, rangeChat = 50000.0f;
    // --- Radar ---
    std::int32_t radarWorks = 1;
    float radarRangeMultiplier = 1.0f;
    std::int32_t radarFriendsColored = 1, radarEnemiesColored = 0, radarShowGroundObjects = 0;
    std::int32_t radarShowRange = 3;
    float radarAboveTerrainLevel = 50.0f;
    // --- Tournament ---
    std::int32_t tournamentActive = 0, startDelay = 10, shootDelay = 2, lives = 1, ghosting = 0,
                 lastIsWinner = 0;
    // --- Misc ---
    std::int32_t oxygenAvailable = 1;
    float oxygenLevel1 = 5000.0f, oxygenLevel2 = 10000.0f;
    std::int32_t changeCampDelay = 5, playerMissionsTime = 5, gameEventsTime = 5;
    std::int32_t cratersVanishDelay = 2, cratersVanishNumber = 10;
};

class GAME_DEF : public GAME_DEF_RULES {
public:
    static constexpr int kBombWindows = 0, kRocketWindows = 96, kTorpedoWindows = 176;
    static constexpr int kBombRows = 12, kRocketRows = 10, kTorpedoRows = 9;
    static constexpr int kPackVersion = 118;  // the byte 'v'
    static constexpr int kCommentLimit = 4095;

    // Initial values, the three option sets at their level files, packed.
    GAME_DEF();
    ~GAME_DEF();
    GAME_DEF(const GAME_DEF&) = delete;
    GAME_DEF& operator=(const GAME_DEF&) = delete;

    // From the configuration file at path (null or missing: every default).
    static std::unique_ptr<GAME_DEF> ReadFile(const char* path);
    // From a loaded configuration (tests and the fuzz target).
    static std::unique_ptr<GAME_DEF> ReadConfig(GAME::CFG_FILE& file, const char* path);
    // From a packed form; null when the form is refused.
    static std::unique_ptr<GAME_DEF> SetFromPacked(const std::uint8_t* bytes, int length);
    // A copy through the source's packed form, itself packed.
    static std::unique_ptr<GAME_DEF> Copy(GAME_DEF& source);
    static int GetPackVersion() { return kPackVersion; }
    // The records alive: the owners' tests see each one freed once.
    static int AliveCount();

    // Rewrites the packed form from the fields.
    void Pack();
    // Reads a packed form into the fields. A form that is shorter than its
    // items, has a plane block disagreeing with its entries or more than 128
    // plane entries is refused (false) and the record keeps what it had.
    bool Unpack(const std::uint8_t* bytes, int length);
    const CORE::ARRAY<std::uint8_t>& Packed() const { return packed_; }

    // The rules of an arena a player made (does not pack).
    void SetCustomArenaRules();
    // The realism level of the option set "Physics" chooses.
    int RealismLevel() const;
    // Whether camp side may fly the plane type.
    bool AllowsPlane(int plane, int side) const;
    // The extra parameter of that name as a number or a text (null: none).
    const int* ExtraInt(const char* name) const;
    const CORE::STRING* ExtraText(const char* name) const;

    // The camp names and alliances (only the text travels in the form).
    std::unique_ptr<CAMP_ALLIANCES> camps;
    // The named values of ExtraParams (not in the form).
    std::unique_ptr<W3::NAMED_VALUES> extraParams;

private:
    struct EMPTY {};
    // Every member empty, the option sets at the realistic defaults (the
    // start of reading and of building from a packed form).
    explicit GAME_DEF(EMPTY);
    void Read(GAME::CFG_FILE& file);

    CORE::ARRAY<std::uint8_t> packed_;
};

// The weather of a definition read from outside (a file, a server, a film)
// made safe to fly in: an unknown "WindName" becomes a calm "Constant" wind
// and a "CloudsType" beyond the three kinds no clouds, each with a log line
// naming what was replaced.
void CheckWeatherRules(GAME_DEF_RULES& rules);

// The calendar time in seconds since 1 January 1900 (a replacement clock
// when one is set).
std::uint32_t GetCalendarTime();
void SetCalendarClock(std::uint32_t (*clock)());
// The replacement clock set (null while none).
std::uint32_t (*CalendarClock())();

// The program's current game definition (null while none).
GAME_DEF* CurrentGameDef();
void SetCurrentGameDef(std::unique_ptr<GAME_DEF> definition);
// The current definition handed back to the caller; none is current then.
std::unique_ptr<GAME_DEF> TakeCurrentGameDef();
// Reads the file as the current definition and notes its name, terrain and
// packed length in the debug log; false when the file was missing (the
// definition of defaults is current then).
bool ReadCurrentGameDef(const char* path);
