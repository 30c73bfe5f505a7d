#pragma once

// The film as it plays: the reader with its records handed to the replayed
// objects. Plane records are checked first: a birth or death toggles the
// film number (0-254) and a record for a number that holds no plane is
// skipped, so a damaged film never names a plane that is not there.

#include <bitset>

#include "film/film_reader.h"
#include "film/film_replay.h"

namespace FILM {

class FILM final : public READER {
public:
    explicit FILM(FILM_REPLAY& replay) : replay_(replay) {}
    bool PlaneExists(int number) const { return number >= 0 && number < 255 && planes_.test(number); }

protected:
    void DispatchRecord(RECORD record) override;

private:
    void PlaneBirthOrDeath(RECORD record);

    FILM_REPLAY& replay_;
    std::bitset<255> planes_;
};

// The film number byte of a plane record (-1 for a record that names none).
int PlaneNumberOf(RECORD record);

}  // namespace FILM
