#include "files/html_help_pages.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_search.h"

namespace GAME::HELP {

namespace {

constexpr std::size_t kLongestName = 200;
constexpr long kLargestPage = 1 << 20;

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

struct CLOSE_FILE {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::unique_ptr<std::FILE, CLOSE_FILE> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || size > kLargestPage || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    text = std::move(bytes);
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
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

bool ReadHelpPage(const std::string& folder, const char* topic, std::string& text) {
    if (!IsPlainHelpName(topic))
        return false;
    for (const std::string& page : platform::FindFiles(folder, "*"))
        if (EqualNoCase(page, topic))
            return ReadWholeFile(folder + "/" + page, text);
    return false;
}

}  // namespace GAME::HELP
