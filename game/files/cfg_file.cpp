/*
 * Turns a buffer of zero-terminated strings into sections and keys, and answers typed lookups on
 * them. Parse fills the tables once the data is loaded; SetSection then picks the section that
 * FindNext and the getters work on, and until it finds one the getters fall back to their
 * defaults. The hash tables hold plain pointers, while the stores beside them own the objects.
 * PARAM_LIST is separate: it reads values by writing zeros into its own copy of a text and puts
 * the cut characters back before it searches further.
 */
#include "files/cfg_file.h"

#include <cstdlib>
#include <cstring>

#include "base/checksums.h"
#include "files/fatal_report.h"

namespace GAME {

namespace {

// The index plus one is the month number.
const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                               "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

// Ignores case as the Crc32NoCase hash does; the two must agree, or names differing only in case
// would hash alike and still not match.
bool CFG_FILE::KEY::MatchesKey(const char* const& key) const {
    return EqualNoCase(name, key) != 0;
}

bool CFG_FILE::SECTION::MatchesKey(const char* const& key) const {
    return EqualNoCase(name, key) != 0;
}

CFG_FILE::CFG_FILE(const char* name) {
    // A null name, like a missing file, gives a file without sections.
    if (name != nullptr && LoadFile(name, 1) != 0)
        Parse();
}

void CFG_FILE::ParsePlain(const void* data, int size) {
    SetPlain(data, size);
    Parse();
}

// A zero byte where a key name would start opens a section, and two in a row end the data. For
// "\0SEC\0key\0val\0\0\0" the reader goes from 0 to 5 past the section name, then to 13 past the
// pair, where it meets the end mark.
void CFG_FILE::Parse() {
    // The copy ends with an extra zero byte, so every string ends in bounds;
    // reading stops at the end mark or at the end of the data.
    const char* p = reinterpret_cast<const char*>(Data());
    const char* end = p + Size();
    SECTION* section = nullptr;
    while (p < end) {
        if (*p == 0) {
            if (p + 1 >= end || p[1] == 0)
                break;  // the end mark
            auto made = std::make_unique<SECTION>();
            section = made.get();
            // The name points into the buffer and is not copied, so the buffer must stay in place
            // as long as the section is used.
            section->name = p + 1;
            section->hash = Crc32NoCase(section->name);
            sections_.Insert(section);
            store_.Add(std::move(made));
            p += 1 + std::strlen(p + 1) + 1;
            continue;
        }
        const char* name = p;
        p += std::strlen(p) + 1;
        // A last name without a value gets an empty one, and p stops at end.
        const char* value = p < end ? p : "";
        p = p < end ? p + std::strlen(p) + 1 : end;
        if (section == nullptr)
            continue;  // keys before any section belong nowhere
        auto key = std::make_unique<KEY>();
        key->name = name;
        key->value = value;
        key->hash = Crc32NoCase(name);
        section->keys.Insert(key.get());
        section->store.Add(std::move(key));
    }
}

// An unknown section leaves section_ null, so the lookups that follow give defaults. The search of
// FindNext starts anew with each call.
void CFG_FILE::SetSection(const char* name, const char* pattern) {
    section_ = sections_.Find(Crc32NoCase(name), name);
    key_ = nullptr;
    iterating_ = false;
    pattern_ = pattern != nullptr ? pattern : "*";
    iterator_.Reset(section_ != nullptr ? &section_->keys : nullptr);
}

int CFG_FILE::FindNext() {
    if (section_ == nullptr)
        return 0;
    WHASH_NODE* node = iterating_ ? iterator_.Next() : iterator_.First();
    iterating_ = true;
    for (; node != nullptr; node = iterator_.Next()) {
        const auto* key = static_cast<const KEY*>(node);
        if (WildcardMatch(key->name, pattern_.c_str()) != 0) {
            key_ = key;
            return 1;
        }
    }
    // After the last match CurrentKey() gives null, not the key found before.
    key_ = nullptr;
    return 0;
}

const CFG_FILE::KEY* CFG_FILE::Lookup(const char* name) const {
    return section_ != nullptr ? section_->keys.Find(Crc32NoCase(name), name) : nullptr;
}

const char* CFG_FILE::GetString(const char* name, const char* defaultText) const {
    const KEY* key = Lookup(name);
    return key != nullptr ? key->value.c_str() : defaultText;
}

// A missing key and the word "null" in either case both give a null pointer; an empty value stays
// an empty string.
const char* CFG_FILE::GetStringOrNull(const char* name) const {
    const KEY* key = Lookup(name);
    if (key == nullptr || EqualNoCase(key->value.c_str(), "null") != 0)
        return nullptr;
    return key->value.c_str();
}

// The default serves a missing key only: a value that doesn't start with a number gives 0.
int CFG_FILE::GetInt(const char* name, int defaultValue) const {
    const KEY* key = Lookup(name);
    return key != nullptr ? std::atoi(key->value.c_str()) : defaultValue;
}

float CFG_FILE::GetFloat(const char* name, float defaultValue) const {
    const KEY* key = Lookup(name);
    return key != nullptr ? static_cast<float>(std::atof(key->value.c_str())) : defaultValue;
}

// Only the first letter counts, so "No" gives 0. A value starting with another letter, or an empty
// one, gives defaultValue.
int CFG_FILE::GetBool(const char* name, int defaultValue) const {
    const char* value = GetString(name, defaultValue != 0 ? "y" : "n");
    if (*value == 'N' || *value == 'n')
        return 0;
    if (*value == 'Y' || *value == 'y')
        return 1;
    return defaultValue;
}

// Gives the index in letters of the value's first character. Adding 32 turns a capital into its
// small letter: "Beta" with "abc" gives 1. With no match the default letter's first index is the
// answer, or -1 after a report when letters lacks it.
int CFG_FILE::GetChoice(const char* name, const char* letters, char defaultLetter) const {
    const KEY* key = Lookup(name);
    const char first = key != nullptr ? key->value.c_str()[0] : 0;
    int fallback = -1;
    for (int i = 0; letters[i] != 0; ++i) {
        if (first != 0 && (letters[i] == first || letters[i] == first + 32))
            return i;
        if (letters[i] == defaultLetter && fallback < 0)
            fallback = i;
    }
    if (fallback < 0) {
        SetErrorPlace("Mix\\CfgFile", 67, __DATE__);
        ReportError(-1, "Can't find default value %c in chars %s for key %s", defaultLetter, letters, name);
    }
    return fallback;
}

// The last one or two characters choose the factor to metres: "100f" gives 30.48, "2mi" 3218.688,
// "6i" 0.1524 and "5km" 5000. Other endings leave the number as it is.
float ParseCfgDistance(const char* text) {
    const double number = std::atof(text);
    const std::size_t length = std::strlen(text);
    const char last = length > 0 ? text[length - 1] : 0;
    const char before = length > 1 ? text[length - 2] : 0;
    double factor = 1.0;
    if (last == 'f')
        factor = 0.3048;
    else if (last == 'i')
        factor = before == 'm' ? 1609.344 : 0.0254;
    else if (last == 'm' && before == 'k')
        factor = 1000.0;
    return static_cast<float>(number * factor);
}

float CFG_FILE::GetDistance(const char* name, float defaultValue) const {
    const KEY* key = Lookup(name);
    return key != nullptr ? ParseCfgDistance(key->value.c_str()) : defaultValue;
}

// Without a dash the date is 1 September 1939. The second dash must come four characters after the
// first, leaving room for a three-letter month: "12-may-1941" is read whole, but "12-5-1941"
// changes only the day. An unknown month name gives January.
void ParseCfgDate(const char* text, int* day, int* month, int* year) {
    const char* dash = std::strchr(text, '-');
    *day = 1, *month = 9, *year = 1939;
    if (dash == nullptr)
        return;
    *day = std::atoi(text);
    const char* second = std::strchr(dash + 1, '-');
    if (second == nullptr || second - dash != 4)
        return;
    *year = std::atoi(second + 1);
    *month = 1;
    for (int m = 0; m < 12; ++m)
        if (FoldCase(dash[1]) == kMonths[m][0] && FoldCase(dash[2]) == kMonths[m][1] &&
            FoldCase(dash[3]) == kMonths[m][2])
            *month = m + 1;
}

// The default text goes through the same parser, so it must not be null when the key is missing.
void CFG_FILE::GetDate(const char* name, const char* defaultText, int* day, int* month, int* year) const {
    ParseCfgDate(GetString(name, defaultText), day, month, year);
}

// A text without a colon gives 0:00.
void CFG_FILE::GetTime(const char* name, const char* defaultText, int* hours, int* minutes) const {
    const char* text = GetString(name, defaultText);
    const char* colon = std::strchr(text, ':');
    *hours = colon != nullptr ? std::atoi(text) : 0;
    *minutes = colon != nullptr ? std::atoi(colon + 1) : 0;
}

PARAM_LIST::PARAM_LIST(const char* text) {
    const std::size_t length = std::strlen(text);
    text_.AppendRange(text, text + length);
    text_.Add('\0');
}

// The searches stop at a zero, so the cut ',' and ')' must be back before another group is looked
// for.
void PARAM_LIST::Restore() {
    if (valueEnd_ >= 0)
        text_[valueEnd_] = ',';
    if (groupEnd_ >= 0)
        text_[groupEnd_] = ')';
    valueEnd_ = groupEnd_ = -1;
}

// In "Gun(cal=20,rate=5)" the group starts at 4 and the ')' at 17 becomes a zero, which keeps
// GetValue inside the group. The name matches with regard to case, and groups don't nest.
int PARAM_LIST::Open(const char* name) {
    Restore();
    group_ = -1;
    const char* base = text_.data();
    const char* at = name != nullptr ? std::strstr(base, name) : base;
    if (at == nullptr)
        return 0;
    const char* open = std::strchr(at + (*at != 0 ? 1 : 0), '(');
    const char* close = open != nullptr ? std::strchr(open, ')') : nullptr;
    if (close == nullptr)
        return 0;
    group_ = static_cast<int>(open + 1 - base);
    groupEnd_ = static_cast<int>(close - base);
    text_[groupEnd_] = 0;
    return 1;
}

// The answer points into the list's own text and holds until the next GetValue or Open, which puts
// the ',' back.
const char* PARAM_LIST::GetValue(const char* key, const char* defaultText) {
    if (valueEnd_ >= 0)
        text_[valueEnd_] = ',';
    valueEnd_ = -1;
    if (group_ < 0)
        return defaultText;
    const std::size_t keyLength = std::strlen(key);
    char* p = text_.data() + group_;
    // The key must start the group or follow a ',' and end at '=' or a space.
    for (;;) {
        while (*p == ' ') ++p;
        if (std::strncmp(p, key, keyLength) == 0) {
            const char* after = p + keyLength;
            while (*after == ' ') ++after;
            if (*after == '=')
                break;
        }
        char* comma = std::strchr(p, ',');
        if (comma == nullptr)
            return defaultText;
        p = comma + 1;
    }
    // The loop left only on a key followed by '=', so this search can't fail.
    char* value = std::strchr(p, '=') + 1;
    char* comma = std::strchr(value, ',');
    if (comma != nullptr) {
        *comma = 0;
        valueEnd_ = static_cast<int>(comma - text_.data());
    }
    return value;
}

// The null default tells a missing key from one whose value reads as 0.
int PARAM_LIST::GetInt(const char* key, int defaultValue) {
    const char* value = GetValue(key, nullptr);
    return value != nullptr ? std::atoi(value) : defaultValue;
}

float PARAM_LIST::GetFloat(const char* key, float defaultValue) {
    const char* value = GetValue(key, nullptr);
    return value != nullptr ? static_cast<float>(std::atof(value)) : defaultValue;
}

}  // namespace GAME
