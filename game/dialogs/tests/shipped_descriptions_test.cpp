#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/description_reader.h"

// The description files the game ships, checked line by line against the
// reader's format: a define's value is one blank-free word (commas join the
// numbers of a colour), and a caption is one argument ('^' for its blanks,
// a backslash before a comma or parenthesis). A blank in either cuts the
// value or caption at its first word.
namespace {

// The further tokens of a line after its key (or after a define's name and
// value), as the reader would split them.
int ExtraWords(const std::string& line) {
    UI::TOKENIZER tokens(line.c_str());
    const char* key = tokens.Next(UI::kTokenDelimiters, true);
    if (key == nullptr)
        return 0;
    if (std::strcmp(key, "#define") == 0) {
        int words = 0;
        while (tokens.Next(UI::kDefineDelimiters, true) != nullptr) ++words;
        return words > 2 ? words - 2 : 0;
    }
    if (strcasecmp(key, "TextString") == 0 || strcasecmp(key, "AddString") == 0) {
        int words = 0;
        while (tokens.Next(UI::kTokenDelimiters, false) != nullptr) ++words;
        return words > 1 ? words - 1 : 0;
    }
    return 0;
}

TEST(ShippedDescriptions, DefinesAndCaptionsAreSingleWords) {
    EXPECT_EQ(ExtraWords("#define X 20,28,44,255"), 0);
    EXPECT_EQ(ExtraWords("#define X 20 28 44 255"), 3);
    EXPECT_EQ(ExtraWords("  TextString Quit^the^game?"), 0);
    EXPECT_EQ(ExtraWords("  TextString Quit the game?"), 2);
    EXPECT_EQ(ExtraWords("  TextString Interval^\\(s\\)"), 0);
    EXPECT_EQ(ExtraWords("  TextString Interval^(s)"), 1);
    EXPECT_EQ(ExtraWords("  Position 10 20 110 40"), 0);

    int files = 0;
    for (const char* folder : {"Dlgs", "DlgsJ"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(OXLIN_DATA_SOURCE) / folder)) {
            if (entry.path().extension() != ".txt")
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                EXPECT_EQ(ExtraWords(line), 0)
                    << entry.path().filename().string() << ":" << number << ": " << line;
            }
        }
    EXPECT_GT(files, 0) << OXLIN_DATA_SOURCE;
}

}  // namespace
