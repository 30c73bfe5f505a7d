// Seeds of the help pages: a page of the game's help book, one of long
// words, and one with Japanese text and a broken sequence; help texts of
// the screens' viewer with headers and one without its final zero.

#include <string>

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

void WriteHelpTextSeeds() {
    using namespace std::string_literals;
    Save("help_text", "header_and_paragraphs", ".Header   Leaving the game\0First paragraph.\0\0Second.\0"s);
    Save("help_text", "no_final_zero", ".HEADERS: two\0.header Last\0an unterminated last line"s);
}

}  // namespace SEEDS
