// Seeds of the destruction and weather keyword files: the kind byte (0
// armour, 1 explosion, 2 ZW path, 3 lightning), then the text.

#include "seeds.h"

namespace SEEDS {

void WriteWorldfxKeywordSeeds() {
    Save("worldfx_keywords", "armor", std::string(1, '\0') + "Amount = 100 ; plate\r\nVar 20%\r\n");
    Save("worldfx_keywords", "explosion", std::string(1, '\1') + "Destroy 100\r\nSpeed 50\nLifeTime 0\r\n");
    Save("worldfx_keywords", "zw_path", std::string(1, '\2') + "path = \"OBJECTS\\ZW\\\" \r\n");
    Save("worldfx_keywords", "lightning",
         std::string(1, '\3') +
             "Object = 'bolt.o6' SoundTimeout 2\r\nLiEnvAmbient = (0.1, 0.2, 0.3)\r\nLiSun = \"0\"\r\n");
}

}  // namespace SEEDS
