/*
 * Turns the film's general records into calls on the replayed scene and the text display. Handle
 * is the way in for records: it claims an opcode, checks the length, then updates the remembered
 * state and passes the result on. View records are remembered even while the viewer steers the
 * view, but reach the replay only when he does not; SetOwnView(false) sends the remembered values
 * again. Several records hold both a new and an old value, so the playing direction picks which
 * one applies.
 */
#include "film/reader/film_scene_records.h"

#include <cmath>
#include <cstring>

#include "base/packed_positions.h"
#include "film/replay/film_gun.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"

namespace FILM {
namespace {

float Signed16(const std::uint8_t* at) {
    return static_cast<float>(static_cast<std::int16_t>(GetU16(at)));
}

bool IsViewValue(int op) {
    return (op >= 16 && op <= 23) || op == 28 || op == 29;
}

// Distances are kept in tenths, angles and the zoom in ten-thousandths.
float ViewScale(int op) {
    // Matters only for 21-23 and 29, since the angle records go through ViewAngleOf: a raw 125
    // gives 12.5 in record 21 and 0.0125 in record 23.
    return op == 21 || op == 22 || op == 29 ? 0.1f : 0.0001f;
}

}  // namespace

int SCENE_RECORDS::MinuteOfDay(std::int32_t filmTime) const {
    // With start minute 1430 and 1200000 ms played, 1450 wraps to 10. The start minute is signed
    // and % keeps the sign, so -30 must be lifted to 1410.
    const int minute = (filmTime / 60000 + clock_.startMinute) % 1440;
    return minute < 0 ? minute + 1440 : minute;
}

void SCENE_RECORDS::SetOwnView(bool on) {
    if (ownView_ == on)
        return;
    ownView_ = on;
    if (on)
        return;
    ShowViewMode(viewMode_);
    // Values no record has set yet are skipped, so the view keeps what it has for them.
    for (int op = 16; op < 30; ++op)
        if (recorded_[op])
            replay_.SetViewValues(op, values_[op][0], values_[op][1]);
    replay_.SetPlayerInPlane(inPlane_, watched_);
    replay_.SelectTurret(turret_);
}

void SCENE_RECORDS::ShowViewMode(int mode) {
    liveMode_ = mode;
    replay_.SetViewMode(mode);
}

void SCENE_RECORDS::SelectOwnViewMode(int mode) {
    if (ownView_)
        ShowViewMode(mode);
}

void SCENE_RECORDS::ViewValue(FILM_REPLAY::RECORD record) {
    const int op = record[0];
    const float scale = ViewScale(op);
    const bool angles = op == 28 || (op >= 16 && op <= 20);
    const auto field = [&](std::size_t at) {
        return angles ? ViewAngleOf(GetU16(record.data() + at)) : Signed16(record.data() + at) * scale;
    };
    const float first = field(1);
    // The second field fills bytes 3 and 4, so a shorter record must not be read for it.
    const float second = record.size() >= 5 && op != 29 ? field(3) : 0.0f;
    values_[op] = {first, second};
    recorded_[op] = true;
    if (!ownView_)
        replay_.SetViewValues(op, first, second);
}

void SCENE_RECORDS::Text(FILM_REPLAY::RECORD record, bool forward, std::int32_t filmTime) {
    if (texts_ == nullptr || record.size() < 5)
        return;
    const int op = record[0];
    const int colour = record[2] & 0x3F;
    const int bits = record[2] >> 6;
    const int list = op == 25 ? bits : 0;
    if (!forward) {
        texts_->RemoveLast(list);
        return;
    }
    // The text lies between the colour byte and the trailing length.
    const char* text = reinterpret_cast<const char*>(record.data() + 3);
    // Three bytes before the text and one after leave size - 4: a 12-byte record holds at most 8
    // characters, fewer if a zero comes first.
    const std::string message(text, strnlen(text, record.size() - 4));
    texts_->Show(colour, message);
    texts_->Log(list, colour, MinuteOfDay(filmTime), message);
    if (op == 32 && bits == 1)
        texts_->Caption(message, colour, filmTime);
}

// Reads ten bytes without a check of its own, so the caller must have checked the record's length.
void SCENE_RECORDS::SetClock(const std::uint8_t* at) {
    clock_.frameTime = static_cast<std::int32_t>(GetU32(at));
    clock_.calendar = GetU32(at + 4);
    clock_.startMinute = static_cast<std::int16_t>(GetU16(at + 8));
    replay_.ClockChanged(clock_.frameTime, clock_.calendar, clock_.startMinute);
}

void SCENE_RECORDS::Placed(FILM_REPLAY::RECORD record) {
    // Record 30 changes only the position and the other only the axes; the kept half is sent along
    // each time.
    if (record[0] == 30) {
        GAME::UnpackPositionFine(record.data() + 1, cameraPosition_.data());
    } else {
        std::array<float, 3> forward{}, up{};
        GAME::UnpackOrientation(record.data() + 1, forward.data(), up.data());
        std::array<float, 3> side = {forward[1] * up[2] - forward[2] * up[1],
                                     forward[2] * up[0] - forward[0] * up[2],
                                     forward[0] * up[1] - forward[1] * up[0]};
        const float length = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
        // Forward and up that are nearly parallel give a side of almost no length, which is left
        // undivided.
        if (length >= 0.00001f)
            for (float& c : side) c /= length;
        cameraAxes_ = {forward, up, side};
    }
    replay_.SetPlacedCamera(cameraPosition_, cameraAxes_);
}

// True means the record is claimed, even if its length is wrong and nothing was done; false leaves
// it for other handlers.
bool SCENE_RECORDS::Handle(FILM_REPLAY::RECORD record, bool forward, std::int32_t filmTime) {
    if (record.empty())
        return false;
    const int op = record[0];
    const bool general = op == 10 || op == 11 || (op >= 15 && op <= 25) || (op >= 28 && op <= 32) ||
                         op == 45 || op == 46 || op == 177 || op == 178;
    if (!general)
        return false;
    // Every record's length was checked against the table when the film was
    // read; a stream made elsewhere is checked here again.
    if (RecordSize(record.data(), record.size()) != record.size())
        return true;
    if (IsViewValue(op)) {
        ViewValue(record);
        return true;
    }
    switch (op) {
        case 10:
            SetClock(record.data() + 228);
            replay_.WorldHeader(record);
            break;
        case 11:
            inPlane_ = forward ? record[1] != 0 : record[1] == 0;
            if (!ownView_)
                replay_.SetPlayerInPlane(inPlane_, watched_);
            break;
        case 15:
            viewMode_ = forward ? record[1] : record[2];
            // Mode 9 reached backwards is shown as 15, while viewMode_ still keeps 9.
            if (!ownView_)
                ShowViewMode(!forward && viewMode_ == 9 ? 15 : viewMode_);
            break;
        case 24:
            replay_.SetSceneSide(GetU16(record.data() + 1), forward ? record[3] >> 4 : record[3] & 0x0F);
            break;
        case 25:
        case 32:
            Text(record, forward, filmTime);
            break;
        case 30:
        case 31:
            Placed(record);
            break;
        case 45:
            if (forward && normalPlay_)
                replay_.PlaySound(record[1]);
            break;
        case 46:
            // Two clocks of ten bytes follow the opcode: the first applies forwards, the second
            // backwards.
            SetClock(record.data() + (forward ? 1 : 11));
            break;
        case 177:
            if (inPlane_ && watched_ >= 0 && turret_ >= 0)
                if (FILM_GUN* gun = replay_.Turret(watched_, turret_))
                    gun->SetAimPacked16(GetU16(record.data() + 1),
                                        static_cast<std::int16_t>(GetU16(record.data() + 3)));
            break;
        case 178: {
            const int turret = forward ? record[1] >> 4 : record[1] & 0x0F;
            // 15 stands for no turret: 0xF2 selects none forwards and turret 2 backwards.
            turret_ = turret == 15 ? -1 : turret;
            if (!ownView_)
                replay_.SelectTurret(turret_);
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace FILM
