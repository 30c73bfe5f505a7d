// Seeds of the plane description target: plain lines, a column table, a
// last line without its zero and empty lines.

#include "seeds.h"

namespace SEEDS {

void WritePlaneDescriptionSeeds() {
    const std::string texts[] = {
        std::string("Fighter One\0A single-seat fighter.\0", 35),
        std::string("Mount`Stores`Most\0Wings`rockets, bombs`250 kg each\0Centre`drop tank", 67),
        std::string("\0\0``\0`a``b`", 11),
    };
    int index = 0;
    for (const std::string& text : texts) Save("plane_description", "text" + std::to_string(index++), text);
}

}  // namespace SEEDS
