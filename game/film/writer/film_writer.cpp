/*
 * Starts and ends a film and writes its clock, world, view, text and turret records. Open fills a
 * header, keeps it in memory and writes it as the first record; NextFrame then counts frames and
 * time, and Finish puts those totals into the kept header and writes it over the first record.
 * Most methods pack their arguments and forget them, but the clock and the turret aim are
 * remembered, because later records depend on the last values written. WriteWorldHeader uses the
 * time stored by Open, so it has to come after it.
 */
#include "film/writer/film_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/packed_positions.h"

namespace FILM {
namespace {

WRITER* gRecorder = nullptr;

// Truncates towards zero and keeps the low 16 bits: 12.34 at scale 10 becomes 123. The step
// through a signed 32-bit integer matters for negative values, whose direct conversion from float
// to an unsigned type is undefined.
std::uint16_t Scaled(float value, float scale) {
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(value * scale));
}

// A view angle in [0, 2 pi) in ten-thousandths, so that it fits 16 bits
// whatever turns the view made.
std::uint16_t AngleField(float angle) {
    // The remainder of an infinity or NaN is NaN, which has no defined conversion to an integer.
    if (!std::isfinite(angle))
        return 0;
    double reduced = std::fmod(static_cast<double>(angle), kTwoPi);
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: minus a
    // quarter turn becomes 4.71238 and is stored as 47123.
    if (reduced < 0.0)
        reduced += kTwoPi;
    return static_cast<std::uint16_t>(std::min(static_cast<int>(reduced * 10000.0), kAngleFieldTop));
}

// Up to size - 1 characters of text and zeros after them.
void PutText(std::uint8_t* at, std::size_t size, const std::string& text) {
    std::memset(at, 0, size);
    std::memcpy(at, text.data(), std::min(text.size(), size - 1));
}

void PutSystemTime(std::uint8_t* at, const std::tm& local) {
    // The field order of a Windows SYSTEMTIME, with the weekday before the day of the month.
    // std::tm counts years from 1900 and months from 0, hence the additions, and has no
    // milliseconds, hence the last 0.
    const int fields[8] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_wday, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec,  0};
    for (int i = 0; i < 8; ++i) PutU16(at + 2 * i, static_cast<std::uint16_t>(fields[i]));
}

}  // namespace

// The constant is the 25567 days from 1900 to 1970 in seconds, so Unix time 0 gives 2208988800.
// The sum passes 2^32 at Unix time 2085978496 and starts again from 0.
std::uint32_t CalendarSeconds(std::int64_t unixTime) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(unixTime + 2208988800LL));
}

WRITER* Recorder() {
    return gRecorder;
}

// Only the pointer is kept, not ownership: whoever destroys the writer must first set another or
// null here.
void SetRecorder(WRITER* writer) {
    gRecorder = writer;
}

bool WRITER::Open(const std::string& path, int terrain, std::time_t now, bool inPlace) {
    header_.fill(0);
    header_[0] = 0;
    std::memcpy(header_.data() + 1, kFilmSignature, sizeof kFilmSignature - 1);
    PutU16(header_.data() + kHeaderVersion, kFilmVersion);
    PutU32(header_.data() + kHeaderConstant, 1);
    header_[kHeaderTerrain] = static_cast<std::uint8_t>(terrain);
    header_[kHeaderProtocol] = kProtocolNumber;
    std::tm local{};
    localtime_r(&now, &local);
    PutSystemTime(header_.data() + kHeaderStarted, local);
    PutSystemTime(header_.data() + kHeaderStartedCopy, local);
    openTime_ = now;
    elapsed_ = frames_ = 0;
    tickFrame_ = false;
    clockFrame_ = 0;
    clockCalendar_ = 0;
    clockLocal_ = 0;
    aim_ = {0, 0};
    // Makes the first aim go into the film even when it is 0, 0 and so equal to the remembered
    // one.
    aimForced_ = true;
    planes_.fill(PLANE_ENTRY{});
    if (!(inPlace ? stream_.OpenInPlace(path) : stream_.Open(path)))
        return false;
    // The filled header goes in first (its duration still 0) so that a
    // recording that never closes is a readable film.
    stream_.WriteRecord(header_.data());
    return true;
}

void WRITER::NextFrame() {
    // Decided before the count goes up, so the very first frame ticks. After five frames the
    // first, third and fifth have ticked and the elapsed time is 100.
    tickFrame_ = frames_ % 2 == 0;
    if (tickFrame_) {
        const std::uint8_t tick = kFrameTick;
        WriteFrom(&tick);
    }
    ++frames_;
    elapsed_ += 20;
}

void WRITER::WriteWorldHeader(const WORLD_VALUES& w) {
    std::uint8_t r[238] = {};
    r[0] = 10;
    PutU32(r + 1, w.startTime);
    r[5] = w.sidesRelated ? 1 : 0;
    r[6] = static_cast<std::uint8_t>(w.physics);
    std::memcpy(r + 7, w.realism.data(), w.realism.size());
    r[23] = static_cast<std::uint8_t>(w.day);
    r[24] = static_cast<std::uint8_t>(w.month);
    PutU16(r + 25, static_cast<std::uint16_t>(w.year));
    r[27] = static_cast<std::uint8_t>(w.hour);
    r[28] = static_cast<std::uint8_t>(w.minute);
    // The shift keeps negative offsets down to -1440 storable in an unsigned field: -300 becomes
    // 1140.
    PutU16(r + 29, static_cast<std::uint16_t>(w.timeZone + 1440));
    PutF32(r + 31, w.timeSpeed);
    PutF32(r + 35, w.nightSpeed);
    PutF32(r + 39, w.latitude);
    PutF32(r + 43, w.longitude);
    PutText(r + 47, 16, w.windName);
    PutText(r + 63, 100, w.windParam);
    r[163] = static_cast<std::uint8_t>(w.cloudsType);
    r[164] = static_cast<std::uint8_t>(w.cloudsDensity);
    PutU16(r + 165, static_cast<std::uint16_t>(w.cloudsMinHeight));
    PutU16(r + 167, static_cast<std::uint16_t>(w.cloudsMaxHeight));
    r[169] = static_cast<std::uint8_t>(w.rain);
    r[170] = static_cast<std::uint8_t>(w.killCreditPercent);
    r[171] = static_cast<std::uint8_t>(w.aa);
    r[172] = static_cast<std::uint8_t>(w.aaQuality);
    r[173] = static_cast<std::uint8_t>(w.bomberGunnerQuality);
    PutF32(r + 174, w.tankSpeed);
    PutF32(r + 178, w.shipSpeed);
    PutF32(r + 182, w.trainSpeed);
    PutF32(r + 186, w.fighterRange);
    PutF32(r + 190, w.bomberRange);
    PutF32(r + 194, w.tankRange);
    PutF32(r + 198, w.planeTagRange);
    PutF32(r + 202, w.otherTagRange);
    PutF32(r + 206, w.radarRange);
    r[210] = w.oxygen ? 1 : 0;
    PutF32(r + 211, w.oxygenLevel1);
    PutF32(r + 215, w.oxygenLevel2);
    r[219] = w.headLimited ? 1 : 0;
    std::memcpy(r + 220, w.camps.data(), 8);
    // These become the "last stored" clock that the first record 46 repeats, so they are set here
    // even though the values also go straight into this record.
    clockFrame_ = w.frameTime;
    clockCalendar_ = CalendarSeconds(openTime_);
    clockLocal_ = w.localMinutes;
    PutU32(r + 228, static_cast<std::uint32_t>(clockFrame_));
    PutU32(r + 232, clockCalendar_);
    PutU16(r + 236, static_cast<std::uint16_t>(clockLocal_));
    Write(r);
}

void WRITER::WriteRec11(bool inPlane) {
    const std::uint8_t r[2] = {11, static_cast<std::uint8_t>(inPlane ? 1 : 0)};
    Write(r);
}

void WRITER::WriteViewMode(int mode, int previous) {
    const std::uint8_t r[3] = {15, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(previous)};
    Write(r);
}

void WRITER::WriteViewAngles(std::uint8_t opcode, float first, float second) {
    if (opcode < 16 || opcode > 20)
        return;
    std::uint8_t r[5] = {opcode};
    PutU16(r + 1, AngleField(first));
    PutU16(r + 3, AngleField(second));
    Write(r);
}

void WRITER::WriteViewValue(std::uint8_t opcode, float value) {
    if (opcode < 21 || opcode > 23)
        return;
    std::uint8_t r[3] = {opcode};
    PutU16(r + 1, Scaled(value, opcode == 23 ? 10000.0f : 10.0f));
    Write(r);
}

void WRITER::WriteRec24(int scene, int side, int previous) {
    std::uint8_t r[4] = {24};
    PutU16(r + 1, static_cast<std::uint16_t>(scene));
    // The side takes the upper four bits and the previous one the lower four: side 2 after 1 gives
    // 0x21.
    r[3] = static_cast<std::uint8_t>((side << 4) | (previous & 0x0F));
    Write(r);
}

std::array<std::uint8_t, 256> WRITER::MakeTextRecord(std::uint8_t opcode, int colour, int list,
                                                     const std::string& text) {
    std::array<std::uint8_t, 256> r{};
    // A record is five bytes longer than its text, so 251 characters just fill the 256 bytes and
    // the length byte reaches 255. The text "Hi" gives the opcode, 6, the colour and list byte, H,
    // i, 0 and 6 again: 7 bytes, one more than the length says.
    const std::size_t length = std::min<std::size_t>(text.size(), 251);
    r[0] = opcode;
    r[1] = static_cast<std::uint8_t>(length + 4);
    r[2] = static_cast<std::uint8_t>((colour & 0x3F) | (list & 3) << 6);
    std::memcpy(r.data() + 3, text.data(), length);
    r[3 + length] = 0;
    r[4 + length] = r[1];
    return r;
}

void WRITER::WriteEventText(int colour, int list, const std::string& text) {
    WriteFrom(MakeTextRecord(25, colour, list, text).data());
}

void WRITER::WriteExternalViewAngles(float first, float second) {
    std::uint8_t r[5] = {28};
    PutU16(r + 1, AngleField(first));
    PutU16(r + 3, AngleField(second));
    Write(r);
}

void WRITER::WriteViewDistance(float distance) {
    std::uint8_t r[5] = {29};
    PutU16(r + 1, Scaled(distance, 10.0f));
    Write(r);
}

void WRITER::WriteViewPosition(const float position[3]) {
    std::uint8_t r[10] = {30};
    GAME::PackPositionFine(r + 1, position);
    Write(r);
}

void WRITER::WriteViewOrientation(const float forward[3], const float up[3]) {
    std::uint8_t r[10] = {31};
    GAME::PackOrientation(r + 1, forward, up);
    Write(r);
}

void WRITER::WriteRec45(int sound) {
    const std::uint8_t r[2] = {45, static_cast<std::uint8_t>(sound)};
    Write(r);
}

void WRITER::WriteRec46(std::int32_t frameTime, std::uint32_t calendar, std::int16_t localMinutes) {
    std::uint8_t r[21] = {46};
    PutU32(r + 1, static_cast<std::uint32_t>(frameTime));
    PutU32(r + 5, calendar);
    PutU16(r + 9, static_cast<std::uint16_t>(localMinutes));
    PutU32(r + 11, static_cast<std::uint32_t>(clockFrame_));
    PutU32(r + 15, clockCalendar_);
    PutU16(r + 19, static_cast<std::uint16_t>(clockLocal_));
    Write(r);
    // Replaced only after the old values are packed, so that each record 46 carries the clock of
    // the one before it.
    clockFrame_ = frameTime;
    clockCalendar_ = calendar;
    clockLocal_ = localMinutes;
}

void WRITER::WriteTurretAim(int first, int second) {
    if (!aimForced_ && aim_[0] == first && aim_[1] == second)
        return;
    std::uint8_t r[5] = {177};
    PutU16(r + 1, static_cast<std::uint16_t>(first));
    PutU16(r + 3, static_cast<std::uint16_t>(second));
    Write(r);
    aim_ = {first, second};
    aimForced_ = false;
}

void WRITER::WriteTargetSelect(int turret, int previous) {
    const std::uint8_t r[2] = {178, static_cast<std::uint8_t>((turret & 0x0F) << 4 | (previous & 0x0F))};
    Write(r);
    // A new selection makes the remembered aim meaningless; the flag forces the next aim out
    // whatever its value.
    aim_ = {0, 0};
    aimForced_ = true;
}

bool WRITER::WriteRecordBytes(const std::uint8_t* bytes, std::size_t size) {
    // The header and the ticks belong to the recorder alone.
    if (!IsOpen() || size == 0 || bytes[0] == 0 || bytes[0] == kFrameTick || RecordSize(bytes, size) != size)
        return false;
    WriteFrom(bytes);
    return true;
}

bool WRITER::Finish(const std::string& name) {
    if (!stream_.IsOpen())
        return false;
    const std::uint8_t tick = kFrameTick;
    // Written directly rather than through NextFrame, so this tick adds nothing to the frames or
    // the elapsed time. It has to precede Close, as does the header rewrite.
    WriteFrom(&tick);
    SetHeaderName(header_, name);
    PutU32(header_.data() + kHeaderDuration, elapsed_);
    PutU32(header_.data() + kHeaderTicks, frames_ / 2);
    stream_.RewriteFirstRecord(header_.data(), kHeaderSize);
    return stream_.Close();
}

}  // namespace FILM
