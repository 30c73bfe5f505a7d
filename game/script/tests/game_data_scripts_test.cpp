#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "script/script_compiler.h"
#include "script/script_image.h"
#include "script/script_lexer.h"
#include "script/source_check.h"

// The data tool stores the mission scripts scrambled in the game data; the
// source files read them back through the read file system, includes and all.
TEST(GameDataScripts, TheWelcomeScriptReadsWithItsInclude) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    std::vector<std::string> tokens;
    try {
        SCRIPT::SCRIPT_LEXER lexer("SCRIPTS\\welcome.scr");
        for (int code = lexer.NextToken(); code != SCRIPT::kEndOfInput; code = lexer.NextToken())
            tokens.push_back(std::to_string(code) + ":" + lexer.Text());
    } catch (const SCRIPT::SCRIPT_ERROR& error) {
        ADD_FAILURE() << error.Describe();
    }
    ASSERT_GE(tokens.size(), 4u);
    EXPECT_EQ(tokens[0], "3:import");
    const std::string greeting = "2:Welcome to the mission";
    EXPECT_NE(std::find(tokens.begin(), tokens.end(), greeting), tokens.end());

    // Without a compiler the compile fails after the source was read whole;
    // a missing source fails as a file error.
    SCRIPT::SCRIPT_IMAGE image;
    std::string error;
    EXPECT_FALSE(SCRIPT::CompileWithoutCompiler("SCRIPTS\\welcome.scr", image, error));
    EXPECT_EQ(error, "0 : no script compiler is built into this program");
    EXPECT_FALSE(SCRIPT::CompileWithoutCompiler("SCRIPTS\\missing.scr", image, error));
    EXPECT_EQ(error, "1 : cannot open file SCRIPTS\\missing.scr");

    // The compiler turns it into an image with its entry and exit.
    ASSERT_TRUE(SCRIPT::CompileScript("SCRIPTS\\welcome.scr", image, error)) << error;
    ASSERT_EQ(image.exports.size(), 2u);
    EXPECT_EQ(image.exports[0].name, "main");
    EXPECT_EQ(image.exports[1].name, "~main");
    GAME::RFILE_SYSTEM::UnmountAll();
}
