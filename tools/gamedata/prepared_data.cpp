/*
 * Converts source files of game data to the bytes and the name they are stored under, chosen by
 * the file's name. PrepareSourceFile tries the known endings in turn, parses the text, serializes
 * the result and, for some kinds, scrambles it as the last step; a file that no rule claims passes
 * through unchanged. String tables, configs and line files are parsed and laid out here, while the
 * other kinds go to their own readers and writers. The parsers report failure by returning false
 * with a message.
 */
#include "gamedata/prepared_data.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "files/word_scrambler.h"
#include "gamedata/cockpit_descr_writer.h"
#include "gamedata/gun_table_writer.h"
#include "gamedata/phys_data_writer.h"
#include "gamedata/plane_type_writer.h"
#include "gamedata/roadcar_files.h"
#include "gamedata/ship_files.h"
#include "gamedata/soldier_files.h"
#include "gamedata/store_table_writer.h"
#include "gamedata/tank_type_source.h"
#include "gamedata/train_files.h"

namespace GAMEDATA {

namespace {

// Lowest byte first on any host. The unsigned copy makes the shifts well defined for negative
// values: -1 gives four 0xFF bytes.
void AppendLE32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((u >> shift) & 0xFF);
}

// '\r' counts as a blank, so lines with Windows endings trim the same as others; a text of blanks
// alone gives an empty string.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Besides \n and \t, a backslash makes the next character stand for itself, so a doubled backslash
// gives one. A single backslash at the very end is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

// The size is tested first because the subtraction would wrap around for a shorter text. Case
// matters.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

// Lays out the first and last number, then the texts in rising order, each closed by a zero byte;
// a missing run of numbers becomes a zero byte and its length minus one. Entries 5 "A" and 8 "B"
// give 5, 8, 'A', 0, then 0, 1 for the missing 6 and 7, then 'B', 0.
std::string PlainStringTable(std::vector<STRING_ENTRY> entries) {
    // An empty text would start with the zero byte that marks a gap, so its number is left to the
    // gap coding. This comes before the first and last numbers are taken, so those belong to real
    // texts.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const STRING_ENTRY& e) { return e.text.empty(); }),
        entries.end());
    // The sort must be stable: among equal numbers the one earliest in the source has to come
    // first, as the loop below keeps that one.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const STRING_ENTRY& a, const STRING_ENTRY& b) { return a.number < b.number; });
    std::string out;
    AppendLE32(out, entries.empty() ? 0 : entries.front().number);
    // An empty table gets 0 and -1, so last - first + 1 still gives a count of 0.
    AppendLE32(out, entries.empty() ? -1 : entries.back().number);
    // The number the next text would have without a gap. It is 64 bits wide so that adding 1 to
    // the largest 32-bit number can't overflow.
    std::int64_t running = entries.empty() ? 0 : entries.front().number;
    for (const STRING_ENTRY& entry : entries) {
        if (entry.number < running)
            continue;  // a repeated number: the first text stays
        std::int64_t gap = entry.number - running;
        while (gap > 0) {
            // One byte holds skips of 1 to 256 as 0 to 255, so longer gaps take several pairs: a
            // gap of 300 becomes 0, 255 and 0, 43.
            const std::int64_t skip = std::min<std::int64_t>(gap, 256);
            out += '\0';
            out += static_cast<char>(skip - 1);
            gap -= skip;
        }
        out += entry.text;
        out += '\0';
        running = static_cast<std::int64_t>(entry.number) + 1;
    }
    return out;
}

// A zero byte where a key name could stand opens a section, so key names must not be empty;
// ParseConfigSource sees to that. Section A with x = 1 gives 0, 'A', 0, 'x', 0, '1', 0 and then
// the two closing zeros.
std::string PlainConfig(const std::vector<CFG_SECTION>& sections) {
    std::string out;
    for (const CFG_SECTION& section : sections) {
        out += '\0';
        out += section.name;
        out += '\0';
        for (const CFG_KEY& key : section.keys) {
            out += key.name;
            out += '\0';
            out += key.value;
            out += '\0';
        }
    }
    // Reads as a section start with an empty name, which no parsed section can have since "[]" is
    // refused.
    out += std::string(2, '\0');
    return out;
}

// No count or end mark is written; an empty line is a lone zero byte.
std::string PlainLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\0';
    }
    return out;
}

// The word scrambling hides the data from a casual look only; it is no
// protection (the program undoes it with the same fixed rule).
std::string Scrambled(std::string plain) {
    // Works in place on the local copy, so the length stays the same and callers can move their
    // text in.
    GAME::ScrambleWords(plain.data(), plain.size());
    return plain;
}

// Entries are appended in source order, repeats included; PlainStringTable does the sorting and
// dropping. After a failure the entries read so far remain in the vector.
bool ParseStringSource(const std::string& text, std::vector<STRING_ENTRY>* entries, std::string* error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Only the line ending goes, as blanks at the end of a line belong to the text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty() || Trim(line)[0] == '#')
            continue;
        char* end = nullptr;
        const long value = std::strtol(line.c_str(), &end, 10);
        // Refuses a line without a leading number, one outside 0 to 1048576, and a number not
        // followed by a blank. "12" alone fails, while "12 " passes with an empty text that
        // PlainStringTable later drops.
        if (end == line.c_str() || value < 0 || value > (1 << 20) || (*end != ' ' && *end != '\t')) {
            *error = LineError(number, "expected a number, a space and the text");
            return false;
        }
        // Exactly one blank is skipped as the separator, so further blanks stay in the text: "7
        // x" stores " x".
        entries->push_back(STRING_ENTRY{static_cast<std::int32_t>(value), Unescape(std::string(end + 1))});
    }
    return true;
}

// Sections with the same name are not merged; each heading starts a new one, and keys go to the
// latest.
bool ParseConfigSource(const std::string& text, std::vector<CFG_SECTION>* sections, std::string* error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // Tested before '=', so "[a=b]" is a section. "[]" is too short and ends in the error
        // below.
        if (trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() > 2) {
            sections->push_back(CFG_SECTION{trimmed.substr(1, trimmed.size() - 2), {}});
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them or be empty; the key
        // may not.
        const std::size_t equals = trimmed.find('=');
        if (sections->empty() || equals == std::string::npos || Trim(trimmed.substr(0, equals)).empty()) {
            *error = LineError(number, "expected [section] or key = value inside a section");
            return false;
        }
        sections->back().keys.push_back(
            CFG_KEY{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))});
    }
    return true;
}

// The order of the tests matters: the particular endings come before IsLineFileSource, which takes
// every file directly in SCRIPTS, so a ".str.txt" there still becomes a string table. Cutting 4
// characters removes just ".txt" and leaves the real ending.
bool PrepareSourceFile(const std::string& name, const std::string& bytes, std::string* storedName,
                       std::string* stored, std::string* error) {
    if (EndsWith(name, ".str.txt")) {
        std::vector<STRING_ENTRY> entries;
        if (!ParseStringSource(bytes, &entries, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = Scrambled(PlainStringTable(entries));
    } else if (EndsWith(name, ".cfg.txt")) {
        std::vector<CFG_SECTION> sections;
        if (!ParseConfigSource(bytes, &sections, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = Scrambled(PlainConfig(sections));
    } else if (EndsWith(name, ".phys.txt")) {
        // A plane type's physics data: "<type>.phys.txt" becomes "<type>_P.TXP".
        PHYS_DATA_WRITER writer;
        // Write runs only after a successful parse, and the image is stored without scrambling.
        if (!ParsePhysSource(bytes, &writer, error) || !writer.Write(stored, error))
            return false;
        *storedName = name.substr(0, name.size() - 9) + "_P.TXP";
    } else if (EndsWith(name, ".tki.txt")) {
        // A tank type: "<type>.tki.txt" becomes "<type>.tki", stored plain.
        TANK_TYPE_FILE type;
        if (!ReadTankTypeSource(bytes, &type, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = WriteTankType(type);
    } else if (EndsWith(name, ".vni.txt")) {
        // A van type: "<type>.vni.txt" becomes "<type>.vni", stored plain.
        VAN_TYPE_FILE type;
        if (!ReadVanTypeSource(bytes, &type, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = WriteVanType(type);
    } else if (EndsWith(name, ".cri.txt")) {
        // A car type: "<type>.cri.txt" becomes "<type>.cri", stored plain.
        CAR_TYPE_FILE type;
        if (!ReadCarTypeSource(bytes, &type, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = WriteCarType(type);
    } else if (EndsWith(name, ".sdi.txt")) {
        // A soldier type: "<type>.sdi.txt" becomes "<type>.sdi", stored plain.
        SOLDIER_TYPE_FILE type;
        if (!ReadSoldierTypeSource(bytes, &type, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = WriteSoldierType(type);
    } else if (IsShipSource(name)) {
        // A ship type's files: "<file>.txt" becomes "<file>", stored plain.
        if (!PrepareShipSource(name, bytes, storedName, stored, error))
            return false;
    } else if (EndsWith(name, ".pli.txt")) {
        // A plane type's record: "<type>.pli.txt" becomes "<type>.pli".
        std::string plain;
        // Built in a local string first, so a failed source leaves the caller's output alone.
        if (!WritePlaneTypeRecord(bytes, &plain, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
        *stored = Scrambled(std::move(plain));
    } else if (EndsWith(name, ".cbn.txt")) {
        // A cockpit description: "<name>.cbn.txt" becomes "<name>".
        std::string plain;
        if (!WriteCockpitDescrSource(bytes, &plain, error))
            return false;
        *storedName = name.substr(0, name.size() - 8);
        *stored = Scrambled(std::move(plain));
    } else if (EndsWith(name, ".TBG.txt")) {
        // The gun table: "GUNSTBL.TBG.txt" becomes "GUNSTBL.TBG".
        if (!WriteGunTableSource(bytes, stored, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
    } else if (const STORE_TABLE_FORMAT* format = StoreTableFormatOf(name)) {
        // A store table: "BOMBTBL.TBB.txt" becomes "BOMBTBL.TBB", and so on.
        if (!WriteStoreTableSource(*format, bytes, stored, error))
            return false;
        *storedName = name.substr(0, name.size() - 4);
    } else if (IsLineFileSource(name)) {
        *storedName = name;
        *stored = Scrambled(PlainLines(SplitSourceLines(bytes)));
    } else {
        *storedName = name;
        *stored = bytes;
    }
    return true;
}

// A closing newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b". An empty text gives no lines.
std::vector<std::string> SplitSourceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then passes the size
        // and ends the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Decides by path and ending alone, with case mattering; a bare file name is refused. Where the
// first separator is also the last, the file lies directly in a top folder, so deeper files under
// SCRIPTS don't match that rule.
bool IsLineFileSource(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash == std::string::npos)
        return false;
    // Mission script sources: every file of the top folder "SCRIPTS".
    if (name.find_first_of("/\\") == slash && name.compare(0, slash, "SCRIPTS") == 0)
        return true;
    // The plane type list: one type key a line.
    if (name.find_first_of("/\\") == slash && name.compare(0, slash, "PLANES") == 0 &&
        name.compare(slash + 1, std::string::npos, "Planes.txt") == 0)
        return true;
    // The folder directly holding the file, at any depth: "A\Dlgs\x.txt" gives "Dlgs".
    const std::size_t folderStart = name.find_last_of("/\\", slash - 1);
    const std::string folder = name.substr(folderStart == std::string::npos ? 0 : folderStart + 1,
                                           slash - (folderStart == std::string::npos ? 0 : folderStart + 1));
    // The particle effects' descriptions.
    if (EndsWith(name, ".txt") && name.compare(0, slash + 1, "OBJECTS\\effects\\particle\\") == 0)
        return true;
    // The lobby's welcome, offline news and tips.
    const std::string top = name.substr(0, name.find_first_of("/\\"));
    // Here the topmost folder counts, so files in subfolders of TIPS match as well.
    if (EndsWith(name, ".doc") && (top == "TIPS" || top == "TIPSJ"))
        return true;
    // The plane types' descriptions and the screens' help texts.
    if (EndsWith(name, ".doc"))
        return folder == "DESCR" || folder == "DESCRJ" || folder == "Dlg_Helps" || folder == "DlgJ_Helps";
    // Every text of the dialog folders: descriptions and the boxes' own files.
    if (!EndsWith(name, ".txt"))
        return false;
    // Just ".txt" names get this far, as the ".doc" ones were settled above.
    return folder == "Dlgs" || folder == "DlgsJ";
}

}  // namespace GAMEDATA
