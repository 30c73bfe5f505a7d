#include "console/language/command_language.h"

#include <cctype>

#include "console/language/builtin_commands.h"
#include "console/language/console_registry.h"
#include "console/output/console_output.h"

namespace CONSOLE {

namespace {

// The control characters written as a backslash and a letter.
struct LETTER_ESCAPE {
    char letter;
    char character;
};
constexpr LETTER_ESCAPE kLetterEscapes[] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

// The character a backslash and `letter` stand for: a control character for
// n, r and t; '"', '\\' and any other character stand for themselves.
char DecodeEscape(char letter) {
    for (const LETTER_ESCAPE& escape : kLetterEscapes) {
        if (escape.letter == letter)
            return escape.character;
    }
    return letter;
}

// The letter written after a backslash for a character that QuoteString
// escapes, or 0 for a character written as it stands.
char EscapeLetter(char ch) {
    if (ch == '\\' || ch == '"')
        return ch;
    for (const LETTER_ESCAPE& escape : kLetterEscapes) {
        if (escape.character == ch)
            return escape.letter;
    }
    return 0;
}

// The quoted word starting at the opening quote at `start`; moves past the
// closing quote (or to the end of a text without one).
CORE::STRING ReadQuotedWord(TOKENIZER& tokenizer, int start) {
    const char* text = tokenizer.text.c_str();
    const int length = tokenizer.text.Length();
    int end = start + 1;
    while (end < length && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    // A final lone backslash of an unclosed word is dropped.
    const int contentEnd = end > length ? length - 1 : end;
    tokenizer.position = end < length ? end + 1 : length;

    // Decoded in place: the word is never longer than its content.
    CORE::STRING word;
    char* out = word.GetBuffer(contentEnd - start);
    int written = 0;
    for (int i = start + 1; i < contentEnd; ++i) {
        if (text[i] == '\\' && i + 1 < contentEnd)
            out[written++] = DecodeEscape(text[++i]);
        else
            out[written++] = text[i];
    }
    word.ReleaseBuffer(written);
    return word;
}

// "name" is "value", both quoted.
void PrintValue(const REGISTER_VARIABLE& entry) {
    PrintfText("\"%s\" is \"%s\"", QuoteString(entry.name).c_str(), QuoteString(entry.GetValue()).c_str());
}

// A registry entry as a statement: the name is a mask.
void ExecuteRegistryStatement(const CORE::STRING& name, TOKENIZER& tokenizer, int activate) {
    const VARIABLE_LIST matches = FindVariables(name);
    if (matches.IsEmpty()) {
        // "+name" / "-name": the hold form of a variable.
        const VARIABLE_LIST held =
            (name[0] == '+' || name[0] == '-') ? FindVariables(name.MidToEnd(1)) : VARIABLE_LIST();
        if (held.IsEmpty()) {
            Printf("%s: unknown command", name.c_str());
            return;
        }
        for (REGISTER_VARIABLE* entry : held) {
            if (entry->IsVariable())
                entry->Invoke(name[0] == '+' && activate ? "1" : "0");
            else if (activate)
                entry->Invoke("1");
        }
        return;
    }
    if (!activate)
        return;
    if (matches.Count() > 1) {
        for (REGISTER_VARIABLE* entry : matches) {
            if (entry->IsVariable())
                PrintValue(*entry);
            else
                Printf("%s: is not a variable", entry->name.c_str());
        }
        return;
    }
    REGISTER_VARIABLE* entry = matches[0];
    CORE::STRING argument;
    const bool hasArgument = NextArgument(tokenizer, argument);
    if (entry->IsVariable() && !hasArgument)
        PrintValue(*entry);
    else
        entry->Invoke(argument);
}

}  // namespace

bool NextToken(TOKENIZER& tokenizer, CORE::STRING& word, bool* quoted) {
    const char* text = tokenizer.text.c_str();
    const int length = tokenizer.text.Length();
    int position = tokenizer.position;
    while (position < length && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
    tokenizer.position = position;
    if (quoted != nullptr)
        *quoted = false;
    if (position >= length)
        return false;

    if (text[position] == '"') {
        word = ReadQuotedWord(tokenizer, position);
        if (quoted != nullptr)
            *quoted = true;
        return true;
    }
    if (text[position] == ';') {
        word = ";";
        tokenizer.position = position + 1;
        return true;
    }
    int end = position;
    while (end < length && text[end] != ' ' && text[end] != ';') ++end;
    word = CORE::STRING::FromBytes(end - position, text + position);
    tokenizer.position = end;
    return true;
}

bool NextArgument(TOKENIZER& tokenizer, CORE::STRING& word, bool* quoted) {
    const int start = tokenizer.position;
    CORE::STRING next;
    bool nextQuoted = false;
    if (!NextToken(tokenizer, next, &nextQuoted))
        return false;
    if (IsSeparator(next, nextQuoted)) {
        tokenizer.position = start;
        return false;
    }
    word = next;
    if (quoted != nullptr)
        *quoted = nextQuoted;
    return true;
}

void SkipStatement(TOKENIZER& tokenizer) {
    CORE::STRING word;
    bool quoted = false;
    while (NextToken(tokenizer, word, &quoted)) {
        if (IsSeparator(word, quoted))
            return;
    }
}

void Execute(const CORE::STRING& line, int activate) {
    TOKENIZER tokenizer(line);
    CORE::STRING word;
    bool quoted = false;
    while (NextToken(tokenizer, word, &quoted)) {
        if (word.IsEmpty() || IsSeparator(word, quoted))
            continue;
        ExecuteCommand(word, tokenizer, activate);
    }
}

void ExecuteCommand(const CORE::STRING& name, TOKENIZER& tokenizer, int activate) {
    if (!RunBuiltinCommand(name, tokenizer, activate))
        ExecuteRegistryStatement(name, tokenizer, activate);
    SkipStatement(tokenizer);
}

CORE::STRING QuoteString(const CORE::STRING& text) {
    const int length = text.Length();
    int escapes = 0;
    for (int i = 0; i < length; ++i) escapes += EscapeLetter(text[i]) != 0 ? 1 : 0;
    CORE::STRING quoted;
    char* out = quoted.GetBuffer(length + escapes);
    int written = 0;
    for (int i = 0; i < length; ++i) {
        const char letter = EscapeLetter(text[i]);
        if (letter != 0) {
            out[written++] = '\\';
            out[written++] = letter;
        } else {
            out[written++] = text[i];
        }
    }
    quoted.ReleaseBuffer(written);
    return quoted;
}

}  // namespace CONSOLE
