// Seeds of the sprite picture lists: a kind's frames as the data tool lists
// them, a list with a frame outside the data tree, and one of bare line feeds.

#include <string>

#include "seeds.h"

namespace SEEDS {

void WriteSpriteListSeeds() {
    std::string frames;
    for (int f = 0; f < 10; ++f) frames += "sprite_0" + std::to_string(f) + ".bmp\r\n";
    Save("sprite_list", "sprite", frames);
    Save("sprite_list", "outside", "sprite_00.bmp\r\n..\\..\\secret.bmp\r\n");
    Save("sprite_list", "line_feeds", "objects\\effects\\sprite\\a.bmp\nb.bmp\n\n");
}

}  // namespace SEEDS
