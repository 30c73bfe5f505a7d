#pragma once

// Keyword text files: lines of keywords followed by values
// ("VisDist1 = 150 ; comment", "Name1 = \"lod1.o6\""). The loader splits the
// file into lines and tokens and offers every token to a keyword table; the
// table's readers take the values that follow their keyword from the same
// line. Everything runs on our own cursor (no strtok state), numbers are
// converted in the C locale whatever the program's locale is.

#include "core/containers/function_ref.h"
#include "core/maths/vector.h"
#include "core/runtime/exception.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace FARSH_LOAD {

// A keyword whose value is missing or malformed; the message names the file
// and the line.
OXLIN_EXCEPTION_CLASS(FL_EXCEPTION, CORE::IOException);

// The separators between tokens.
inline constexpr const char* SEPARATORS = " =,%\t()\n\r";
// The delimiters of a string value.
inline constexpr const char* QUOTES = "\"'";
// Lines longer than this raise FL_EXCEPTION.
inline constexpr int MAX_LINE = 665;

// One line being read: the token the loader offers and the cursor from which
// the value readers take what follows it.
class LINE {
public:
    LINE(const char* text, int length, int number, const CORE::STRING& file);

    // The next token at the separators, or null at the end of the line.
    const char* Next(const char* separators = SEPARATORS);
    // The text between the next pair of quote characters, skipping what
    // stands before the opening one; false when there is no such pair.
    bool NextQuoted(CORE::STRING& out);

    int Number() const { return number_; }
    const CORE::STRING& File() const { return file_; }

private:
    char text_[MAX_LINE + 1];
    int length_;
    int cursor_ = 0;
    int number_;
    const CORE::STRING& file_;
};

// The keyword table: answers non-zero when one of its keywords took the token.
using DISPATCHER = CORE::FUNCTION_REF<int(const char* token, LINE& line)>;

// Reads the whole stream and offers every token to the dispatcher. A token no
// keyword takes is fatal: "Unrecognized key word, file: %s, string %d".
void Load(DISPATCHER dispatcher, VFS::ISTREAM& stream);
// The same over text in memory, named file in messages.
void LoadText(DISPATCHER dispatcher, const char* text, int size, const CORE::STRING& file);

// Each reader answers 0 when the token is not its keyword (compared without
// regard to case), 1 when it has read the value that follows, and raises
// FL_EXCEPTION when the value is missing.
int ReadInt(const char* keyword, const char* token, LINE& line, int& out);
int ReadValue(const char* keyword, const char* token, LINE& line, float& out);
int ReadVector3(const char* keyword, const char* token, LINE& line, VECTOR3& out);
int ReadString(const char* keyword, const char* token, LINE& line, CORE::STRING& out);

// C-locale conversions as atoi and atof make them (0 when nothing reads).
int ToInt(const char* text);
float ToFloat(const char* text);

}  // namespace FARSH_LOAD
