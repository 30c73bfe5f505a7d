// Seeds of the described screen fonts: a description naming "lf", the
// logical font in several styles, and a text, joined by zero bytes.

#include "seeds.h"

namespace SEEDS {

void WriteWindowsFontSeeds() {
    const std::string description = "OLogFont = \"lf\"\r\n";
    const auto seed = [&](const char* name, const std::string& logical, const std::string& text) {
        Save("windows_font", name, description + '\0' + logical + '\0' + text);
    };
    seed("plain", "FaceName = \"Arial\"\r\nHeight = -16\r\n", "Hello, world");
    seed("styled",
         "FaceName = \"Times New Roman\"\r\nHeight = 20\r\nWeight = BOLD\r\nItalic = 1\r\n"
         "Underline = 1\r\nStrikeOut = 1\r\nQuality = NONANTIALIASED\r\n",
         "Wide WWW text \x7F");
    seed("japanese", "FaceName = \"MS Gothic\"\r\nHeight = -14\r\nCharset = SHIFTJIS\r\n",
         "\x82\xa0\x82\xa2");
    Save("windows_font", "outside", std::string("OLogFont = \"..\\\\lf\"\r\n") + '\0' + "Height = 10\r\n");
}

}  // namespace SEEDS
