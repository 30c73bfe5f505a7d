// GAME_DEF from a configuration file of keyed sections: every key takes its
// default when the file, its section or the key is missing; values are
// clamped or skipped, never reported (the traces go to the debug log).

#include <cstdlib>
#include <cstring>

#include "base/checksums.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "defs/plane_names.h"
#include "files/cfg_file.h"

namespace {

using GAME::CFG_FILE;

// 1 when the text holds only '0'..'9' and ' ' (an empty text too).
int IsDigitsOrSpaces(const char* text) {
    // A sign, a dot or a tab ends the test with 0, so "-1" goes on to the name lookup in CampOf,
    // while "1 2" counts as digits.
    for (; *text != 0; ++text)
        if ((*text < '0' || *text > '9') && *text != ' ')
            return 0;
    return 1;
}

// Stricter than IsDigitsOrSpaces: an empty text and a text with a space both fail. Signs and dots
// fail too, so ReadExtraParams keeps "-5" and "1.5" as texts and "15" as an int.
bool IsNumber(const char* text) {
    if (*text == 0)
        return false;
    for (; *text != 0; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// Takes the half-open range from begin up to, but not including, end. The range needs no closing
// zero, which lets callers pass a piece of a longer text. Only spaces are cut. A range of nothing
// but spaces moves begin up to end and gives an empty string.
CORE::STRING Trimmed(const char* begin, const char* end) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    return CORE::STRING::FromBytes(static_cast<int>(end - begin), begin);
}

// The items of a text between any of the separators (empty items dropped).
CORE::ARRAY<CORE::STRING> Split(const char* text, const char* separators) {
    // The items are copies, so they stay valid whatever happens to the text they were cut from. "A
    // 1,, B 2" split at "," gives "A 1" and "B 2": inner spaces survive unless the space is itself
    // a separator.
    CORE::ARRAY<CORE::STRING> items;
    const char* p = text;
    while (*p != 0) {
        // The length is 0 when p stands on a separator, which is how leading and doubled
        // separators produce no item.
        const std::size_t length = std::strcspn(p, separators);
        if (length > 0) {
            CORE::STRING item = Trimmed(p, p + length);
            if (!item.IsEmpty())
                items.Add(item);
        }
        p += length;
        // Steps over the separator, but not over the closing zero: going past that would make the
        // loop read beyond the text.
        if (*p != 0)
            ++p;
    }
    return items;
}

// A camp given as digits or as a name of the camp record; -1 when unknown.
int CampOf(const CORE::STRING& text, const CAMP_ALLIANCES& camps) {
    // Digits are returned without a range check, so "99" gives 99 and the caller has to compare
    // with kCamps. An empty text passes the digit test as well and becomes camp 0 through atoi.
    if (IsDigitsOrSpaces(text.c_str()) != 0)
        return std::atoi(text.c_str());
    return camps.FindCampByName(text.c_str());
}

// A missing key gives an empty string here, so callers can't tell it from a key with an empty
// value. The null test comes first because no string may be built from a null pointer.
CORE::STRING TextOrEmpty(const CFG_FILE& file, const char* key) {
    const char* value = file.GetStringOrNull(key);
    return value != nullptr ? CORE::STRING(value) : CORE::STRING();
}

// The word "none", in any letter case, means the same as leaving the key out: both end as an empty
// string.
CORE::STRING TextOrNone(const CFG_FILE& file, const char* key) {
    const char* value = file.GetString(key, "");
    return GAME::EqualNoCase(value, "none") != 0 ? CORE::STRING() : CORE::STRING(value);
}

// Negative values become 1, not 0, and values above 5 become 5. 0 to 5 pass unchanged, so -3 gives
// 1, 0 stays 0 and 9 gives 5.
int ClampLimit(int value) {
    return value < 0 ? 1 : value > 5 ? 5 : value;
}

// Must run before ReadPlanes, which looks up camp names in the record that is parsed here.
void ReadMain(GAME_DEF& d, CFG_FILE& file) {
    file.SetSection("Main");
    d.index = file.GetInt("Index", 0);
    d.lobbyIndex = file.GetInt("LobbyIndex", 0);
    d.name = file.GetString("Name", "The game");
    // Every Comment line, joined with single spaces in file order.
    CORE::STRING comment;
    // Walks the keys of the section by position, because a lookup by name can't return several
    // lines with the same key.
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        if (GAME::EqualNoCase(key->name, "Comment") == 0)
            continue;
        // The space is added only once there is some text, so empty Comment lines at the start
        // leave no leading space.
        if (!comment.IsEmpty())
            comment += " ";
        comment += key->value;
    }
    // The limit applies to the joined text, not to each line, so it is the later lines that are
    // cut off.
    d.comment = comment.Length() > GAME_DEF::kCommentLimit ? comment.Left(GAME_DEF::kCommentLimit) : comment;
    d.password = TextOrEmpty(file, "Password");
    d.type = file.GetChoice("Type", "cmpt", 'c');
    d.lobbyType = TextOrEmpty(file, "LobbyType");
    d.subscription = file.GetBool("Subscription", 0);
    d.maxClients = file.GetInt("MaxClients", 512);
    // Only the upper end is limited: 600 becomes 512, while 0 or a negative number is kept as
    // read. MaxObjects follows the same rule with 2048.
    if (d.maxClients > 512) {
        DebugLogPrintf(nullptr, "MaxClients=%i, 512 max", d.maxClients);
        d.maxClients = 512;
    }
    d.maxObjects = file.GetInt("MaxObjects", 2048);
    if (d.maxObjects > 2048) {
        DebugLogPrintf(nullptr, "MaxObjects=%i, 2048 max", d.maxObjects);
        d.maxObjects = 2048;
    }
    d.camps->SetText(file.GetString("Camps", "0"));
    // The camps have to be parsed before Translation is read, since CampOf may look up a camp by
    // its name.
    d.camps->Parse();

    // Starts from the identity, so a camp that no valid item mentions translates to itself.
    // "0-1,1-0" swaps the first two camps: translation[0] becomes 1 and translation[1] becomes 0.
    for (int c = 0; c < GAME_DEF::kCamps; ++c) d.translation[c] = c;
    for (const CORE::STRING& item : Split(file.GetString("Translation", ""), ",")) {
        // An item has the form source-destination. One without a dash is skipped with no trace.
        const int dash = item.Find('-');
        if (dash < 0)
            continue;
        const CORE::STRING from = Trimmed(item.c_str(), item.c_str() + dash);
        const CORE::STRING to = Trimmed(item.c_str() + dash + 1, item.c_str() + item.Length());
        const int a = CampOf(from, *d.camps);
        const int b = CampOf(to, *d.camps);
        // Both ends are checked before the write: a is used as an array index, and b is stored as
        // a camp number. This also catches the -1 that CampOf gives for an unknown name. If both
        // are wrong, only the source is traced.
        if (a < 0 || a >= GAME_DEF::kCamps)
            DebugLogPrintf(nullptr, "Wrong source camp %s for translation", from.c_str());
        else if (b < 0 || b >= GAME_DEF::kCamps)
            DebugLogPrintf(nullptr, "Wrong destination camp %s for translation", to.c_str());
        else
            d.translation[a] = b;
    }
    d.terrain = file.GetInt("Terrain", 0);
    d.allowTerrainChange = file.GetBool("AllowTerrainChange", 1);
    d.start = file.GetChoice("Start", "ag", 'a');

    // -1 marks a camp with no airfield of its own in the list.
    for (std::int32_t& airfield : d.startAirfield) airfield = -1;
    d.startAirfieldAll = -1;
    // Two forms may be mixed: a plain number fills startAirfieldAll, and camp-airfield sets a
    // single camp. "5,1-7" gives startAirfieldAll 5 and startAirfield[1] 7. With the key missing,
    // the default "0" makes startAirfieldAll 0, so the -1 set above remains only when the list has
    // no plain item.
    for (const CORE::STRING& item : Split(file.GetString("StartAirfield", "0"), ",")) {
        const int dash = item.Find('-');
        if (dash < 0) {
            d.startAirfieldAll = std::atoi(item.c_str());
            continue;
        }
        // atoi stops at the dash, so "1-7" yields camp 1 here, and the airfield is read from
        // behind the dash below. Camps are numbers in this key, not names as Translation allows.
        const int camp = std::atoi(item.c_str());
        if (camp < 0 || camp >= GAME_DEF::kCamps)
            DebugLogPrintf(nullptr, "Wrong camp %i in StartAirfield", camp);
        else
            d.startAirfield[camp] = std::atoi(item.c_str() + dash + 1);
    }
    d.script = TextOrNone(file, "Script");
    d.backgroundName = TextOrNone(file, "BackgroundName");
    d.minRank = file.GetInt("MinRank", 0);
    d.maxRank = file.GetInt("MaxRank", 20);
}

// Named values of ExtraParams. The lines are taken last first, so that of
// repeated numbers the last line counts and repeated texts join in file
// order ("first,second"); a name keeps the kind its last line gives.
void ReadExtraParams(GAME_DEF& d, CFG_FILE& file) {
    d.hasExtraParams = 0;
    file.SetSection("ExtraParams");
    for (int i = file.KeyCount() - 1; i >= 0; --i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        // Set by the first line met, whatever its value, so an empty or missing section leaves it
        // 0.
        d.hasExtraParams = 1;
        const char* value = key->value.c_str();
        // Looked up before the kind of the value is known, as both branches need to see whether a
        // later line of the file has already defined the name.
        W3::VALUE_NAME_HASH* existing = d.extraParams->Find(key->name);
        if (IsNumber(value)) {
            // A number never replaces an entry that exists. With A=1 followed by A=2, the walk
            // meets 2 first and stores it, then ignores 1. A number standing before a text of the
            // same name is ignored in the same way.
            if (existing == nullptr)
                d.extraParams->Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(std::atoi(value), key->name));
            continue;
        }
        // The first text met for a name creates the entry. If the entry exists but holds an int,
        // As gives no string and this earlier text is dropped.
        if (existing == nullptr) {
            d.extraParams->Add(std::make_unique<W3::VALUE_T_NAME_HASH<CORE::STRING>>(key->value, key->name));
        } else if (CORE::STRING* text = existing->As<CORE::STRING>()) {
            // The current line stands earlier in the file, so it goes in front of what is already
            // stored. With A=x, A=y, A=z the entry grows from "z" to "y,z" to "x,y,z". The result
            // is built in a separate string because the old text is still needed as its tail.
            CORE::STRING joined(value);
            joined += ",";
            joined += *text;
            *text = joined;
        }
    }
}

void ReadReality(GAME_DEF& d, CFG_FILE& file) {
    file.SetSection("Reality");
    file.GetDate("Date", "22-Jun-1941", &d.day, &d.month, &d.year);
    file.GetTime("Time", "12:00", &d.hour, &d.minute);
    d.timeZone = file.GetInt("TimeZone", 180);
    // DST has no field of its own; it is folded into timeZone, so the default 180 becomes 240 when
    // it is on.
    if (file.GetBool("DST", 0) != 0)
        d.timeZone += 60;
    d.timeSpeed = file.GetFloat("TimeSpeed", 5.0f);
    d.nightSpeed = file.GetFloat("NightSpeed", 2.0f);
    d.latitude = file.GetFloat("Latitude", 59.8f);
    d.longitude = file.GetFloat("Longitude", 29.3f);

    file.SetSection("Weather");
    d.windName = file.GetString("WindName", "Constant");
    d.windParam = file.GetString("WindParam", "(Speed=2.3,Dir=180)");
    d.cloudsType = file.GetChoice("CloudsType", "ncl", 'n');
    d.cloudsDensity = file.GetInt("CloudsDensity", 25);
    // The distance comes back as a float and the cast drops its fraction: 1500.7 is stored as
    // 1500.
    d.cloudsMinHeight = static_cast<std::int32_t>(file.GetDistance("CloudsMinHeight", 0.0f));
    d.cloudsMaxHeight = static_cast<std::int32_t>(file.GetDistance("CloudsMaxHeight", 0.0f));
    d.rain = file.GetBool("Rain", 0);
}

void ReadPlaneSettings(GAME_DEF& d, CFG_FILE& file) {
    file.SetSection("PlaneSettings");
    d.rocketsFighters = file.GetBool("RocketsFighters", 1);
    d.rocketsBombers = file.GetBool("RocketsBombers", 1);
    d.bombsFighters = file.GetBool("BombsFighters", 1);
    d.bombsBombers = file.GetBool("BombsBombers", 1);
    // LimitedRockets and LimitedParatroopers are counts held to 0..5 by ClampLimit, unlike
    // LimitedBombs and LimitedTorpedoes below, which are read as flags.
    d.limitedRockets = ClampLimit(file.GetInt("LimitedRockets", 1));
    d.limitedParatroopers = ClampLimit(file.GetInt("LimitedParatroopers", 1));
    d.rocketFuseType = file.GetChoice("RocketFuseType", "rti", 't');
    d.limitedBombs = file.GetBool("LimitedBombs", 1);
    d.torpedoes = file.GetBool("Torpedoes", 1);
    d.limitedTorpedoes = file.GetBool("LimitedTorpedoes", 1);
    d.limitedAmmo = file.GetInt("LimitedAmmo", 1);
    d.bomberGunnerClutch = file.GetChoice("BomberGunnerClutch", "def", 'e');
    d.otherGunnersAI = file.GetBool("OtherGunnersAI", 1);
    d.limitedFuel = file.GetBool("LimitedFuel", 1);
    d.fuelDurationPercent = file.GetInt("FuelDurationPercent", 100);
    d.defaultFuelDuration = file.GetInt("DefaultFuelDuration", 30);
    d.runwayCollisions = file.GetBool("RunwayCollisions", 1);
    d.runwayAngle = file.GetInt("RunwayAngle", 60);
    d.carrierTabbing = file.GetBool("CarrierTabbing", 1);
    d.carrierLandingReal = file.GetBool("CarrierLandingReal", 0);
    d.carrierArresterCableReal = file.GetBool("CarrierArresterCableReal", 0);
    d.carrierTakeoffInterval = file.GetInt("CarrierTakeoffInterval", 20);
    d.carrierTakeoffRequests = file.GetInt("CarrierTakeoffRequests", 2);
    PHYSICS_OPTIONS& options = GAME::Use<PHYSICS_OPTIONS>();
    // The two arrays and d.physics share one index: 0 arcade, 1 intermed, 2 real. A new order in
    // one of them needs the same order in the others.
    const char* const keys[3] = {"PhysicsArcade", "PhysicsIntermed", "PhysicsReal"};
    const char* const files[3] = {"ph_arcade.cfg", "ph_intermed.cfg", "ph_real.cfg"};
    // Each key holds the name of a further file, with a standard name as its default. The present
    // value of the slot is passed along and then replaced by what ReadFile returns.
    for (int i = 0; i < 3; ++i)
        d.physics[i] = options.ReadFile(file.GetString(keys[i], files[i]), d.physics[i]);
    d.physicsLevel = file.GetChoice("Physics", "air", 'a');
}

void ReadScoreAndAi(GAME_DEF& d, CFG_FILE& file) {
    file.SetSection("ScoreAndDamage");
    d.global = file.GetBool("Global", 1);
    d.ai = file.GetBool("AI", 1);
    d.playersProportionPercent = static_cast<float>(file.GetInt("PlayersProportionPercent", 0));
    d.playersProportionMax = file.GetFloat("PlayersProportionMax", 2.0f);
    // Written as a negated comparison so that a value that is not a number is caught too: every
    // comparison with NaN is false, so a plain "< 1.0f" would let it through. 0.5 becomes 1.0,
    // while 1.0 itself is kept.
    if (!(d.playersProportionMax >= 1.0f)) {
        DebugLogPrintf(nullptr, "PlayerProportionMax=%f, set to 1.0",
                       static_cast<double>(d.playersProportionMax));
        d.playersProportionMax = 1.0f;
    }
    d.fighterDamagePercent = file.GetInt("FighterDamagePercent", 20);
    d.bomberDamagePercent = file.GetInt("BomberDamagePercent", 20);
    d.shipDamagePercent = file.GetInt("ShipDamagePercent", 10);
    d.killCreditPercent = file.GetInt("KillCreditPercent", 20);
    d.exitAsCrash = file.GetBool("ExitAsCrash", 1);
    d.repairTime = file.GetInt("RepairTime", 5);
    d.friendlyDamage = file.GetInt("FriendlyDamage", 50);
    d.buildingDamage = file.GetInt("BuildingDamage", 0);
    d.buildingsArmor = file.GetInt("BuildingsArmor", 100);
    d.buildingsScore = file.GetInt("BuildingsScore", 100);
    d.buildingsLife = file.GetInt("BuildingsLife", 100);
    d.buildingsRepairRate = file.GetInt("BuildingsRepairRate", 100);
    d.winnerProc = TextOrEmpty(file, "WinnerProc");
    d.scoreTableName = file.GetString("ScoreTableName", "Default");

    file.SetSection("AI");
    d.aa = file.GetBool("AA", 1);
    d.invincibleAA = file.GetBool("InvincibleAA", 0);
    d.aaQuality = file.GetInt("AAquality", 1);
    d.flakQuality = file.GetInt("FlakQuality", 1);
    d.bomberGunnerQuality = file.GetInt("BomberGunnerQuality", 1);
    d.shipAAQuality = file.GetInt("ShipAAQuality", 1);
    d.tankAAQuality = file.GetInt("TankAAQuality", 1);
    d.tankSpeedMult = file.GetFloat("TankSpeedMult", 2.0f);
    d.shipSpeedMult = file.GetFloat("ShipSpeedMult", 2.0f);
    d.trainSpeedMult = file.GetFloat("TrainSpeedMult", 2.0f);

    file.SetSection("TC");
    d.defensePercent = file.GetInt("DefensePercent", 30);
    d.attackPercent = file.GetInt("AttackPercent", 20);
    d.capturePercent = file.GetInt("CapturePercent", 50);
    d.attackToggleDelay = file.GetInt("AttackToggleDelay", 300);
    d.defenseToggleDelay = file.GetInt("DefenseToggleDelay", 300);
    d.underAttackToggleDelay = file.GetInt("UnderAttackToggleDelay", 300);
    d.friendsForce = file.GetInt("FriendsForce", 100);
    d.enemiesForce = file.GetInt("EnemiesForce", 100);
    d.initialStorage = file.GetInt("InitialStorage", 50);
    d.friendlyResources = file.GetBool("FriendlyResources", 0);
    d.supplyResourceRadius = file.GetDistance("SupplyResourceRadius", 10000.0f);
    d.useSceneUnitProducers = file.GetBool("UseSceneUnitProducers", 0);
    d.parachuteResourceRadius = file.GetDistance("ParachuteResourceRadius", 2000.0f);
}

void ReadInterface(GAME_DEF& d, CFG_FILE& file) {
    file.SetSection("UI");
    d.enemyMapPointer = file.GetBool("EnemyMapPointer", 1);
    d.enemyPointerToShips = file.GetBool("EnemyPointerToShips", 0);
    d.enemyMapPointerHeight = file.GetDistance("EnemyMapPointerHeight", 0.0f);
    d.radar = file.GetChoice("Radar", "nfea", 'a');
    d.changeAirfield = file.GetBool("ChangeAirfield", 1);
    d.redout = file.GetBool("Redout", 1);
    d.blackout = file.GetBool("Blackout", 1);
    d.onlyCockpitView = file.GetBool("OnlyCockpitView", 0);
    d.highlightAirfields = file.GetBool("HighlightAirfields", 1);
    d.targetBrackets = file.GetBool("TargetBrackets", 1);
    d.map = file.GetChoice("Map", "nfea", 'a');
    d.mapShips = file.GetChoice("MapShips", "nfea", 'a');
    d.sceneDetail = file.GetChoice("SceneDetail", "nfea", 'a');
    d.headMovementLimited = file.GetBool("HeadMovementLimited", 1);
    d.hitToMeReport = file.GetBool("HitToMeReport", 1);
    d.hitToTargetReport = file.GetBool("HitToTargetReport", 1);

    // Ties a key to the GAME_DEF field it fills, through a pointer to member. Adding a flag of
    // this kind takes one more row in the right table and no new code.
    struct FLAG {
        const char* key;
        std::int32_t GAME_DEF::*field;
    };
    static constexpr FLAG kView[] = {
        {"FullScreen", &GAME_DEF::fullScreen},
        {"Cockpit", &GAME_DEF::cockpit},
        {"CockpitPadlockedEnemy", &GAME_DEF::cockpitPadlockedEnemy},
        {"CockpitPadlockedTeammate", &GAME_DEF::cockpitPadlockedTeammate},
        {"CockpitPadlockedTank", &GAME_DEF::cockpitPadlockedTank},
        {"CockpitPadlockedBuilding", &GAME_DEF::cockpitPadlockedBuilding},
        {"ExternalParallelPlane", &GAME_DEF::externalParallelPlane},
        {"ExternalParallelGround", &GAME_DEF::externalParallelGround},
        {"StationaryRepeatPan", &GAME_DEF::stationaryRepeatPan},
        {"StationaryTracking", &GAME_DEF::stationaryTracking},
        {"TankGroup", &GAME_DEF::tankGroup},
        {"Bombardier", &GAME_DEF::bombardier},
    };
    // Keys need to be unique only within their section: "Name" here belongs to PlaneTag and has
    // nothing to do with the "Name" that ReadMain reads.
    static constexpr FLAG kPlaneTag[] = {
        {"Name", &GAME_DEF::tagName},       {"Distance", &GAME_DEF::tagDistance},
        {"Country", &GAME_DEF::tagCountry}, {"Squadron", &GAME_DEF::tagSquadron},
        {"Rank1", &GAME_DEF::tagRank1},     {"Rank2", &GAME_DEF::tagRank2},
        {"Rank3", &GAME_DEF::tagRank3},     {"Aces", &GAME_DEF::tagAces},
        {"Medal", &GAME_DEF::tagMedal},     {"PlaneType", &GAME_DEF::tagPlaneType},
    };
    static constexpr FLAG kTag[] = {
        {"Plane", &GAME_DEF::tagPlane}, {"Tank", &GAME_DEF::tagTank}, {"Ship", &GAME_DEF::tagShip},
        {"Train", &GAME_DEF::tagTrain}, {"Car", &GAME_DEF::tagCar},   {"Man", &GAME_DEF::tagMan},
    };
    file.SetSection("View");
    // All flags of the three tables default to 1, so a file without these sections switches
    // everything in them on. A flag that needs another default can't go into these tables.
    for (const FLAG& flag : kView) d.*flag.field = file.GetBool(flag.key, 1);
    file.SetSection("PlaneTag");
    for (const FLAG& flag : kPlaneTag) d.*flag.field = file.GetBool(flag.key, 1);
    file.SetSection("Tag");
    for (const FLAG& flag : kTag) d.*flag.field = file.GetBool(flag.key, 1);
}

// Calls visit for every plane type a name stands for (a type, a country's
// group or all types); answers the name's code.
template <class VISIT>
int ForEachPlaneOf(const char* name, VISIT visit) {
    // The code falls into one of three kinds: a plane type below kPlaneTypes, a country group from
    // kGroupOfCountry to kGroupOfCountry + 7, or kGroupAll. Any other code visits nothing, and the
    // caller learns of it from the returned code.
    const int code = PLANE_NAMES::FindPlaneIndex(name);
    if (code >= 0 && code < GAME_DEF::kPlaneTypes) {
        visit(code);
    } else if (code >= PLANE_NAMES::kGroupOfCountry && code < PLANE_NAMES::kGroupOfCountry + 8) {
        // The offset within the group range is the country: code kGroupOfCountry + 2 visits the
        // types whose PlaneCountry is 2.
        for (int i = 0; i < GAME_DEF::kPlaneTypes; ++i)
            if (PLANE_NAMES::PlaneCountry(i) == code - PLANE_NAMES::kGroupOfCountry)
                visit(i);
    } else if (code == PLANE_NAMES::kGroupAll) {
        // Types with a negative country are left out, so "all" covers only types that belong to
        // some country. Such a type can still be reached by its own name.
        for (int i = 0; i < GAME_DEF::kPlaneTypes; ++i)
            if (PLANE_NAMES::PlaneCountry(i) >= 0)
                visit(i);
    }
    return code;
}

// Has to accept the same codes that ForEachPlaneOf acts on. If a new group is added in one place
// only, names would be traced as unknown though they worked, or ignored without a trace.
bool IsKnownCode(int code) {
    return (code >= 0 && code < GAME_DEF::kPlaneTypes) ||
           (code >= PLANE_NAMES::kGroupOfCountry && code < PLANE_NAMES::kGroupOfCountry + 8) ||
           code == PLANE_NAMES::kGroupAll;
}

void ReadPlanes(GAME_DEF& d, CFG_FILE& file) {
    // Clears all settings first, because the sections below only add to them: masks gain bits, and
    // limits and dates are set just for the planes named.
    for (GAME_DEF::PLANE_SETTING& plane : d.planes) plane = GAME_DEF::PLANE_SETTING{};
    d.highestPlaneIndex = 0;

    file.SetSection("PlanesAvailable");
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        // The key is a camp name and the value a list of planes. Keys that name no camp are
        // skipped without a trace.
        const int camp = d.camps->FindCampByName(key->name);
        if (camp < 0)
            continue;
        for (const CORE::STRING& plane : Split(key->value.c_str(), ",")) {
            const int code = ForEachPlaneOf(plane.c_str(), [&](int index) {
                // One bit for each camp, so several lines add up: a plane listed for camps 1 and 2
                // gets 2 | 4 = 6.
                d.planes[index].campMask |= 1 << camp;
                if (index > d.highestPlaneIndex)
                    d.highestPlaneIndex = index;
            });
            if (!IsKnownCode(code))
                DebugLogPrintf(nullptr, "Unknown plane %s", plane.c_str());
        }
    }
    // Runs after PlanesAvailable because it takes bits away from the masks built there.
    // Prohibiting a plane for camp 1 turns a mask of 6 into 4. In the other order the bits would
    // be set again. highestPlaneIndex is not lowered, even if its plane loses all camps.
    file.SetSection("PlanesProhibited");
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        const int camp = d.camps->FindCampByName(key->name);
        if (camp < 0)
            continue;
        for (const CORE::STRING& plane : Split(key->value.c_str(), ",")) {
            const int code = ForEachPlaneOf(plane.c_str(), [&](int index) {
                // Planes above highestPlaneIndex were never made available, so their masks are
                // already 0 and need no change.
                if (index <= d.highestPlaneIndex)
                    d.planes[index].campMask &= ~(1 << camp);
            });
            // ForEachPlaneOf passes over types without a country for kGroupAll. This loop clears
            // the camp for those as well, so that "all" here leaves the camp with no plane, even
            // one made available by its own name.
            if (code == PLANE_NAMES::kGroupAll)
                for (int index = 0; index <= d.highestPlaneIndex; ++index)
                    d.planes[index].campMask &= ~(1 << camp);
            else if (!IsKnownCode(code))
                DebugLogPrintf(nullptr, "Unknown plane %s", plane.c_str());
        }
    }

    file.SetSection("RollingPlaneSet");
    d.rollingPlaneSetActive = file.GetBool("Active", 0);
    d.rollingYear = file.GetInt("Year", 45);
    // Accepts both full and short years: 1943 is stored as 43, and 43 stays 43.
    if (d.rollingYear >= 1900)
        d.rollingYear -= 1900;
    d.rollingMonth = file.GetInt("Month", 12);
    // Goes over the whole section, including Active, Year and Month. Keys that give no single
    // plane type are skipped without a trace, and that includes group names.
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        const int index = PLANE_NAMES::FindPlaneIndex(key->name);
        if (index < 0 || index >= GAME_DEF::kPlaneTypes)
            continue;
        const CORE::ARRAY<CORE::STRING> numbers = Split(key->value.c_str(), " ,.");
        // A missing number becomes -1, so an empty value gives -1 for both ends. "10,300" gives
        // start 10 and stop 254. Only the upper end is limited, and numbers after the second are
        // ignored.
        int start = numbers.Count() > 0 ? std::atoi(numbers[0].c_str()) : -1;
        int stop = numbers.Count() > 1 ? std::atoi(numbers[1].c_str()) : -1;
        if (start > 254) {
            DebugLogPrintf(nullptr, "Plane time limit start is %i (254 max)", start);
            start = 254;
        }
        if (stop > 254) {
            DebugLogPrintf(nullptr, "Plane time limit stop is %i (254 max)", stop);
            stop = 254;
        }
        d.planes[index].rollingStart = start;
        d.planes[index].rollingStop = stop;
    }

    file.SetSection("PlanesLimits");
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        const int index = PLANE_NAMES::FindPlaneIndex(key->name);
        if (index < 0) {
            DebugLogPrintf(nullptr, "Unknown plane %s", key->name);
            continue;
        }
        // A code at or above kPlaneTypes is a group, not a type. It must not reach the index
        // below, and it is skipped without a trace because the name itself was recognised.
        if (index >= GAME_DEF::kPlaneTypes)
            continue;
        const CORE::ARRAY<CORE::STRING> numbers = Split(key->value.c_str(), " ,");
        GAME_DEF::PLANE_SETTING& plane = d.planes[index];
        // Set even when the value is empty, so a plane listed with no numbers has limits of 0, 0
        // and 0, which differs from a plane not listed at all. "20, 4, 10" gives base 20, divisor
        // 4 and cap 10.
        plane.hasLimits = 1;
        plane.limitBase = numbers.Count() > 0 ? std::atoi(numbers[0].c_str()) : 0;
        plane.limitDivisor = numbers.Count() > 1 ? std::atoi(numbers[1].c_str()) : 0;
        plane.limitCap = numbers.Count() > 2 ? std::atoi(numbers[2].c_str()) : 0;
    }

    for (GAME_DEF::ORDNANCE_WINDOW& window : d.ordnance) window = GAME_DEF::ORDNANCE_WINDOW{};
    file.SetSection("RollingOrdnance");
    d.rollingOrdnanceActive = file.GetBool("Active", 0);
    // Describes one block of d.ordnance: where it starts and how many rows it has, each row
    // holding kCamps windows.
    struct TABLE {
        const char* key;
        int first;
        int rows;
    };
    static constexpr TABLE kTables[] = {
        {"Bomb", GAME_DEF::kBombWindows, GAME_DEF::kBombRows},
        {"Rocket", GAME_DEF::kRocketWindows, GAME_DEF::kRocketRows},
        {"Torpedo", GAME_DEF::kTorpedoWindows, GAME_DEF::kTorpedoRows},
    };
    // The same key may stand on many lines, one for each row and camp, so the keys are walked by
    // position. If a row and camp are repeated, the last line wins.
    for (int i = 0; i < file.KeyCount(); ++i) {
        const CFG_FILE::KEY* key = file.KeyAt(i);
        for (const TABLE& table : kTables) {
            if (GAME::EqualNoCase(key->name, table.key) == 0)
                continue;
            const CORE::ARRAY<CORE::STRING> items = Split(key->value.c_str(), " ,");
            // A value reads as row, camp name, start, stop. Rows count from 1 in the file, so the
            // 0 used for a missing row fails the check below, as does the -1 for a missing or
            // unknown camp.
            const int row = items.Count() > 0 ? std::atoi(items[0].c_str()) : 0;
            const int camp = items.Count() > 1 ? d.camps->FindCampByName(items[1].c_str()) : -1;
            if (row < 1 || row > table.rows || camp < 0)
                break;
            // Rows lie one after another with the camps side by side. Bomb row 2 for camp 1 is
            // kBombWindows + (2 - 1) * kCamps + 1. Without the row check above, a row too high
            // would land in the next table's block.
            GAME_DEF::ORDNANCE_WINDOW& window = d.ordnance[table.first + (row - 1) * GAME_DEF::kCamps + camp];
            window.start = items.Count() > 2 ? std::atoi(items[2].c_str()) : 0;
            window.stop = items.Count() > 3 ? std::atoi(items[3].c_str()) : 0;
            // Leaves only the search through the tables; the loop over the keys goes on with the
            // next line.
            break;
        }
    }
}

void ReadRangesAndMisc(GAME_DEF& d, CFG_FILE& file) {
    // Same idea as the flag tables in ReadInterface, with a default for each row. The fields are
    // members of GAME_DEF_RULES, which can be reached through d because GAME_DEF derives from it.
    struct DISTANCE {
        const char* key;
        float GAME_DEF_RULES::*field;
        float byDefault;
    };
    static constexpr DISTANCE kRanges[] = {
        {"Information", &GAME_DEF_RULES::rangeInformation, 15000.0f},
        {"FighterPlane", &GAME_DEF_RULES::rangeFighterPlane, 3000.0f},
        {"BomberPlane", &GAME_DEF_RULES::rangeBomberPlane, 5000.0f},
        {"Tank", &GAME_DEF_RULES::rangeTank, 1000.0f},
        {"PlaneTag", &GAME_DEF_RULES::rangePlaneTag, 1000.0f},
        {"OtherTag", &GAME_DEF_RULES::rangeOtherTag, 1000.0f},
        {"Padlock", &GAME_DEF_RULES::rangePadlock, 3000.0f},
        {"PadlockTank", &GAME_DEF_RULES::rangePadlockTank, 500.0f},
        {"PadlockBuilding", &GAME_DEF_RULES::rangePadlockBuilding, 5000.0f},
        {"Chat", &GAME_DEF_RULES::rangeChat, 50000.0f},
    };
    file.SetSection("Range");
    for (const DISTANCE& range : kRanges) d.*range.field = file.GetDistance(range.key, range.byDefault);

    file.SetSection("Radar");
    d.radarWorks = file.GetBool("Works", 1);
    d.radarRangeMultiplier = file.GetFloat("RangeMultiplier", 1.0f);
    d.radarFriendsColored = file.GetBool("FriendsColored", 1);
    d.radarEnemiesColored = file.GetBool("EnemiesColored", 0);
    d.radarShowGroundObjects = file.GetBool("ShowGroundObjects", 0);
    d.radarShowRange = file.GetChoice("ShowRange", "nfea", 'a');
    d.radarAboveTerrainLevel = file.GetDistance("AboveTerrainLevel", 50.0f);

    file.SetSection("Tournament");
    // "Active" also occurs in RollingPlaneSet and RollingOrdnance. Only the section selected just
    // before tells them apart, so a read must not be moved across a SetSection call.
    d.tournamentActive = file.GetBool("Active", 0);
    d.startDelay = file.GetInt("StartDelay", 0);
    d.shootDelay = file.GetInt("ShootDelay", 0);
    d.lives = file.GetInt("Lives", 0);
    d.ghosting = file.GetBool("Ghosting", 0);
    d.lastIsWinner = file.GetBool("LastIsWinner", 0);

    file.SetSection("Misc");
    d.oxygenAvailable = file.GetBool("OxygenAvailable", 1);
    d.oxygenLevel1 = file.GetDistance("OxygenLevel1", 5000.0f);
    d.oxygenLevel2 = file.GetDistance("OxygenLevel2", 10000.0f);
    d.changeCampDelay = file.GetInt("ChangeCampDelay", 5);
    d.playerMissionsTime = file.GetInt("PlayerMissionsTime", 5);
    d.gameEventsTime = file.GetInt("GameEventsTime", 5);
    d.cratersVanishDelay = file.GetInt("CratersVanishDelay", 2);
    d.cratersVanishNumber = file.GetInt("CratersVanishNumber", 10);
}

}  // namespace

std::unique_ptr<GAME_DEF> GAME_DEF::ReadFile(const char* path) {
    GAME::CFG_FILE file(path);
    return ReadConfig(file, path);
}

// The caller owns the result. path is only recorded in sourcePath and may be null, which is stored
// as an empty string; the settings come from the file object passed in.
std::unique_ptr<GAME_DEF> GAME_DEF::ReadConfig(GAME::CFG_FILE& file, const char* path) {
    std::unique_ptr<GAME_DEF> d(new GAME_DEF(EMPTY{}));
    d->sourcePath = path != nullptr ? path : "";
    d->Read(file);
    // Pack comes after Read so that it works on the values from the file and not on those of the
    // empty object.
    d->Pack();
    return d;
}

// Each reader selects its own section before its first lookup, so none depends on the section the
// previous one left. ReadPlanes does depend on the camps parsed in ReadMain, so ReadMain has to
// stay ahead of it.
void GAME_DEF::Read(GAME::CFG_FILE& file) {
    ReadMain(*this, file);
    ReadExtraParams(*this, file);
    ReadReality(*this, file);
    ReadPlaneSettings(*this, file);
    ReadScoreAndAi(*this, file);
    ReadInterface(*this, file);
    ReadPlanes(*this, file);
    ReadRangesAndMisc(*this, file);
    // Comes last, when the weather values set by ReadReality and all other settings are in place.
    CheckWeatherRules(*this);
}
