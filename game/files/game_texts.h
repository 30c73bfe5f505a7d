#pragma once

// The game texts (numbered texts of the chosen language's "TXT" folder and
// the object names of "OBJECTS"), the plain text-file reader of the
// installation's editable files (the gag list of quiet_list.h is one).

#include <initializer_list>

#include "base/text_format.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "files/text_buffer.h"

namespace GAME {

// Loads the tables once; later calls keep them.
void LoadGameTexts();
void FreeGameTexts();
STRING_TABLE* GameTextTable();
STRING_TABLE* ObjectTextTable();
// Game text n, or "" when there is none.
const char* GameText(int n);
// Game text n with its placeholders filled (see FillText): the one way every
// caller shows a game text with values.
CORE::STRING FillGameText(int n, std::initializer_list<TEXT_ARG> args);
// A pilot rank's name: text 770 + 2 x rank in its long form, 771 + 2 x rank
// in its short one; ranks above 12 count as 12, a negative rank has none ("").
const char* GetRankName(int rank, int longForm);

class TEXT_FILE {
public:
    static constexpr int kBufferSize = 1024;

    TEXT_FILE() = default;
    TEXT_FILE(const TEXT_FILE&) = delete;
    TEXT_FILE& operator=(const TEXT_FILE&) = delete;
    ~TEXT_FILE() { Close(); }

    // A file that must exist and cannot be opened is a fatal error.
    int Open(const char* name, int mustExist);
    // The next line (without its line end), or null at the end. With
    // skipComments, empty lines and lines of only spaces before ';' are
    // skipped and a line is cut at its first ';'.
    const char* NextLine(int skipComments);
    void Rewind();
    // The lines NextLine with the same flag would return from the start; the
    // reader stays where it stood (counted with the same flag).
    int CountLines(int skipComments);
    void Close();

private:
    const char* RawLine();

    CORE::ARRAY<char> text_;  // the whole file, read at Open
    int position_ = -1;       // -1: not open
    CORE::STRING name_;
    char buffer_[kBufferSize] = {};
    int linesRead_ = 0;
};

// A sorted list of names kept in a plain file, one per line after two
// comment lines.
class TEXT_LINES_FILE {
public:
    explicit TEXT_LINES_FILE(const char* name);
    void Load();
    int Contains(const char* text) const;
    // 1 when added; a name that is listed, empty or holds a control
    // character is refused with 0.
    int Add(const char* text);
    int Remove(const char* text);
    int Count() const { return lines_.Count(); }
    const char* Line(int index) const { return lines_[index].c_str(); }

private:
    int Find(const char* text) const;

    CORE::STRING name_;
    CORE::ARRAY<CORE::STRING> lines_;
};

}  // namespace GAME
