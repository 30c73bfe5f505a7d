#pragma once

// The prepared forms of the game's text data, made from their source texts.
// The data tool is a build program: it keeps its bytes in std::string.

#include <cstdint>
#include <string>
#include <vector>

namespace GAMEDATA {

struct STRING_ENTRY {
    std::int32_t number = 0;
    std::string text;
};

struct CFG_KEY {
    std::string name;
    std::string value;
};
struct CFG_SECTION {
    std::string name;
    std::vector<CFG_KEY> keys;
};

// The unscrambled "*.str" form: first and last number, then the entries in
// number order with skips over the numbers left out. Empty texts stay out.
std::string PlainStringTable(std::vector<STRING_ENTRY> entries);
// The unscrambled "*.cfg" form: sections with their keys, then the end mark.
std::string PlainConfig(const std::vector<CFG_SECTION>& sections);
// Zero-terminated lines.
std::string PlainLines(const std::vector<std::string>& lines);
// The stored form: the plain bytes through the word scrambler.
std::string Scrambled(std::string plain);

// Source texts; false with a message naming the line on a fault.
bool ParseStringSource(const std::string& text, std::vector<STRING_ENTRY>* entries, std::string* error);
bool ParseConfigSource(const std::string& text, std::vector<CFG_SECTION>* sections, std::string* error);

// Lines of a source text (a carriage return before a newline dropped).
std::vector<std::string> SplitSourceLines(const std::string& text);
// The plane type list "PLANES/Planes.txt", the plane types' descriptions
// ("DESCR/*.doc", "DESCRJ/*.doc"), dialog descriptions ("Dlgs/*_dlg.txt",
// "DlgsJ/*_dlg.txt") and mission
// script sources ("SCRIPTS/*") and the particle effects' descriptions
// ("OBJECTS/effects/particle/*.txt") are line files: prepared as zero-terminated
// lines and scrambled, under the same name.
bool IsLineFileSource(const std::string& name);

// The stored form of a source file by its name ("a.str.txt" -> "a.str");
// other files as they stand. false with a message on a fault.
bool PrepareSourceFile(const std::string& name, const std::string& bytes, std::string* storedName,
                       std::string* stored, std::string* error);

}  // namespace GAMEDATA
