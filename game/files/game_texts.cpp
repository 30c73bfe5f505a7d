/*
 * Holds two numbered text tables for the run, reads text files line by line, and keeps a sorted
 * name list on top of that reader. The tables are null before LoadGameTexts and after
 * FreeGameTexts, and GameText answers "" then. TEXT_FILE takes the whole file into memory and
 * hands out lines through one buffer, so a returned line lasts only until the next read.
 * TEXT_LINES_FILE replaces its file on each change and then loads it again, so that the list in
 * memory follows the disk.
 */
#include "files/game_texts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "files/fatal_report.h"
#include "files/game_files.h"
#include "files/read_file_system.h"
#include "platform/storage/whole_files.h"

namespace GAME {

namespace {

struct TEXT_TABLES {
    std::unique_ptr<STRING_TABLE> game;
    std::unique_ptr<STRING_TABLE> objects;
};

TEXT_TABLES& Tables() {
    static TEXT_TABLES tables;
    return tables;
}

void LoadFolder(STRING_TABLE& table, const char* folder) {
    RFILE_FIND find;
    for (const auto* file = find.Begin(folder, "*.str"); file != nullptr; file = find.Next())
        table.Load(file->path.c_str());
}

// The sort in Load and the binary search in Find must share this order, or Find misses listed
// names. Case counts: "Bob" and "bob" are two names.
int CompareBytes(const char* a, const char* b) {
    return std::strcmp(a, b);  // compares as unsigned characters
}

// The cast matters where char is signed: bytes from 128 up would be negative there and count as
// below 32.
bool HasControlCharacter(const char* text) {
    for (const char* p = text; *p != 0; ++p)
        if (static_cast<unsigned char>(*p) < 32 || *p == 127)
            return true;
    return false;
}

// The leading ';' makes NextLine(1) drop both lines when the list is read back.
void WriteCommentLines(std::string& file) {
    file.append(";").append(GameText(6)).append("\n;").append(GameText(7)).append("\n");
}

}  // namespace

void LoadGameTexts() {
    TEXT_TABLES& t = Tables();
    // The language is looked at only while the table is being made. A later SetJapaneseTexts shows
    // in the game texts only after FreeGameTexts and a new load.
    if (t.game == nullptr) {
        t.game = std::make_unique<STRING_TABLE>();
        LoadFolder(*t.game, JapaneseTexts() ? "TXTJ" : "TXT");
    }
    if (t.objects == nullptr) {
        t.objects = std::make_unique<STRING_TABLE>();
        LoadFolder(*t.objects, "OBJECTS");
    }
}

// Table pointers handed out earlier dangle from here on.
void FreeGameTexts() {
    Tables().objects.reset();
    Tables().game.reset();
}

STRING_TABLE* GameTextTable() {
    return Tables().game.get();
}

STRING_TABLE* ObjectTextTable() {
    return Tables().objects.get();
}

const char* GameText(int n) {
    const STRING_TABLE* table = Tables().game.get();
    const char* text = table != nullptr ? table->GetString(n) : nullptr;
    return text != nullptr ? text : "";
}

CORE::STRING FillGameText(int n, std::initializer_list<TEXT_ARG> args) {
    return FillText(GameText(n), args);
}

const char* GetRankName(int rank, int longForm) {
    constexpr int kLongNames = 770, kHighestRank = 12;
    if (rank < 0)
        return "";
    // Rank 3 gives 776 in the long form and 777 in the short one; rank 15 counts as 12 and gives
    // 794 or 795.
    return GameText(kLongNames + 2 * std::min(rank, kHighestRank) + (longForm != 0 ? 0 : 1));
}

int TEXT_FILE::Open(const char* name, int mustExist) {
    Close();
    name_ = name;
    linesRead_ = 0;
    // position_ doubles as the open flag. An empty file opens with 0 and its first NextLine
    // answers null, while a missing one leaves -1.
    position_ = ReadGameFile(name, text_) ? 0 : -1;
    if (position_ < 0 && mustExist != 0) {
        SetErrorPlace("MNGRS\\TextFile", __LINE__, __DATE__);
        FatalError("Can't open text file '%s'", name);
    }
    return position_ >= 0 ? 1 : 0;
}

const char* TEXT_FILE::RawLine() {
    // A line of at most kBufferSize - 2 characters; a longer one goes on as the next.
    if (position_ < 0 || position_ >= text_.Count())
        return nullptr;
    // A line of 1500 characters comes back as one piece of 1022 and one of 478.
    int taken = 0;
    while (taken < kBufferSize - 2 && position_ < text_.Count()) {
        const char ch = text_[position_++];
        buffer_[taken++] = ch;
        if (ch == '\n')
            break;
    }
    buffer_[taken] = 0;
    // Measured anew because a zero byte in the file ends the line early.
    std::size_t length = std::strlen(buffer_);
    if (length > 0 && buffer_[length - 1] == '\n')
        buffer_[--length] = 0;
    // Comes after the '\n' is gone, so "abc\r\n" and "abc\n" both give "abc".
    if (length > 0 && buffer_[length - 1] == '\r')
        buffer_[--length] = 0;
    return buffer_;
}

const char* TEXT_FILE::NextLine(int skipComments) {
    for (;;) {
        const char* line = RawLine();
        if (line == nullptr)
            return nullptr;
        // The cut is made in buffer_, where line points too. "name ; note" becomes "name " with
        // its space kept, and " ; note" is passed over. A line of spaces without a ';' is still
        // returned.
        if (skipComments != 0) {
            if (buffer_[0] == 0)
                continue;
            char* semicolon = std::strchr(buffer_, ';');
            if (semicolon != nullptr) {
                *semicolon = 0;
                if (std::strspn(buffer_, " ") == std::strlen(buffer_))
                    continue;
            }
        }
        // Counts only lines handed out, which is what CountLines relies on to find its way back.
        ++linesRead_;
        return line;
    }
}

void TEXT_FILE::Rewind() {
    // Leaves -1 alone, so rewinding a closed reader does not make it look open.
    if (position_ > 0)
        position_ = 0;
    linesRead_ = 0;
}

// With 3 lines already read, it counts from the start, rewinds and reads 3 lines again. The flag
// has to be the one used for those reads, as another flag counts other lines and stops elsewhere.
int TEXT_FILE::CountLines(int skipComments) {
    const int standing = linesRead_;
    Rewind();
    int count = 0;
    while (NextLine(skipComments) != nullptr) ++count;
    Rewind();
    while (linesRead_ < standing && NextLine(skipComments) != nullptr) {
    }
    return count;
}

void TEXT_FILE::Close() {
    text_.Clear();
    position_ = -1;
    name_.Empty();
}

TEXT_LINES_FILE::TEXT_LINES_FILE(const char* name) : name_(name) {
    Load();
}

void TEXT_LINES_FILE::Load() {
    lines_.Clear();
    TEXT_FILE file;
    // A missing file is no error here; the list is simply empty.
    if (file.Open(name_.c_str(), 0) == 0)
        return;
    for (const char* line = file.NextLine(1); line != nullptr; line = file.NextLine(1))
        lines_.Add(CORE::STRING(line));
    // Insertion sort keeps it simple; the list is a handful of names.
    for (int i = 1; i < lines_.Count(); ++i)
        for (int j = i; j > 0 && CompareBytes(lines_[j - 1].c_str(), lines_[j].c_str()) > 0; --j) {
            CORE::STRING swap = lines_[j];
            lines_[j] = lines_[j - 1];
            lines_[j - 1] = swap;
        }
}

// Needs the order Load leaves behind. An empty list starts with high at -1 and goes straight to
// the -1 answer.
int TEXT_LINES_FILE::Find(const char* text) const {
    int low = 0;
    int high = lines_.Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = CompareBytes(lines_[middle].c_str(), text);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

int TEXT_LINES_FILE::Contains(const char* text) const {
    return Find(text) >= 0 ? 1 : 0;
}

int TEXT_LINES_FILE::Add(const char* text) {
    // NextLine would cut a name at its ';' on the way back, and a line break would split it in
    // two, so such texts are refused before they reach the file.
    if (*text == 0 || HasControlCharacter(text) || std::strchr(text, ';') != nullptr || Contains(text) != 0)
        return 0;
    // The file as it stands with the line added, written aside and synced,
    // then put in place.
    std::string file;
    if (!platform::ReadWholeFile(name_.c_str(), file) && platform::PathExists(name_.c_str()))
        return 0;  // there but unreadable: left as it is
    // Only a new or empty file gets the two comment lines; an existing one keeps its own text.
    if (lines_.Count() == 0 && file.empty())
        WriteCommentLines(file);
    file.append(text).append("\n");
    if (!platform::ReplaceWholeFile(name_.c_str(), file.data(), file.size(), ".new"))
        return 0;
    // The name went to the end of the file; loading again sorts it into the list.
    Load();
    return 1;
}

int TEXT_LINES_FILE::Remove(const char* text) {
    if (Contains(text) == 0)
        return 0;
    // Written aside and synced, then put in place, so a crash keeps one whole list.
    std::string file;
    // The file is rebuilt from the list in memory, so it comes out sorted, with the two standard
    // comment lines in place of whatever comments it held.
    WriteCommentLines(file);
    for (const CORE::STRING& line : lines_)
        if (CompareBytes(line.c_str(), text) != 0)
            file.append(line.c_str()).append("\n");
    if (!platform::ReplaceWholeFile(name_.c_str(), file.data(), file.size(), ".new"))
        return 0;
    // Has to come last: text may be a pointer from Line(), and loading replaces the strings behind
    // it.
    Load();
    return 1;
}

}  // namespace GAME
