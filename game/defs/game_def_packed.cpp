// The packed form of a GAME_DEF: the byte 'v', then every packed item in a
// fixed order (little-endian, texts zero-terminated), the plane block, the
// ordnance windows, 72 flags in nine bytes and the three 16-byte option
// sets; the whole buffer passes through the word scrambler.

#include <cstring>

#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "files/word_scrambler.h"

namespace {

// Equals the size of the planes table, so a highest index below it keeps the reading loop inside
// the table.
constexpr int kMaxPlaneEntries = 128;
// Marks an absent value in a one-byte item. A real 255 cannot be told from it where OrNone and
// FromNone are used.
constexpr std::uint8_t kNone = 255;
// Shifts the time zone so that negative values down to -1440 fit an unsigned 16-bit item: 180 is
// stored as 1620, -60 as 1380.
constexpr int kTimeZoneBias = 1440;
// Shifts limitBase into a byte, so -125 is stored as 0 and 0 as 125. The largest usable base is
// 129, stored as 254, since 130 would give 255, the mark for no limits.
constexpr int kLimitBaseBias = 125;

// Appends to the packed form; flags fill bytes from their highest bit down.
class WRITER {
public:
    // Starts the form over by emptying the array. The array is held by reference and must outlive
    // the writer.
    explicit WRITER(CORE::ARRAY<std::uint8_t>& out) : out_(out) { out_.Clear(); }

    // Keeps the low eight bits, so -1 goes out as 255 and 256 as 0. Resetting bit_ closes a flag
    // byte in progress; the next Bit call then opens a new one.
    void U8(std::int32_t value) {
        out_.Add(static_cast<std::uint8_t>(value));
        bit_ = -1;
    }
    // The low byte goes first: 1620 becomes 84, then 6. Bits above the sixteenth are dropped.
    void U16(std::int32_t value) {
        U8(value);
        U8(value >> 8);
    }
    void I32(std::int32_t value) {
        U16(value);
        U16(value >> 16);
    }
    // Sends the bit pattern of the float, so the value comes back exactly, with no rounding
    // through text or integers.
    void F32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        I32(static_cast<std::int32_t>(bits));
    }
    // The + 1 takes in the terminating zero, which is the sole mark of the end for READER::Text.
    // An empty text therefore still costs one byte, and a zero inside a text would end it early on
    // reading.
    void Text(const CORE::STRING& text) {
        out_.AppendRange(reinterpret_cast<const std::uint8_t*>(text.c_str()),
                         reinterpret_cast<const std::uint8_t*>(text.c_str()) + text.Length() + 1);
        bit_ = -1;
    }
    void Bytes(const std::uint8_t* bytes, int length) {
        out_.AppendRange(bytes, bytes + length);
        bit_ = -1;
    }
    void Bit(std::int32_t flag) {
        // A fresh zero byte is added when none is open, and its first flag gets the value 128.
        // Flags 1, 0, 1 give 128 + 32 = 160. After the eighth flag bit_ falls to -1, so the ninth
        // opens the next byte.
        if (bit_ < 0) {
            out_.Add(0);
            bit_ = 7;
        }
        if (flag != 0)
            out_[out_.Count() - 1] = static_cast<std::uint8_t>(out_[out_.Count() - 1] | 1u << bit_);
        --bit_;
    }

private:
    CORE::ARRAY<std::uint8_t>& out_;
    // The bit the next flag takes, 7 down to 0; -1 means that no flag byte is open.
    int bit_ = -1;
};

// Reads a form in bounds: once an item runs past the end, every later read
// answers 0 and Ok() is false.
class READER {
public:
    // Holds a pointer and not a copy, so the bytes must outlive the reader and whatever Bytes()
    // returned.
    READER(const std::uint8_t* bytes, int length) : p_(bytes), length_(length) {}
    bool Ok() const { return ok_; }
    int At() const { return at_; }

    bool Take(int n) {
        // Comparing with the bytes left, instead of adding n to at_, cannot overflow for a large
        // n. Once ok_ is false it stays so, which lets a caller read a long row of items and test
        // Ok() once at the end.
        if (!ok_ || n > length_ - at_) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    // Take has already moved at_ past the item, so the byte lies at at_ - 1; the wider reads below
    // step back by their own size in the same way.
    std::int32_t U8() { return Take(1) ? p_[at_ - 1] : 0; }
    std::int32_t U16() { return Take(2) ? static_cast<std::int32_t>(CORE::LoadLE16(p_ + at_ - 2)) : 0; }
    std::int32_t I32() { return Take(4) ? CORE::LoadLEInt32(p_ + at_ - 4) : 0; }
    float F32() {
        const std::uint32_t bits = Take(4) ? CORE::LoadLE32(p_ + at_ - 4) : 0;
        float value = 0.0f;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    CORE::STRING Text() {
        if (!ok_)
            return {};
        // The search covers just the bytes left, so a text without its zero fails the reader and
        // does not run past the buffer. At the very end there are no bytes to search, which fails
        // as well.
        const void* zero = std::memchr(p_ + at_, 0, static_cast<std::size_t>(length_ - at_));
        if (zero == nullptr) {
            ok_ = false;
            return {};
        }
        const int length = static_cast<int>(static_cast<const std::uint8_t*>(zero) - (p_ + at_));
        CORE::STRING text = CORE::STRING::FromBytes(length, reinterpret_cast<const char*>(p_ + at_));
        // Steps over the terminating zero too, to stand on the next item.
        at_ += length + 1;
        return text;
    }
    // Answers a pointer into the buffer, or null when fewer than n bytes are left; callers test
    // for failure before they use it.
    const std::uint8_t* Bytes(int n) { return Take(n) ? p_ + at_ - n : nullptr; }

private:
    const std::uint8_t* p_;
    int length_;
    int at_ = 0;
    bool ok_ = true;
};

using FLAG = std::int32_t GAME_DEF_RULES::*;

// The 72 flags in their order in the nine flag bytes.
constexpr FLAG kFlags[72] = {
    &GAME_DEF_RULES::subscription,
    &GAME_DEF_RULES::allowTerrainChange,
    &GAME_DEF_RULES::tournamentActive,
    &GAME_DEF_RULES::ghosting,
    &GAME_DEF_RULES::lastIsWinner,
    &GAME_DEF_RULES::rocketsFighters,
    &GAME_DEF_RULES::rocketsBombers,
    &GAME_DEF_RULES::bombsFighters,
    &GAME_DEF_RULES::bombsBombers,
    &GAME_DEF_RULES::limitedBombs,
    &GAME_DEF_RULES::torpedoes,
    &GAME_DEF_RULES::limitedTorpedoes,
    &GAME_DEF_RULES::otherGunnersAI,
    &GAME_DEF_RULES::limitedFuel,
    &GAME_DEF_RULES::runwayCollisions,
    &GAME_DEF_RULES::carrierTabbing,
    &GAME_DEF_RULES::carrierLandingReal,
    &GAME_DEF_RULES::carrierArresterCableReal,
    &GAME_DEF_RULES::global,
    &GAME_DEF_RULES::ai,
    &GAME_DEF_RULES::exitAsCrash,
    &GAME_DEF_RULES::aa,
    &GAME_DEF_RULES::friendlyResources,
    &GAME_DEF_RULES::invincibleAA,
    &GAME_DEF_RULES::enemyMapPointer,
    &GAME_DEF_RULES::enemyPointerToShips,
    &GAME_DEF_RULES::changeAirfield,
    &GAME_DEF_RULES::redout,
    &GAME_DEF_RULES::blackout,
    &GAME_DEF_RULES::onlyCockpitView,
    &GAME_DEF_RULES::highlightAirfields,
    &GAME_DEF_RULES::targetBrackets,
    &GAME_DEF_RULES::headMovementLimited,
    &GAME_DEF_RULES::hitToMeReport,
    &GAME_DEF_RULES::hitToTargetReport,
    &GAME_DEF_RULES::fullScreen,
    &GAME_DEF_RULES::cockpit,
    &GAME_DEF_RULES::cockpitPadlockedEnemy,
    &GAME_DEF_RULES::cockpitPadlockedTeammate,
    &GAME_DEF_RULES::cockpitPadlockedTank,
    &GAME_DEF_RULES::cockpitPadlockedBuilding,
    &GAME_DEF_RULES::externalParallelPlane,
    &GAME_DEF_RULES::externalParallelGround,
    &GAME_DEF_RULES::stationaryRepeatPan,
    &GAME_DEF_RULES::stationaryTracking,
    &GAME_DEF_RULES::tankGroup,
    &GAME_DEF_RULES::bombardier,
    &GAME_DEF_RULES::tagName,
    &GAME_DEF_RULES::tagDistance,
    &GAME_DEF_RULES::tagCountry,
    &GAME_DEF_RULES::tagSquadron,
    &GAME_DEF_RULES::tagRank1,
    &GAME_DEF_RULES::tagRank2,
    &GAME_DEF_RULES::tagRank3,
    &GAME_DEF_RULES::tagAces,
    &GAME_DEF_RULES::tagMedal,
    &GAME_DEF_RULES::tagPlaneType,
    &GAME_DEF_RULES::tagPlane,
    &GAME_DEF_RULES::tagTank,
    &GAME_DEF_RULES::tagShip,
    &GAME_DEF_RULES::tagTrain,
    &GAME_DEF_RULES::tagCar,
    &GAME_DEF_RULES::tagMan,
    &GAME_DEF_RULES::oxygenAvailable,
    &GAME_DEF_RULES::radarWorks,
    &GAME_DEF_RULES::radarFriendsColored,
    &GAME_DEF_RULES::radarEnemiesColored,
    &GAME_DEF_RULES::radarShowGroundObjects,
    &GAME_DEF_RULES::rain,
    &GAME_DEF_RULES::rollingPlaneSetActive,
    &GAME_DEF_RULES::rollingOrdnanceActive,
    &GAME_DEF_RULES::useSceneUnitProducers,
};

using NUMBER = std::int32_t GAME_DEF_RULES::*;

// The sixteen damage and quality bytes, in order.
constexpr NUMBER kDamageBytes[16] = {
    &GAME_DEF_RULES::fighterDamagePercent, &GAME_DEF_RULES::bomberDamagePercent,
    &GAME_DEF_RULES::shipDamagePercent,    &GAME_DEF_RULES::killCreditPercent,
    &GAME_DEF_RULES::repairTime,           &GAME_DEF_RULES::friendlyDamage,
    &GAME_DEF_RULES::buildingDamage,       &GAME_DEF_RULES::buildingsArmor,
    &GAME_DEF_RULES::buildingsScore,       &GAME_DEF_RULES::buildingsLife,
    &GAME_DEF_RULES::buildingsRepairRate,  &GAME_DEF_RULES::aaQuality,
    &GAME_DEF_RULES::flakQuality,          &GAME_DEF_RULES::bomberGunnerQuality,
    &GAME_DEF_RULES::shipAAQuality,        &GAME_DEF_RULES::tankAAQuality,
};

// Pack and Unpack both walk these member tables, so writing and reading cannot drift apart. The
// order is part of the form: moving, adding or removing a member changes how existing forms are
// read.
constexpr NUMBER kMiscBytes[5] = {
    &GAME_DEF_RULES::changeCampDelay,     &GAME_DEF_RULES::playerMissionsTime,
    &GAME_DEF_RULES::gameEventsTime,      &GAME_DEF_RULES::cratersVanishDelay,
    &GAME_DEF_RULES::cratersVanishNumber,
};

constexpr NUMBER kPlaneSettingBytes[7] = {
    &GAME_DEF_RULES::limitedRockets,         &GAME_DEF_RULES::limitedParatroopers,
    &GAME_DEF_RULES::rocketFuseType,         &GAME_DEF_RULES::limitedAmmo,
    &GAME_DEF_RULES::bomberGunnerClutch,     &GAME_DEF_RULES::carrierTakeoffInterval,
    &GAME_DEF_RULES::carrierTakeoffRequests,
};

using DISTANCE = float GAME_DEF_RULES::*;

// Each distance takes four bytes as a float, 40 bytes in all.
constexpr DISTANCE kRanges[10] = {
    &GAME_DEF_RULES::rangeInformation,     &GAME_DEF_RULES::rangeFighterPlane,
    &GAME_DEF_RULES::rangeBomberPlane,     &GAME_DEF_RULES::rangeTank,
    &GAME_DEF_RULES::rangePlaneTag,        &GAME_DEF_RULES::rangeOtherTag,
    &GAME_DEF_RULES::rangePadlock,         &GAME_DEF_RULES::rangePadlockTank,
    &GAME_DEF_RULES::rangePadlockBuilding, &GAME_DEF_RULES::rangeChat,
};

// Any negative value becomes 255, so a -5 comes back from FromNone as -1.
std::int32_t OrNone(std::int32_t value) {
    return value < 0 ? kNone : value;
}

std::int32_t FromNone(std::int32_t byte) {
    return byte == kNone ? -1 : byte;
}

// Entries vary in size: one byte for a plane with no camps, four for one without limits, six for
// one with them. They are collected in a block of their own first, because the highest index and
// the block's length in bytes stand before them.
void WritePlaneBlock(WRITER& w, const GAME_DEF_RULES& d) {
    CORE::ARRAY<std::uint8_t> block;
    WRITER b(block);
    // Brings the index into 0 to 127, the bounds of the table. Entry 0 is written even when no
    // plane was set, so the block has at least one byte.
    const int highest = d.highestPlaneIndex < 0 ? 0 : d.highestPlaneIndex & 0x7F;
    for (int i = 0; i <= highest; ++i) {
        const GAME_DEF_RULES::PLANE_SETTING& plane = d.planes[i];
        b.U8(plane.campMask);
        if (plane.campMask == 0)
            continue;
        if (plane.hasLimits == 0) {
            // This one byte takes the place of the limit base and tells the reader that the
            // divisor and cap do not follow.
            b.U8(kNone);
        } else {
            b.U8(plane.limitBase + kLimitBaseBias);
            b.U8(plane.limitDivisor);
            b.U8(plane.limitCap);
        }
        b.U8(OrNone(plane.rollingStart));
        b.U8(OrNone(plane.rollingStop));
    }
    w.U8(highest);
    w.U16(block.Count());
    w.Bytes(block.data(), block.Count());
}

// The number of records stands before them and is known after the loop, hence the separate array.
// At most 248 windows exist, so both the count and a window's number fit in a byte.
void WriteOrdnance(WRITER& w, const GAME_DEF_RULES& d) {
    CORE::ARRAY<std::uint8_t> records;
    WRITER r(records);
    int count = 0;
    for (int i = 0; i < GAME_DEF_RULES::kOrdnanceWindows; ++i) {
        const GAME_DEF_RULES::ORDNANCE_WINDOW& window = d.ordnance[i];
        // A window of two zeros is left out, since ReadOrdnance resets the windows to that value
        // before it fills in the records.
        if (window.start == 0 && window.stop == 0)
            continue;
        r.U8(i);
        r.U8(OrNone(window.start));
        r.U8(window.stop);
        ++count;
    }
    w.U8(count);
    w.Bytes(records.data(), records.Count());
}

bool ReadPlaneBlock(READER& r, GAME_DEF_RULES& d) {
    // Planes above the highest index, and the limits of planes sent without them, are not in the
    // block. The reset keeps the record's earlier values from showing through there.
    for (GAME_DEF_RULES::PLANE_SETTING& plane : d.planes) plane = GAME_DEF_RULES::PLANE_SETTING{};
    d.highestPlaneIndex = r.U8();
    const int length = r.U16();
    const std::uint8_t* bytes = r.Bytes(length);
    // Must come before the loop: bytes is null after a failed read, and the index byte could be as
    // high as 255, past the end of planes.
    if (!r.Ok() || d.highestPlaneIndex >= kMaxPlaneEntries)
        return false;
    // A second reader bounded by the block keeps a faulty entry from taking bytes of the items
    // that follow. With highest index 1, a campless plane and one without limits, the length must
    // be 1 + 4 = 5.
    READER b(bytes, length);
    for (int i = 0; i <= d.highestPlaneIndex; ++i) {
        GAME_DEF_RULES::PLANE_SETTING& plane = d.planes[i];
        plane.campMask = b.U8();
        if (plane.campMask == 0)
            continue;
        const std::int32_t limits = b.U8();
        if (limits != kNone) {
            plane.hasLimits = 1;
            plane.limitBase = limits - kLimitBaseBias;
            plane.limitDivisor = b.U8();
            plane.limitCap = b.U8();
        }
        plane.rollingStart = FromNone(b.U8());
        plane.rollingStop = FromNone(b.U8());
    }
    // The block's length must be exactly what its entries take.
    return b.Ok() && b.At() == length;
}

void ReadOrdnance(READER& r, GAME_DEF_RULES& d) {
    for (GAME_DEF_RULES::ORDNANCE_WINDOW& window : d.ordnance) window = GAME_DEF_RULES::ORDNANCE_WINDOW{};
    const int count = r.U8();
    // Stops as soon as the form runs out. That failure is not answered here; it stays in the
    // reader, where Unpack finds it in its last check.
    for (int i = 0; i < count && r.Ok(); ++i) {
        // The three bytes are read before the number is judged, so a skipped record leaves the
        // reader at the start of the next. When a number occurs twice, the later record wins.
        const int number = r.U8();
        const std::int32_t start = FromNone(r.U8());
        const std::int32_t stop = r.U8();
        if (!r.Ok() || number >= GAME_DEF_RULES::kOrdnanceWindows)
            continue;  // window numbers past the tables are skipped
        d.ordnance[number] = {start, stop};
    }
}

}  // namespace

// The order and width of the items must match Unpack one for one, as no item carries a name or a
// tag. The script, the source path and the extra parameters are not written. camps must not be
// null.
void GAME_DEF::Pack() {
    WRITER w(packed_);
    const GAME_DEF_RULES& d = *this;
    w.U8(kPackVersion);
    w.I32(d.identifier);
    w.I32(d.creationGameTime);
    w.I32(static_cast<std::int32_t>(d.creationCalendarTime));
    w.Text(camps->Text());
    w.U16(d.index);
    w.U16(d.lobbyIndex);
    w.Text(d.name);
    w.Text(d.comment);
    w.Text(d.password);
    w.U8(d.type);
    w.Text(d.lobbyType);
    w.U16(d.maxClients);
    w.U16(d.maxObjects);
    for (std::int32_t camp : d.translation) w.I32(camp);
    w.U8(d.terrain);
    w.U8(d.start);
    // Four bytes each, so that -1 comes back as -1; a two-byte item would return 65535.
    for (std::int32_t airfield : d.startAirfield) w.I32(airfield);
    w.I32(d.startAirfieldAll);
    w.U8(d.minRank);
    w.U8(d.maxRank);
    w.Text(d.backgroundName);
    w.U8(d.day);
    w.U8(d.month);
    w.U16(d.year);
    w.U8(d.hour);
    w.U8(d.minute);
    w.U16(d.timeZone + kTimeZoneBias);
    w.F32(d.timeSpeed);
    w.F32(d.nightSpeed);
    w.F32(d.latitude);
    w.F32(d.longitude);
    w.Text(d.windName);
    w.Text(d.windParam);
    w.U8(d.cloudsType);
    w.U8(d.cloudsDensity);
    w.U16(d.cloudsMinHeight);
    w.U16(d.cloudsMaxHeight);
    w.U8(d.fuelDurationPercent);
    w.U8(d.defaultFuelDuration);
    w.U8(d.runwayAngle);
    // The fraction is cut off here, while the next item keeps tenths: 2.0 is stored as 20, and one
    // byte reaches up to 25.5.
    w.U8(static_cast<std::int32_t>(d.playersProportionPercent));
    w.U8(static_cast<std::int32_t>(d.playersProportionMax * 10.0f));
    for (NUMBER field : kDamageBytes) w.U8(d.*field);
    w.F32(d.tankSpeedMult);
    w.F32(d.shipSpeedMult);
    w.F32(d.trainSpeedMult);
    w.U8(d.defensePercent);
    w.U8(d.attackPercent);
    w.U8(d.capturePercent);
    // Stored in tens to fit a byte: 300 becomes 30, and 305 comes back as 300. The largest delay
    // that fits is 2550.
    w.U8(d.attackToggleDelay / 10);
    w.U8(d.defenseToggleDelay / 10);
    w.U8(d.underAttackToggleDelay / 10);
    w.U16(d.friendsForce);
    w.U16(d.enemiesForce);
    w.Text(d.winnerProc);
    w.Text(d.scoreTableName);
    w.U8(d.initialStorage);
    w.F32(d.supplyResourceRadius);
    w.F32(d.parachuteResourceRadius);
    w.F32(d.enemyMapPointerHeight);
    w.U8(d.radar);
    w.U8(d.map);
    w.U8(d.mapShips);
    w.U8(d.sceneDetail);
    WritePlaneBlock(w, d);
    w.U8(d.rollingYear);
    w.U8(d.rollingMonth);
    WriteOrdnance(w, d);
    for (DISTANCE field : kRanges) w.F32(d.*field);
    w.F32(d.radarRangeMultiplier);
    w.U8(d.radarShowRange);
    w.F32(d.radarAboveTerrainLevel);
    w.U8(d.startDelay);
    w.U8(d.shootDelay);
    w.U8(d.lives);
    w.F32(d.oxygenLevel1);
    w.F32(d.oxygenLevel2);
    for (NUMBER field : kMiscBytes) w.U8(d.*field);
    for (NUMBER field : kPlaneSettingBytes) w.U8(d.*field);
    for (FLAG flag : kFlags) w.Bit(d.*flag);
    w.U8(d.physicsLevel);
    for (const PACKED_PHYSICS_OPTIONS& set : d.physics) w.Bytes(set.data(), static_cast<int>(set.size()));
    // Has to be last, because the writer sets flag bits in bytes it has already added. From here
    // on packed_ holds the scrambled form, which Unpack expects.
    GAME::ScrambleWords(packed_.data(), static_cast<std::size_t>(packed_.Count()));
}

bool GAME_DEF::Unpack(const std::uint8_t* bytes, int length) {
    if (bytes == nullptr || length <= 0)
        return false;
    CORE::ARRAY<std::uint8_t> work;
    // Unscrambling works in place and the caller's bytes are const, so it is done on a copy. The
    // reader and the flags pointer below point into this copy.
    work.AppendRange(bytes, bytes + length);
    GAME::UnscrambleWords(work.data(), static_cast<std::size_t>(length));

    // Read into a copy, so that a refused form leaves the record as it was.
    GAME_DEF_RULES d = *this;
    READER r(work.data(), length);
    r.U8();  // the version byte
    d.identifier = r.I32();
    d.creationGameTime = r.I32();
    d.creationCalendarTime = static_cast<std::uint32_t>(r.I32());
    const CORE::STRING campText = r.Text();
    d.index = r.U16();
    d.lobbyIndex = r.U16();
    d.name = r.Text();
    d.comment = r.Text();
    d.password = r.Text();
    d.type = r.U8();
    d.lobbyType = r.Text();
    d.maxClients = r.U16();
    d.maxObjects = r.U16();
    for (std::int32_t& camp : d.translation) camp = r.I32();
    d.terrain = r.U8();
    d.start = r.U8();
    for (std::int32_t& airfield : d.startAirfield) airfield = r.I32();
    d.startAirfieldAll = r.I32();
    d.minRank = r.U8();
    d.maxRank = r.U8();
    d.backgroundName = r.Text();
    d.day = r.U8();
    d.month = r.U8();
    d.year = r.U16();
    d.hour = r.U8();
    d.minute = r.U8();
    d.timeZone = r.U16() - kTimeZoneBias;
    d.timeSpeed = r.F32();
    d.nightSpeed = r.F32();
    d.latitude = r.F32();
    d.longitude = r.F32();
    d.windName = r.Text();
    d.windParam = r.Text();
    d.cloudsType = r.U8();
    d.cloudsDensity = r.U8();
    d.cloudsMinHeight = r.U16();
    d.cloudsMaxHeight = r.U16();
    d.fuelDurationPercent = r.U8();
    d.defaultFuelDuration = r.U8();
    d.runwayAngle = r.U8();
    d.playersProportionPercent = static_cast<float>(r.U8());
    // Undoes the tenths of Pack: 20 becomes 2.0.
    d.playersProportionMax = static_cast<float>(r.U8()) * 0.1f;
    for (NUMBER field : kDamageBytes) d.*field = r.U8();
    d.tankSpeedMult = r.F32();
    d.shipSpeedMult = r.F32();
    d.trainSpeedMult = r.F32();
    d.defensePercent = r.U8();
    d.attackPercent = r.U8();
    d.capturePercent = r.U8();
    d.attackToggleDelay = r.U8() * 10;
    d.defenseToggleDelay = r.U8() * 10;
    d.underAttackToggleDelay = r.U8() * 10;
    d.friendsForce = r.U16();
    d.enemiesForce = r.U16();
    d.winnerProc = r.Text();
    d.scoreTableName = r.Text();
    d.initialStorage = r.U8();
    d.supplyResourceRadius = r.F32();
    d.parachuteResourceRadius = r.F32();
    d.enemyMapPointerHeight = r.F32();
    d.radar = r.U8();
    d.map = r.U8();
    d.mapShips = r.U8();
    d.sceneDetail = r.U8();
    // Checked at once and not with the final Ok(), because a block can be wrong while the outer
    // reader is still in bounds, for instance when its length disagrees with its entries.
    if (!ReadPlaneBlock(r, d))
        return false;
    d.rollingYear = r.U8();
    d.rollingMonth = r.U8();
    ReadOrdnance(r, d);
    for (DISTANCE field : kRanges) d.*field = r.F32();
    d.radarRangeMultiplier = r.F32();
    d.radarShowRange = r.U8();
    d.radarAboveTerrainLevel = r.F32();
    d.startDelay = r.U8();
    d.shootDelay = r.U8();
    d.lives = r.U8();
    d.oxygenLevel1 = r.F32();
    d.oxygenLevel2 = r.F32();
    for (NUMBER field : kMiscBytes) d.*field = r.U8();
    for (NUMBER field : kPlaneSettingBytes) d.*field = r.U8();
    // May be null at this point; the bits are taken out after the Ok() check below, which rules
    // that out.
    const std::uint8_t* flags = r.Bytes(9);
    d.physicsLevel = r.U8();
    for (PACKED_PHYSICS_OPTIONS& set : d.physics) {
        const std::uint8_t* form = r.Bytes(static_cast<int>(set.size()));
        if (form != nullptr)
            std::memcpy(set.data(), form, set.size());
    }
    // One check covers the long row of reads above: if an item ran past the end, the zeros read
    // since then are dropped together with d.
    if (!r.Ok())
        return false;
    // Flag i sits in byte i / 8, counted from the highest bit: flag 10, torpedoes, is in byte 1 at
    // bit 7 - 2 = 5. The fields come back as 0 or 1, whatever non-zero value was packed.
    for (int i = 0; i < 72; ++i) d.*kFlags[i] = (flags[i / 8] >> (7 - i % 8)) & 1;
    CheckWeatherRules(d);

    // Assigns the plain rules alone. The extra parameters and packed_ stay as they were, so the
    // caller has to bring the byte form up to date, as SetFromPacked and Copy do.
    static_cast<GAME_DEF_RULES&>(*this) = d;
    // The form carries the camp text alone, so the alliances are worked out again from it by
    // Parse(), which must follow SetText(). This waits until the form is accepted, so a refused
    // one leaves camps untouched.
    camps->SetText(campText.c_str());
    camps->Parse();
    return true;
}
