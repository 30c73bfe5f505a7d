/*
 * Rewrites the loaded text table so that each text shows its number and keeps only its
 * placeholders. The real texts are read first and a plain table image is built from them in
 * memory; only then is the table cleared and reloaded from that image.
 */
#include "ui/testing/numbered_texts.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/game_texts.h"

namespace UI_TESTING {
namespace {

// The printf-style placeholders of a text, each after a blank.
std::string Placeholders(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        // Follows the printf order of flags, width, precision and letter. For "%-3i of %%" the
        // scan stops at i and appends " %-3i".
        const char* q = p + 1;
        while (*q != '\0' && std::strchr("-+ 0#", *q) != nullptr) ++q;
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        if (*q == '.')
            for (++q; std::isdigit(static_cast<unsigned char>(*q)); ++q) {
            }
        if (std::isalpha(static_cast<unsigned char>(*q))) {
            out += ' ';
            out.append(p, static_cast<std::size_t>(q - p + 1));
            p = q;
        } else if (*q == '%') {
            // Steps over the second percent sign of "%%", which would otherwise start a
            // placeholder of its own.
            p = q;
        }
    }
    return out;
}

// Lowest byte first, whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
void PutInt(std::string& bytes, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFFu);
}

}  // namespace

void UseNumberedTexts() {
    GAME::LoadGameTexts();
    GAME::STRING_TABLE* table = GAME::GameTextTable();
    const int count = table->Count();
    if (count == 0)
        return;
    // The table's own form: first and last number, then one text a number.
    std::string bytes;
    PutInt(bytes, 0);
    PutInt(bytes, count - 1);
    for (int n = 0; n < count; ++n) {
        const char* real = table->GetString(n);
        bytes += "T" + std::to_string(n) + (real != nullptr ? Placeholders(real) : std::string());
        bytes += '\0';
    }
    // The strings from GetString belong to the table, so it is cleared only after the last one has
    // been used.
    table->Clear();
    table->LoadPlain(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace UI_TESTING
