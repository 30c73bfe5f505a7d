#pragma once

// The console's command language. A line is split into words; ";" separates
// statements; the first word of a statement names a built-in command
// (builtin_commands.h) or a registry entry (console_registry.h). Every
// statement runs with an activate flag: 1 when a key goes down, a line is
// typed or a script runs, 0 when a bound key is released.
//
// Words: white space between words is skipped; a word in double quotes may
// hold any text, with the escapes \" \\ \n \r \t (a backslash before any
// other character stands for that character); a bare ";" is a word of its own
// that separates statements (a quoted ";" is an ordinary word); any other word
// runs up to the next space or ";".
//
// Outside text (from data files, films, network messages, the user) goes into
// a console line only through QuoteString, between double quotes: it then
// stays one word, whatever it holds.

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
// The statement separator: a bare ";" (a quoted one is an ordinary word).
inline bool IsSeparator(const CORE::STRING& word, bool quoted) {
    return !quoted && word == ";";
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
//
// This is the one safe way to splice text from outside (a data file, a film,
// a network message, a player's input) into a console line:
//     CONSOLE::Execute("say \"" + CONSOLE::QuoteString(text) + "\"", 1);
// The quoted word reads back as exactly the text; no quote, backslash, ";",
// space or line end in it can end the word, start another statement or
// another script line. Text spliced in any other way can run commands.
// Linear in the length of the text; no length limit.
CORE::STRING QuoteString(const CORE::STRING& text);

}  // namespace CONSOLE
