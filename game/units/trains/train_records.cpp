/*
 * Packs a train's make-up and its running state into fixed-size little-endian byte arrays and
 * reads them back. The writers take the first car as the train's reference point. The readers
 * decode into a local value and copy it out only after the checks pass, so a refused record leaves
 * the output untouched. ApplyTrainState then lays the other cars out behind the first and brings
 * the dead cars into line with the received mask.
 */
#include "units/trains/train_records.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/packed_positions.h"
#include "core/base/byte_order.h"
#include "units/trains/train.h"

namespace AI {

namespace {

void PutFloat(std::uint8_t* p, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    CORE::StoreLE32(p, bits);
}

float GetFloat(const std::uint8_t* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutLE16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value & 0xff);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

int GetLE16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

constexpr int kSides = 5;

}  // namespace

std::array<std::uint8_t, kTrainCreationBytes> WriteTrainCreation(const TRAIN& train) {
    std::array<std::uint8_t, kTrainCreationBytes> out{};
    const RAILCAR* first = train.First();
    out[0] = static_cast<std::uint8_t>(0x04 | ((train.GetSide() & 7) << 4));
    if (first == nullptr)
        return out;
    out[1] = static_cast<std::uint8_t>(first->Record().ObjectNumber() & 0xff);
    out[2] = static_cast<std::uint8_t>((train.Mode() & 3) | ((first->position.backward != 0 ? 1 : 0) << 2));
    out[3] = static_cast<std::uint8_t>(first->position.line & 0xff);
    PutLE16(out.data() + 4, static_cast<std::uint32_t>(first->position.point));
    PutFloat(out.data() + 6, first->position.offset);
    int entry = 0, object = -1, count = 0;
    // Writes the run gathered so far. Three cars of object 7 become 7 | (3 << 8) = 775, and a run
    // beyond the last entry slot is dropped. The call made before any car is counted does nothing,
    // as count is still 0.
    const auto flush = [&] {
        if (count > 0 && entry < kTrainCreationEntries) {
            PutLE16(out.data() + 10 + 2 * entry, static_cast<std::uint32_t>(object | (count << 8)));
            ++entry;
        }
    };
    for (int i = 1; i < train.CarCount(); ++i) {
        const int number = train.CarAt(i)->Record().ObjectNumber() & 0xff;
        // The count has one byte, so a run of 255 is closed and the same object starts a new one.
        // The initial object of -1 matches no masked number, so the first car opens a run.
        if (number != object || count == 255) {
            flush();
            object = number;
            count = 0;
        }
        ++count;
    }
    flush();
    return out;
}

bool ReadTrainCreation(const std::uint8_t* data, std::size_t size, TRAIN_CREATION* out, std::string* error) {
    if (data == nullptr || size < kTrainCreationBytes) {
        *error = "a train creation record of " + std::to_string(size) + " bytes, 74 needed";
        return false;
    }
    TRAIN_CREATION r;
    r.side = (data[0] >> 4) & 7;
    if (r.side >= kSides) {
        *error = "a train of side " + std::to_string(r.side);
        return false;
    }
    r.firstObject = data[1];
    r.mode = data[2] & 3;
    r.position.backward = (data[2] >> 2) & 1;
    r.position.line = data[3];
    r.position.point = GetLE16(data + 4);
    r.position.offset = GetFloat(data + 6);
    if (!std::isfinite(r.position.offset)) {
        *error = "a train offset that is not a number";
        return false;
    }
    // The first car is not in the entries, so they may add 31 at most. A zero entry ends the list,
    // matching the zeros the writer leaves behind the last run.
    int cars = 1;
    for (int i = 0; i < kTrainCreationEntries; ++i) {
        const int entry = GetLE16(data + 10 + 2 * i);
        if (entry == 0)
            break;
        const int count = entry >> 8;
        cars += count;
        if (cars > 32) {
            *error = "a train of more than 32 cars";
            return false;
        }
        if (count > 0)
            r.entries.emplace_back(entry & 0xff, count);
    }
    *out = std::move(r);
    return true;
}

std::array<std::uint8_t, kTrainStateBytes> WriteTrainState(const TRAIN& train) {
    std::array<std::uint8_t, kTrainStateBytes> out{};
    const RAILCAR* first = train.First();
    if (first == nullptr)
        return out;
    const float at[3] = {first->at.x, first->at.y, first->at.z};
    GAME::PackPositionCoarse(out.data(), at);
    out[7] = static_cast<std::uint8_t>((train.GetSide() & 0x0f) | ((train.Mode() & 3) << 4) |
                                       ((first->position.backward != 0 ? 1 : 0) << 6));
    // Two bytes hold speeds from 0 to just under 128 in steps of 1/512: 10.5 is stored as 5376,
    // and 200 is clamped to 65535.
    const float speed = std::fmin(std::fmax(train.speed * 512.0f, 0.0f), 65535.0f);
    PutLE16(out.data() + 8, static_cast<std::uint32_t>(speed));
    out[10] = static_cast<std::uint8_t>(first->position.line & 0xff);
    PutLE16(out.data() + 11, static_cast<std::uint32_t>(first->position.point));
    PutFloat(out.data() + 13, first->position.offset);
    CORE::StoreLE32(out.data() + 17, train.deadMask);
    return out;
}

bool ReadTrainState(const std::uint8_t* data, std::size_t size, const ROADMAP& map, TRAIN_STATE* out) {
    if (data == nullptr || size < kTrainStateBytes)
        return false;
    TRAIN_STATE s;
    s.side = data[7] & 7;
    s.mode = (data[7] >> 4) & 3;
    s.position.backward = (data[7] >> 6) & 1;
    s.speed = static_cast<float>(GetLE16(data + 8)) / 512.0f;
    s.position.line = data[10];
    s.position.point = GetLE16(data + 11);
    s.position.offset = GetFloat(data + 13);
    s.deadMask = CORE::LoadLE32(data + 17);
    // Line and point come from unsigned bytes and cannot be negative, so upper bounds are enough.
    // The line must pass before it indexes Lines(), and the point before SegmentLength uses it.
    if (s.side >= kSides || s.position.line >= static_cast<int>(map.Lines().size()))
        return false;
    const ROAD& line = map.Lines()[s.position.line];
    if (s.position.point >= line.pointCount || !std::isfinite(s.position.offset))
        return false;
    const float segment = line.SegmentLength(s.position.point);
    // The offset's sign has to agree with the direction. On a segment of 40, a forward train may
    // have 0 to 40 and a backward one -40 up to, but not including, 0.
    const bool inside = s.position.backward != 0 ? s.position.offset < 0.0f && -s.position.offset <= segment
                                                 : s.position.offset >= 0.0f && s.position.offset <= segment;
    if (!inside)
        return false;
    *out = s;
    return true;
}

void ApplyTrainState(TRAIN& train, const TRAIN_STATE& state) {
    RAILCAR* first = train.First();
    if (first == nullptr)
        return;
    if (state.side != train.GetSide())
        train.SetSide(state.side);
    train.speed = state.speed;
    train.SetMode(state.mode);
    first->position = state.position;
    const RAILCAR* ahead = first;
    for (int i = 1; i < train.CarCount(); ++i) {
        RAILCAR* car = train.CarAt(i);
        // A car takes the position of the one ahead, then drops back by that car's rear length,
        // its own front length and a gap of 1. With lengths 10 and 12, a first car at offset 5
        // puts the next at -18.
        car->position = ahead->position;
        car->position.offset =
            ahead->position.offset - (ahead->Record().RearLength() + 1.0f + car->Record().FrontLength());
        ahead = car;
    }
    for (const auto& car : train.Cars()) car->PlaceOnRail();
    // XOR picks the cars whose dead bit differs, so cars already in the right state are neither
    // hit nor repaired again. It is taken once before the loop, so later changes to the train's
    // mask cannot alter which cars are visited.
    const std::uint32_t changed = state.deadMask ^ train.deadMask;
    for (int i = 0; i < train.CarCount() && i < 32; ++i) {
        if ((changed & (1u << i)) == 0)
            continue;
        RAILCAR* car = train.CarAt(i);
        if ((state.deadMask & (1u << i)) != 0)
            car->TakeDamage(static_cast<float>(car->Record().HitPoints() + 100), !train.IsActive());
        else
            car->Repair();
    }
    // Activation comes last, so that deaths applied to a still inactive train pass true as
    // TakeDamage's second argument.
    if (!train.IsActive())
        train.Activate();
}

}  // namespace AI
