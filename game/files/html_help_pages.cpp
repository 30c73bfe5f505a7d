/*
 * Finds help books and their pages by comparing names. HelpBookFolder turns a help file name into
 * one of two fixed folder names; ReadHelpPage checks the topic, lists the folder and reads the
 * first page whose name matches.
 */
#include "files/html_help_pages.h"

#include <cstring>

#include "files/game_files.h"
#include "platform/storage/file_search.h"

namespace GAME::HELP {

namespace {

constexpr std::size_t kLongestName = 200;
constexpr int kLargestPage = 1 << 20;

// Folds A to Z only, whatever the locale, so the bytes of UTF-8 letters compare exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// text changes only on success.
bool ReadWholeFile(const std::string& path, std::string& text) {
    CORE::ARRAY<char> bytes;
    if (!ReadGameFile(path.c_str(), bytes, kLargestPage))
        return false;
    text.assign(bytes.data(), static_cast<std::size_t>(bytes.Count()));
    return true;
}

}  // namespace

std::string HelpBookFolder(const char* helpFile) {
    if (helpFile == nullptr)
        return {};
    for (const char* book : {"vex", "vexj"})
        if (EqualNoCase(std::string(book) + ".chm", helpFile))
            return book;
    return {};
}

bool IsJapaneseHelpBook(const char* helpFile) {
    return HelpBookFolder(helpFile) == "vexj";
}

bool IsPlainHelpName(const char* name) {
    if (name == nullptr || *name == 0 || std::strlen(name) > kLongestName ||
        std::strstr(name, "..") != nullptr)
        return false;
    for (const char* p = name; *p != 0; ++p) {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass instead of counting as below 0x20.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool ReadHelpPage(const std::string& folder, const char* topic, std::string& text) {
    if (!IsPlainHelpName(topic))
        return false;
    // The path takes the listed name, not the topic: "scores.HTM" opens "Scores.htm" even where
    // file names are case-sensitive.
    for (const std::string& page : platform::FindFiles(folder, "*"))
        if (EqualNoCase(page, topic))
            return ReadWholeFile(folder + "/" + page, text);
    return false;
}

}  // namespace GAME::HELP
