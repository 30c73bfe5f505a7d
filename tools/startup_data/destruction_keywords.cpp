/*
 * Supplies a fixed table of small text files, each with its path and controller class, for the
 * packing program to store.
 */
#include "destruction_keywords.h"

namespace STARTUP_DATA {

// Adjacent literals join into one text, so each line needs its own CR LF or it would run into the
// next. Backslashes and quotes are escaped: the last path reads "OBJECTS\ZW\" in the file. The
// list is built anew on each call.
std::vector<KEYWORD_FILE> DestructionKeywordFiles() {
    return {
        {"CONTROLLERS\\armor.txt", "C_ARMOR",
         "; armour of a small building\r\n"
         "Amount = 100\r\n"
         "Var = 20%\r\n"},
        {"CONTROLLERS\\explosion.txt", "C_EXPLOSION",
         "; damage at the centre, shell speed in units a second, lifetime in seconds\r\n"
         "Destroy = 100\r\n"
         "Speed = 50\r\n"
         "LifeTime = 2\r\n"},
        {"CONTROLLERS\\lightning.txt", "C_LIGHTNING",
         "; a thunderstorm around the camera\r\n"
         "Object = \"OBJECTS\\WEATHER\\bolt.o6\"\r\n"
         "SoundTimeout = 2.0\r\n"
         "Probability = 0.996\r\n"
         "LiMinDist = 500 LiMaxDist = 1500 LiMaxRight = 300\r\n"
         "SkyHeight = 500\r\n"
         "LiEnvAmbient = (0.04, 0.08, 0.12)\r\n"
         "LiSun = \"0\"\r\n"
         "LiFogMinDist = \"0.999\"\r\n"
         "RainOnGlass = \"OBJECTS\\WEATHER\\rain_glass.o6\" RainOnGlassDistance = 9\r\n"
         "Rain = \"OBJECTS\\WEATHER\\rain.o6\" RainDistance = 20\r\n"},
        {"CONTROLLERS\\zw_path.txt", "C_ZW_PATH",
         "; folder of the breakable versions of the groups\r\n"
         "path = \"OBJECTS\\ZW\\\"\r\n"},
    };
}

}  // namespace STARTUP_DATA
