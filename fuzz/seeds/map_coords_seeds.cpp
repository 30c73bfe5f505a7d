// Seeds of the grid-coordinate texts: the accepted forms, sentences holding
// one, and the malformed ones the readers report.

#include "seeds.h"

namespace SEEDS {

void WriteMapCoordSeeds() {
    Save("map_coords", "plain.txt", "10,AB");
    Save("map_coords", "spaced.txt", "10, ab");
    Save("map_coords", "sentence.txt", "Meet over the bridge at 10,AB.");
    Save("map_coords", "three_digits.txt", "at 107,AB now");
    Save("map_coords", "no_comma.txt", "10AB");
    Save("map_coords", "long.txt", "1000000000000,ABCDEFGHIJ");
}

}  // namespace SEEDS
