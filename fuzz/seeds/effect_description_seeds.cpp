// Seeds of the effect descriptions: an explosion with a shock wave, an
// endless world-coordinate smoke and the spent shells, as the game data
// holds them, and the same explosion with carriage returns.

#include <fstream>
#include <iterator>

#include "seeds.h"

namespace SEEDS {

void WriteEffectDescriptionSeeds() {
    for (const char* name : {"bomb_explosion3", "plane_burn_smoke", "plane_gun_shells_900"}) {
        std::ifstream in(std::string(OXLIN_DATA_SOURCE) + "/OBJECTS/effects/particle/" + name + ".txt",
                         std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Save("effect_description", name, text);
        if (std::string(name) == "bomb_explosion3") {
            std::string crlf;
            for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            Save("effect_description", "bomb_explosion3_crlf", crlf);
        }
    }
}

}  // namespace SEEDS
