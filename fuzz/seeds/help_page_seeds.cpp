// Seeds of the help pages: a page of the game's help book, one of long
// words, and one with Japanese text and a broken sequence.

#include "seeds.h"

namespace SEEDS {

void WriteHelpPageSeeds() {
    Save("help_page", "scores",
         std::string("\x80\x60", 2) + "The Scores Screen\n\nThe scores screen lists the pilots.\n");
    Save("help_page", "long_words",
         std::string("\x10\x40", 2) + std::string(300, 'W') + " " + std::string(90, 'x'));
    Save("help_page", "japanese",
         std::string("\x60\x60", 2) + "\xE3\x83\x98\xE3\x83\xAB\xE3\x83\x97\n\xFF\xC3\n\r\t");
}

}  // namespace SEEDS
