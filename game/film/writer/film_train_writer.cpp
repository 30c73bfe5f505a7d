// The train records of the film writer: the make-up at birth and death
// (locomotive and runs of railcars), the lead car's track state with the
// motion state and speed, and the damaged cars.

#include "film/stream/film_rounding.h"
#include "film/writer/film_vessel_copies.h"

namespace FILM {

// Joins only neighbouring cars of one type: 3, 3, 3, 7, 7, 3 gives 3 x 3, 2 x 7 and 1 x 3. Unused
// runs stay as the empty braces made them.
std::array<TRAIN_RUN, 6> TrainRuns(const TRAIN_SAMPLE& train) {
    std::array<TRAIN_RUN, 6> runs{};
    // The count is held between 0 and the size of cars, so the loop cannot read past the array.
    const int cars = train.carCount < 0 ? 0
                     : train.carCount > static_cast<int>(train.cars.size())
                         ? static_cast<int>(train.cars.size())
                         : train.carCount;
    int run = -1;
    for (int i = 0; i < cars; ++i) {
        if (run >= 0 && runs[run].type == train.cars[i]) {
            ++runs[run].count;
            continue;
        }
        // Six runs are all the record has room for; the cars from a seventh run on are left out.
        if (run == 5)
            break;
        runs[++run] = TRAIN_RUN{train.cars[i], 1};
    }
    return runs;
}

bool WRITER::TrainRecorded(int number) const {
    return number >= 0 && number < kTrainNumbers && vessels_ && vessels_->trains[number].used;
}

namespace {

// The six types come first, at bytes 23 to 28, and their counts at 29 to 34, so type i belongs
// with count i. A run of 300 cars is stored as 255.
void TrainRecord193(std::uint8_t (&r)[35], int number, const TRAIN_SAMPLE& train) {
    r[0] = 193;
    r[1] = Byte(number);
    PutU32(r + 2, train.value);
    for (int i = 0; i < 4; ++i) PutU32(r + 6 + 4 * i, train.track[i]);
    r[22] = Byte(train.locomotive);
    const std::array<TRAIN_RUN, 6> runs = TrainRuns(train);
    for (int i = 0; i < 6; ++i) {
        r[23 + i] = Byte(runs[i].type);
        r[29 + i] = Byte(runs[i].count > 255 ? 255 : runs[i].count);
    }
}

}  // namespace

// Returns the lowest free number, or -1 if the writer is not open, the train is not placed or no
// number is free.
int WRITER::WriteTrainBirth(const TRAIN_SAMPLE& train) {
    if (!IsOpen() || !train.placed)
        return -1;
    VESSEL_COPIES& vessels = Vessels();
    int number = 0;
    while (number < kTrainNumbers && vessels.trains[number].used) ++number;
    if (number == kTrainNumbers)
        return -1;
    // used must be set before records 196 and 194, which ignore an unrecorded train. Those two
    // also fill the fresh copies that WriteTrainUpdate compares with.
    vessels.trains[number] = VESSEL_COPIES::TRAIN{};
    vessels.trains[number].used = true;
    std::uint8_t r[35]{};
    TrainRecord193(r, number, train);
    Write(r);
    WriteRec196(number, train);
    WriteRec194(number, train);
    return number;
}

void WRITER::WriteTrainUpdate(int number, const TRAIN_SAMPLE& train) {
    if (!TrainRecorded(number))
        return;
    auto& copies = vessels_->trains[number];
    // Counts the calls since the last record 194, which sets it back to 0; with nothing changed,
    // the 301st call writes one.
    ++copies.updates;
    // The segment is compared by its low 16 bits because the record and the copy keep no more; a
    // larger value would otherwise differ at every call.
    if (copies.updates > 300 || (train.track[1] & 0xFFFF) != copies.segment ||
        (train.motion & 7) != copies.motion)
        WriteRec194(number, train);
    if (train.damaged != copies.damaged || train.secondValue != copies.secondValue)
        WriteRec196(number, train);
}

void WRITER::WriteRec194(int number, const TRAIN_SAMPLE& train) {
    if (!TrainRecorded(number))
        return;
    auto& copies = vessels_->trains[number];
    const int motion = train.motion & 7;
    // A negative motion means none has been written, so the first record gives the present one as
    // the previous too. Bit 0 is from the track, bits 1 to 3 the new motion and bits 4 to 6 the
    // old: from 1 to 3 with the track bit set gives 1 + 6 + 16 = 23.
    if (copies.motion < 0)
        copies.motion = motion;
    std::uint8_t r[13] = {194, Byte(number), Byte((train.track[2] & 1) | motion << 1 | copies.motion << 4)};
    PutU16(r + 3, static_cast<std::uint16_t>(train.track[1]));
    PutU32(r + 5, train.track[3]);
    PutF32(r + 9, train.speed);
    Write(r);
    copies.motion = motion;
    copies.segment = train.track[1] & 0xFFFF;
    copies.updates = 0;
}

void WRITER::WriteRec196(int number, const TRAIN_SAMPLE& train) {
    if (!TrainRecorded(number))
        return;
    auto& copies = vessels_->trains[number];
    std::uint8_t r[10] = {196, Byte(number)};
    PutU32(r + 2, train.damaged);
    PutU32(r + 6, train.secondValue);
    Write(r);
    copies.damaged = train.damaged;
    copies.secondValue = train.secondValue;
}

void WRITER::WriteTrainDeath(int number, const TRAIN_SAMPLE& train, bool write) {
    if (!TrainRecorded(number))
        return;
    if (write) {
        // The mirror of the birth: the track state, the damaged cars, the make-up.
        WriteRec194(number, train);
        WriteRec196(number, train);
        std::uint8_t r[35]{};
        TrainRecord193(r, number, train);
        Write(r);
    }
    // Frees the number even when nothing is written, and comes last because records 194 and 196
    // need used.
    vessels_->trains[number].used = false;
}

}  // namespace FILM
