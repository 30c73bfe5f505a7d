/*
 * Finds the word that ends at the cursor, looks it up in the registry as a pattern and splices the
 * result into the caller's line. CompleteWord drives this: WordStart bounds the word and
 * CommonPrefix reduces several matches to what they share. Line and cursor change together, and
 * stay as they were when there is nothing to insert.
 */
#include "console/output/completion.h"

#include <cstring>

#include "console/language/console_registry.h"
#include "console/output/console_output.h"

namespace CONSOLE {

namespace {

// The separator itself stays outside the word: for "+forw" with the cursor at 5 the result is 1,
// so completion keeps the sign.
int WordStart(const CORE::STRING& line, int cursor) {
    int start = cursor;
    while (start > 0) {
        const char ch = line[start - 1];
        if (ch == ' ' || ch == '+' || ch == '-') {
            break;
        }
        --start;
    }
    return start;
}

// The longest prefix all names share.
CORE::STRING CommonPrefix(const VARIABLE_LIST& matches) {
    // Needs at least one match; CompleteWord calls it only with two or more.
    const CORE::STRING& first = matches[0]->name;
    int length = first.Length();
    for (int i = 1; i < matches.Count(); ++i) {
        // The length only shrinks, so one pass over the names is enough: "con_capacity" and
        // "con_color" leave 5, "con_c".
        while (length > 0 && std::strncmp(first, matches[i]->name, static_cast<std::size_t>(length)) != 0) {
            --length;
        }
    }
    return first.Left(length);
}

}  // namespace

void CompleteWord(CORE::STRING& line, int& cursor) {
    const int start = WordStart(line, cursor);
    const CORE::STRING word = line.Mid(start, cursor - start);
    const VARIABLE_LIST matches = FindVariables(word + "*");
    CORE::STRING replacement;
    if (matches.Count() == 1) {
        replacement = matches[0]->name;
    } else if (matches.Count() > 1) {
        PrintfText("There are %d ways to complete '%s':", matches.Count(), word.c_str());
        for (const REGISTER_VARIABLE* entry : matches) {
            PrintfText("  %s", entry->name.c_str());
        }
        replacement = CommonPrefix(matches);
    } else {
        PrintfText("%s: cant autocomplete", word.c_str());
    }
    // Also reached when several names were listed but share no first character; the typed word is
    // then kept.
    if (replacement.IsEmpty()) {
        return;
    }
    // For "set con_ca 1" with the cursor at 10 and the single match "con_capacity", start is 4,
    // the line becomes "set con_capacity 1" and the cursor 16. The tail is cut at the old cursor,
    // so the cursor must be updated afterwards.
    line = line.Left(start) + replacement + line.MidToEnd(cursor);
    cursor = start + replacement.Length();
}

}  // namespace CONSOLE
