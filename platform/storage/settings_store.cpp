/*
 * Keeps settings in one text file: reads are answered from a parsed copy, writes edit the raw
 * lines so that comments and order survive. A read cleans and folds the key path, then asks
 * g_cache, which parses the file again only when stat shows a change. A write takes g_mutex, then
 * STORE_LOCK, reads the lines afresh, edits them and passes them to WriteFileAtomically, which
 * also drops the parsed copy. ParseLine serves both sides, so the map and the line search agree on
 * what a line means. g_cache has no lock of its own and may be used only with g_mutex held.
 */
#include "platform/storage/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/storage/config_folder.h"
#include "platform/storage/whole_files.h"

namespace platform {

namespace {

using VALUES = std::map<std::string, std::string>;  // folded name -> value
using KEYS = std::map<std::string, VALUES>;         // folded key path -> values

// kBadKey: a section line that names no usable key ("[" without "]", "[]");
// the values under it belong to no key.
enum class LINE_KIND { kOther, kKey, kBadKey, kValue };

// folded stays empty for kOther and kBadKey; value is filled for kValue only.
struct LINE {
    LINE_KIND kind = LINE_KIND::kOther;
    std::string folded;  // key path or value name, folded
    std::string value;
};

// Taken before the lock file, so threads of this process queue here and one at a time waits in
// flock.
std::mutex g_mutex;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes an unsigned char because a signed char of 0x80 or more would be negative and pass the test
// below 0x20.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The last search cannot fail, as first found a character: "  ab " gives first 2 and last 3,
    // so a length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The key path as written in the file: trimmed, without outer backslashes.
// Empty when the path is not usable.
std::string CleanKey(std::string_view key) {
    key = Trim(key);
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    for (unsigned char c : key) {
        if (IsControl(c))
            return {};
    }
    return std::string(key);
}

std::string Fold(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = AsciiLower(c);
    return folded;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = AsciiLower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "\\" -> '\', "\xHH" -> byte; any other backslash stays as it is.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            if (text[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
            // Both digits must be there and be hex, else the backslash is kept as text. "\x3D"
            // gives 3 * 16 + 13 = 61, the '=' sign; i moves by 3 here and by 1 in the loop, past
            // all four characters.
            if (text[i + 1] == 'x' && i + 3 < text.size()) {
                const int high = HexDigit(text[i + 2]), low = HexDigit(text[i + 3]);
                if (high >= 0 && low >= 0) {
                    out += static_cast<char>(high * 16 + low);
                    i += 3;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// The reverse of Unescape. Every backslash is doubled, so that a literal "\x41" in a value is not
// read back as one byte, and a newline becomes "\x0A", which keeps an entry on one line.
std::string Escape(std::string_view text, bool name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Trim would take a bare space at either end when the line is read; a tab needs no such
        // test, being a control byte that is escaped anywhere.
        const bool atEnd = i == 0 || i + 1 == text.size();
        const bool special = IsControl(c) || (c == ' ' && atEnd) ||
                             (name && (c == '=' || (i == 0 && (c == '#' || c == ';' || c == '['))));
        if (c == '\\') {
            out += "\\\\";
        } else if (special) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

LINE ParseLine(std::string_view raw) {
    if (!raw.empty() && raw.back() == '\r')
        raw.remove_suffix(1);
    const std::string_view text = Trim(raw);
    LINE line;
    if (text.empty() || text[0] == '#' || text[0] == ';')
        return line;
    if (text[0] == '[') {
        line.kind = LINE_KIND::kBadKey;
        // The last bracket closes the path, so a key may hold ']' itself: "[a]b] x" has close at 4
        // and yields "a]b".
        const auto close = text.rfind(']');
        if (close == std::string_view::npos)
            return line;
        const std::string key = CleanKey(text.substr(1, close - 1));
        if (!key.empty()) {
            line.kind = LINE_KIND::kKey;
            line.folded = Fold(key);
        }
        return line;
    }
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.kind = LINE_KIND::kValue;
    // Splitting and trimming come before unescaping, so an escaped '=' does not split the line and
    // an escaped space at an end is not trimmed away.
    line.folded = Fold(Unescape(Trim(text.substr(0, equals))));
    line.value = Unescape(Trim(text.substr(equals + 1)));
    return line;
}

// Reads the file's lines (without their newlines) into lines; a missing file
// has none. False when the file exists but cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    size_t start = 0;
    // A final newline adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return ok;
}

KEYS ParseStore(const std::vector<std::string>& lines) {
    KEYS keys;
    VALUES* current = nullptr;
    for (const std::string& raw : lines) {
        LINE line = ParseLine(raw);
        if (line.kind == LINE_KIND::kKey) {
            // Makes the key even when no value follows, and returns to the same values when a
            // section is repeated. The pointer stays good because a map does not move its entries
            // on insertion.
            current = &keys[line.folded];
        } else if (line.kind == LINE_KIND::kBadKey) {
            current = nullptr;
        } else if (line.kind == LINE_KIND::kValue && current) {
            (*current)[line.folded] = std::move(line.value);
        }
    }
    return keys;
}

// The parsed store, re-read when the file's identity, size or time changed.
class STORE_CACHE {
public:
    const KEYS& Get(const std::string& path) {
        struct stat info {};
        // The stat comes before the read: if the file changes in between, the older details are
        // the ones remembered, and the next call sees a difference and reads again.
        const bool exists = ::stat(path.c_str(), &info) == 0;
        if (!valid_ || path != path_ || exists != exists_ || (exists && !SameFile(info))) {
            std::vector<std::string> lines;
            ReadLines(path, lines);  // what cannot be read counts as absent
            keys_ = ParseStore(lines);
            valid_ = true;
            path_ = path;
            exists_ = exists;
            info_ = info;
        }
        return keys_;
    }
    void Invalidate() { valid_ = false; }

private:
    // A replacement by rename usually shows as another inode, an edit in place as another size or
    // modification time.
    bool SameFile(const struct stat& info) const {
        return info.st_dev == info_.st_dev && info.st_ino == info_.st_ino && info.st_size == info_.st_size &&
               info.st_mtim.tv_sec == info_.st_mtim.tv_sec && info.st_mtim.tv_nsec == info_.st_mtim.tv_nsec;
    }

    bool valid_ = false;
    bool exists_ = false;
    std::string path_;
    struct stat info_ {};
    KEYS keys_;
};

STORE_CACHE g_cache;

bool KeyExistsIn(const KEYS& keys, const std::string& folded) {
    if (keys.count(folded))
        return true;
    // The closing backslash keeps siblings out: "a\b" exists because of "a\b\c", not because of
    // "a\bc". Keys are sorted, so if one starts with the prefix, lower_bound lands on it and a
    // single comparison is enough.
    const std::string prefix = folded + '\\';
    const auto below = keys.lower_bound(prefix);
    return below != keys.end() && below->first.compare(0, prefix.size(), prefix) == 0;
}

// The mode a rewrite gives the file: the present file's, 0600 for a new one
// (the values may hold what only the user should read).
mode_t ModeFor(const std::string& path) {
    struct stat info {};
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return S_IRUSR | S_IWUSR;
}

// Writes the lines beside path with path's mode, syncs them, then renames
// them over path.
bool WriteFileAtomically(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).push_back('\n');
    const bool ok = ReplaceWholeFile(path, text.data(), text.size(), ".tmp." + std::to_string(::getpid()),
                                     static_cast<int>(ModeFor(path)));
    // Done after a failure too, so the next read goes back to what is on disk.
    g_cache.Invalidate();
    return ok;
}

// Holds the store's lock file locked (flock) for a read-modify-rename, so
// that writers in other processes wait rather than lose each other's values.
class STORE_LOCK {
public:
    explicit STORE_LOCK(const std::string& path) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        // The lock sits on a file of its own because the store is replaced by rename: a lock on
        // the store would stay with the old inode while the next writer locked the new one. If the
        // folder could not be made, this open fails and Held() is false.
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // A signal only repeats the wait; other errors set fd_ to -1, which ends the loop.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~STORE_LOCK() {
        if (fd_ >= 0)
            ::close(fd_);  // closing releases the lock
    }
    STORE_LOCK(const STORE_LOCK&) = delete;
    STORE_LOCK& operator=(const STORE_LOCK&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Where a key and one of its values lie in the file's lines.
struct KEY_PLACE {
    long end = -1;        // after the last line of the key's last section; -1: no such key
    long valueLine = -1;  // the last line that sets the value; -1: none
};

KEY_PLACE FindInKey(const std::vector<std::string>& lines, const std::string& folded_key,
                    const std::string& folded_name) {
    KEY_PLACE place;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LINE line = ParseLine(lines[i]);
        if (line.kind == LINE_KIND::kKey || line.kind == LINE_KIND::kBadKey)
            inside = line.kind == LINE_KIND::kKey && line.folded == folded_key;
        if (!inside || line.kind == LINE_KIND::kOther)
            continue;
        place.end = static_cast<long>(i) + 1;
        // Later matches overwrite earlier ones, as in ParseStore, so a write changes the line that
        // reads obey.
        if (line.kind == LINE_KIND::kValue && line.folded == folded_name)
            place.valueLine = static_cast<long>(i);
    }
    return place;
}

void AppendKey(std::vector<std::string>& lines, const std::string& key) {
    if (lines.empty())
        lines.push_back("# Oxlin stored settings: [key path] lines, each followed by name=value lines");
    // Sets the section off by one blank line; a file already ending in a blank line gets no second
    // one.
    if (!lines.back().empty())
        lines.emplace_back();
    lines.push_back("[" + key + "]");
}

}  // namespace

std::string SettingsStorePath() {
    return ConfigFolder() + "/settings.ini";
}

bool SettingsKeyExists(const std::string& key) {
    const std::string clean = CleanKey(key);
    if (clean.empty())
        return false;
    std::lock_guard lock(g_mutex);
    return KeyExistsIn(g_cache.Get(SettingsStorePath()), Fold(clean));
}

bool CreateSettingsKey(const std::string& key) {
    const std::string clean = CleanKey(key);
    if (clean.empty())
        return false;
    std::lock_guard lock(g_mutex);
    const std::string path = SettingsStorePath();
    // Answers from the parsed copy first, sparing the lock file and a rewrite when the key is
    // there.
    if (KeyExistsIn(g_cache.Get(path), Fold(clean)))
        return true;
    const STORE_LOCK storeLock(path);
    std::vector<std::string> lines;
    if (!storeLock.Held() || !ReadLines(path, lines))
        return false;  // never replace a file that could not be read
    if (KeyExistsIn(ParseStore(lines), Fold(clean)))
        return true;  // another process made it meanwhile
    AppendKey(lines, clean);
    return WriteFileAtomically(path, lines);
}

std::optional<std::string> ReadSettingsValue(const std::string& key, const std::string& name) {
    const std::string clean = CleanKey(key);
    if (clean.empty())
        return std::nullopt;
    std::lock_guard lock(g_mutex);
    const KEYS& keys = g_cache.Get(SettingsStorePath());
    const auto found_key = keys.find(Fold(clean));
    // A key that exists only through keys below it has no entry of its own, and so no values.
    if (found_key == keys.end())
        return std::nullopt;
    const auto found_value = found_key->second.find(Fold(name));
    if (found_value == found_key->second.end())
        return std::nullopt;
    // The copy is made while g_mutex is held, since the next Get may rebuild the map.
    return found_value->second;
}

bool WriteSettingsValue(const std::string& key, const std::string& name, const std::string& value) {
    const std::string clean = CleanKey(key);
    if (clean.empty())
        return false;
    std::lock_guard lock(g_mutex);
    const std::string path = SettingsStorePath();
    const STORE_LOCK storeLock(path);
    std::vector<std::string> lines;
    // An unreadable file must stop the write here, or it would be replaced by one holding little
    // but this entry.
    if (!storeLock.Held() || !ReadLines(path, lines))
        return false;
    const std::string folded = Fold(clean);
    const std::string entry = Escape(name, true) + "=" + Escape(value, false);
    const KEY_PLACE place = FindInKey(lines, folded, Fold(name));
    if (place.valueLine >= 0) {
        // Takes the caller's spelling of the name too; earlier duplicates of the line stay.
        lines[place.valueLine] = entry;
    } else if (place.end >= 0) {
        lines.insert(lines.begin() + place.end, entry);
    } else {
        AppendKey(lines, clean);
        lines.push_back(entry);
    }
    return WriteFileAtomically(path, lines);
}

}  // namespace platform
