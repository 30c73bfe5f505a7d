/*
 * Passes small command lines to CheckSwitchValues and compares the returned message with the start
 * expected for it, an empty message meaning that every value was accepted.
 */
#include "shell/switch_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds the program name as argument 0. The array has no closing null pointer, so the count alone
// marks its end.
std::string Check(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "vexgame");
    return CheckSwitchValues(static_cast<int>(arguments.size()), arguments.data());
}

TEST(SwitchValues, NumbersThatDoNotReadAreRefusedNamingTheSwitch) {
    struct CASE {
        std::vector<const char*> arguments;
        const char* refused;  // the message's start, or "" when accepted
    };
    // A switch without "=" counts as an empty value, and 99999999999 is beyond a 32-bit int. The
    // message spells the switch in lower case however it was typed.
    const CASE cases[] = {
        {{"-framelimit=100", "-winw=800", "-winh=600"}, ""},
        {{"-framelimit=0", "-vfslog=-1", "-intersection_controller_epsilon=0.5e-3"}, ""},
        {{"-framelimit=abc"}, "Bad value of the switch -framelimit: \"abc\""},
        {{"-FrameLimit=12x"}, "Bad value of the switch -framelimit: \"12x\""},
        {{"-framelimit"}, "Bad value of the switch -framelimit: \"\""},
        {{"-framelimit= 5"}, "Bad value of the switch -framelimit"},
        {{"-framelimit=-3"}, "Bad value of the switch -framelimit: \"-3\" (a whole number from 0 up"},
        {{"-framelimit=99999999999"}, "Bad value of the switch -framelimit"},
        {{"-winw=0"}, "Bad value of the switch -winw: \"0\" (a whole number from 1 up"},
        {{"-winh=480.5"}, "Bad value of the switch -winh"},
        {{"-intersection_controller_epsilon=nan"},
         "Bad value of the switch -intersection_controller_epsilon"},
        // Other names, other options and the game's own options pass.
        {{"-framelimitx=abc", "-winwidth=wide", "-exec=start.cfg", "/PPS:x", "-nopath"}, ""},
        // The first bad switch is named.
        {{"-winw=800", "-winh=tall", "-framelimit=abc"}, "Bad value of the switch -winh"},
    };
    for (const CASE& c : cases) {
        const std::string message = Check(c.arguments);
        // Every text starts with the empty string, so accepted cases need an exact comparison. For
        // the others, rfind from position 0 can match only at the very start.
        if (*c.refused == '\0')
            EXPECT_EQ(message, "") << c.arguments[0];
        else
            EXPECT_EQ(message.rfind(c.refused, 0), 0u) << c.arguments[0] << ": " << message;
    }
}

}  // namespace
