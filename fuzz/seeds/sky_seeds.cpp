// Seeds of the sky's readers: a small star catalogue with a cut record, the
// wind strings the arena options screen writes, and parameter strings.

#include <cstdint>
#include <string>

#include "seeds.h"
#include "sky/stars/star_catalogue.h"

namespace SEEDS {

void WriteSkySeeds() {
    std::string catalogue;
    for (const ASTROLOGY::STAR_DEF star :
         {ASTROLOGY::STAR_DEF{101.287, -16.716, -1.46}, ASTROLOGY::STAR_DEF{279.234, 38.784, 0.03},
          ASTROLOGY::STAR_DEF{37.95, 89.26, 1.97}}) {
        // Records are joined with no header or separator. The array's sizeof gives the full record
        // length, so zero bytes inside a record are kept.
        std::uint8_t record[ASTROLOGY::kStarRecordSize];
        ASTROLOGY::EncodeStar(star, record);
        catalogue.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    Save("star_catalogue", "three", catalogue);
    // Five bytes fewer leave the last record incomplete, provided a record is longer than that.
    Save("star_catalogue", "cut", catalogue.substr(0, catalogue.size() - 5));
    Save("wind_string", "constant", "Constant\n(Speed=2.3,Dir=180)");
    Save("wind_string", "rotate_constant", "RotateConstant\n(Speed=10,Time=10)");
    Save("wind_string", "rotate", "Rotate\nSpeed(Min=2,Max=6,Time=12),Rotate(Time=24)");
    Save("wind_string", "unknown", "Gale\n(Speed=45,Dir=-90)");
    Save("weather_wind_string", "constant", "10\n(Speed=2.3,Dir=180)");
    Save("weather_wind_string", "range", "20...10\nSpeed(Min=2,Max=8,Time=22),Rotate(Time=25)");
    // The time 010 is 10 in decimal but 8 to a parser that takes a leading zero as octal.
    Save("weather_wind_string", "octal_looking", "20.\n(Speed=1e-7,Time=010)");
    // Has dots with no numbers around them, a value beyond the range of a double (about 1.8e308),
    // a time too large for 32 bits, and no closing parenthesis.
    Save("weather_wind_string", "open", "...\nSpeed(Min=inf,Max=-1e400,Time=99999999999");
    Save("param_string", "groups", "Rotate\nSpeed(Min=2,Max=6,Time=12),Rotate(Time=24)");
    // The leading line feed leaves the first line empty.
    Save("param_string", "first", "\n(Speed=3.0,Dir=270)");
    Save("param_string", "open", "Speed\nSpeed(Min=1e400,Max=-99999999999");
}

}  // namespace SEEDS
