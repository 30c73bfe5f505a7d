#pragma once

// The help books: "vex.chm" and "vexj.chm" (any case) name folders of the
// same base name beside the program ("vex", "vexj"), holding one plain-text
// page (UTF-8) per topic name, such as "The Scores Screen.htm". Help file
// names and topics are only matched against the pages a folder holds; they
// are never used to build a path.

#include <string>

namespace GAME::HELP {

// The folder name of a help book ("vex", "vexj"); empty for any other name.
std::string HelpBookFolder(const char* helpFile);
// Whether the book is the Japanese one (its pages need the Japanese face).
bool IsJapaneseHelpBook(const char* helpFile);
// A plain page name: not empty, at most 200 bytes, no separator, drive
// colon, "..", or control character.
bool IsPlainHelpName(const char* name);
// The page of the folder whose name equals the topic (letters compared
// without case); false when the topic is not plain, the folder has no such
// page, or the page cannot be read (or is larger than 1 MiB).
bool ReadHelpPage(const std::string& folder, const char* topic, std::string& text);

}  // namespace GAME::HELP
