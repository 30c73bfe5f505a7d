#pragma once

// The console's command language. A line is split into words; ";" separates
// statements; the first word of a statement names a built-in command
// (builtin_commands.h) or a registry entry (console_registry.h). Every
// statement runs with an activate flag: 1 when a key goes down, a line is
// typed or a script runs, 0 when a bound key is released.
//
// Words: white space between words is skipped; a word in double quotes may
// hold any text, with the escapes \" \\ \n \r \t (a backslash before any
// other character stands for that character); ";" is a word of its own (a
// quoted ";" also separates); any other word runs up to the next space or ";".

#include "core/text/strings.h"

namespace CONSOLE {

// The reading state of one line.
struct TOKENIZER {
    explicit TOKENIZER(const CORE::STRING& line) : text(line) {}

    int position = 0;  // index of the next unread byte
    CORE::STRING text;
};

// The next word; false at the end of the text. *quoted (when given) tells
// whether the word was written in quotes.
bool NextToken(TOKENIZER& tokenizer, CORE::STRING& word, bool* quoted = nullptr);
// The next word of the current statement; false (nothing consumed) when the
// text ends or the next word is the separator.
bool NextArgument(TOKENIZER& tokenizer, CORE::STRING& word, bool* quoted = nullptr);
// Reads and drops the rest of the statement and its separator.
void SkipStatement(TOKENIZER& tokenizer);
inline bool IsSeparator(const CORE::STRING& word) {
    return word == ";";
}

// Runs every statement of the line at once. Exceptions of a command (such as
// "exec" of a missing script) pass out; the statements before it have run.
void Execute(const CORE::STRING& line, int activate);
// Runs one statement whose name was already read; reads its own arguments,
// then the rest of the statement.
void ExecuteCommand(const CORE::STRING& name, TOKENIZER& tokenizer, int activate);

// The text prepared for writing between double quotes: a backslash before
// every '\\' and '"', and line feed, carriage return and tab written as \n,
// \r and \t, so that NextToken reads back the same text and a written value
// never breaks its line.
CORE::STRING QuoteString(const CORE::STRING& text);

}  // namespace CONSOLE
