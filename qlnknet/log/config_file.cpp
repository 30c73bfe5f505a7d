#include "qlnknet/log/config_file.h"

#include <strings.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace QLNK {
namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

int LeadingInt(const std::string& value, int fallback) {
    const char* begin = value.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    if (end == begin)
        return fallback;
    if (errno == ERANGE || parsed > INT_MAX || parsed < INT_MIN)
        return parsed < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(parsed);
}

}  // namespace

int ParseConfigInt(const std::string& text, const char* section, const char* key, int fallback) {
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            inSection = close != std::string::npos && SameName(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos || !SameName(Trim(line.substr(0, equals)), key))
            continue;
        return LeadingInt(Trim(line.substr(equals + 1)), fallback);
    }
    return fallback;
}

int ReadConfigInt(const std::string& path, const char* section, const char* key, int fallback) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return fallback;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseConfigInt(text, section, key, fallback);
}

}  // namespace QLNK
