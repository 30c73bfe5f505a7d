/*
 * Breaks paragraphs into list rows that fit the text area, and cuts whole documents into such
 * paragraphs. A file's text runs from AddTextFromFile through AddDocumentText and AddText to
 * AddWrappedText, which adds each finished row with AddElem. Wrapping uses the font, width and
 * indents in force at that moment, so these should be set before text is added. NeedsRewrap tells
 * whether the font, the width or the layout setting now differs from the recorded one.
 */
#include "dialogs/controls/formatted_list_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "dialogs/text/multibyte_text.h"
#include "dialogs/units.h"
#include "files/text_buffer.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

LIST_BOX_FORMATTED::LIST_BOX_FORMATTED(const char* controlName) : LIST_BOX(controlName) {
    Init();
}

LIST_BOX_FORMATTED::LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt)
    : LIST_BOX(rows, rowHeight, registerIt) {
    Init();
}

void LIST_BOX_FORMATTED::Init() {
    // Indents are counts of space characters put before the text, not widths: three on a
    // paragraph's first row, none on the others.
    paragraphIndent = 3;
    nonParagraphIndent = 0;
    ignoreEmptyParagraph = 1;
    specialSpaceEnabled = 0;
    specialSpaceSymbol = ' ';
}

int LIST_BOX_FORMATTED::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                DEFINE_TABLE& defines) {
    // The lower bound matters because the indent becomes a string length, where a negative number
    // would turn into a huge one.
    if (Is(key, "ParagraphIndent"))
        paragraphIndent = std::clamp(ArgInt(args[0]), 0, 200);
    else if (Is(key, "NonParagraphIndent"))
        nonParagraphIndent = std::clamp(ArgInt(args[0]), 0, 200);
    else if (Is(key, "IgnoreEmptyParagraph"))
        ignoreEmptyParagraph = ArgInt(args[0]) != 0 ? 1 : 0;
    else if (Is(key, "EnableSpecialSpaceSymbol"))
        specialSpaceEnabled = ArgInt(args[0]) != 0 ? 1 : 0;
    else if (Is(key, "SpecialSpaceSymbol"))
        specialSpaceSymbol = args[0] != nullptr && args[0][0] != '\0' ? args[0][0] : ' ';
    else
        return LIST_BOX::ReadKey(key, args, reader, defines);
    return 1;
}

void LIST_BOX_FORMATTED::AddText(const char* text, int textColourNumber) {
    AddWrappedText(text, backColour, selectedBackColour, textColourNumber, selectedTextColour, 0, -1);
}

// Adds words to a row until the next would make it too wide, then starts another. With room for 10
// equally wide characters and indents 3 and 0, "the quick fox" becomes "   the" and "quick fox".
void LIST_BOX_FORMATTED::AddWrappedText(const char* text, std::uint32_t back, std::uint32_t selectedBack,
                                        int textColourNumber, int selectedTextColourNumber,
                                        std::intptr_t userValue, int index) {
    // An index outside the list means append. addRow then raises it by one per row, which keeps
    // the rows of a paragraph in order.
    if (index < 0 || index > Count())
        index = Count();
    auto addRow = [&](const std::string& row) {
        AddElem(index++, row.c_str(), back, selectedBack, textColourNumber, selectedTextColourNumber,
                userValue, 1, kAlignLeft, 0);
    };
    std::string buffer = text != nullptr ? text : "";
    if (JapaneseMode()) {
        CORE::STRING narrow;
        int cursor = 0;
        NormalizeDoubleByteText(narrow, cursor, buffer.c_str(), 0);
        buffer = narrow.c_str();
    }
    // The text not yet placed: a view into the buffer whose front moves on
    // as words are placed, so a long paragraph is read once.
    std::string_view rest = buffer;
    // From here on buffer must not change, because rest points into it.
    auto drop = [&](std::size_t n) { rest.remove_prefix(std::min(n, rest.size())); };
    auto isSpecial = [&](char c) { return specialSpaceEnabled && c == specialSpaceSymbol; };
    auto trimFront = [&](bool specialsToo) {
        std::size_t i = 0;
        while (i < rest.size() && (IsBlank(rest[i]) || (specialsToo && isSpecial(rest[i])))) ++i;
        rest.remove_prefix(i);
    };
    // The next word: after the blanks, any special symbols, then up to the
    // next blank or special symbol (double-byte characters whole).
    auto nextWord = [&]() {
        std::size_t p = 0;
        while (p < rest.size() && IsBlank(rest[p])) ++p;
        const std::size_t start = p;
        while (p < rest.size() && isSpecial(rest[p])) ++p;
        while (p < rest.size() && !IsBlank(rest[p]) && !isSpecial(rest[p]))
            p += static_cast<std::size_t>(std::max(MbCharLength(rest.data() + p), 1));
        return std::string(rest.substr(start, std::min(p, rest.size()) - start));
    };
    trimFront(false);
    // Text made of blanks alone also ends here, as one empty row or as none.
    if (rest.empty()) {
        if (!ignoreEmptyParagraph)
            addRow("");
        return;
    }
    const std::string prefix(static_cast<std::size_t>(nonParagraphIndent), ' ');
    std::string row(static_cast<std::size_t>(paragraphIndent), ' ');
    bool atStart = true;
    std::string word = nextWord();
    for (int guard = 0; !word.empty() && guard < 1000000; ++guard) {
        int width = GetTextAreaWidth();
        // Keeps room for a hidden scroller, so rows wrapped now still fit once it appears.
        if (scroller != nullptr && !scroller->visible)
            width -= scrollerWidth;
        std::string w = word;
        std::string candidate = row;
        // At the start of a row the special symbols before a word are dropped; further on each
        // becomes a space. They take the place of the joining space: with '_' as the symbol, "a_b"
        // gives one space and "a__b" gives two.
        if (atStart) {
            std::size_t s = 0;
            while (s < w.size() && isSpecial(w[s])) ++s;
            w.erase(0, s);
        } else {
            if (rest.empty() || !isSpecial(rest[0]))
                candidate += ' ';
            for (char& c : w)
                if (isSpecial(c))
                    c = ' ';
        }
        candidate += w;
        if (GetTextWidth(fontNumber, candidate.c_str()) > width) {
            if (JapaneseMode()) {
                const std::string before = atStart ? row : row + " ";
                // m is the number of bytes of the word that stay on this row. With 0 or the whole
                // word there is no split here, and the general handling below takes over.
                const int m = FindLineBreak(before.c_str(), w.c_str(), UnitsToPixelsX(width),
                                            AdjustFontNumber(fontNumber));
                if (m != 0 && m != static_cast<int>(w.size())) {
                    addRow(before + w.substr(0, static_cast<std::size_t>(m)));
                    trimFront(true);
                    drop(static_cast<std::size_t>(m));
                    row = prefix;
                    atStart = true;
                    word = w.substr(static_cast<std::size_t>(m));
                    continue;
                }
            }
            if (atStart) {
                // A word wider than a row: the whole characters that fit,
                // and never none, so that the text always moves on.
                std::size_t n = row.size();
                // With an indent of 3, characters 10 wide and a width of 80, "abcdefgh" stops at n
                // = 8: the row takes "abcde", 5 bytes are dropped and "fgh" is the next word.
                while (n < candidate.size()) {
                    const std::size_t next =
                        n + static_cast<std::size_t>(std::max(MbCharLength(candidate.c_str() + n), 1));
                    if (GetTextWidth(fontNumber, candidate.substr(0, next).c_str()) > width)
                        break;
                    n = next;
                }
                if (n == row.size() && n < candidate.size())
                    n += static_cast<std::size_t>(std::max(MbCharLength(candidate.c_str() + n), 1));
                addRow(candidate.substr(0, n));
                trimFront(true);
                drop(n - row.size());
                row = prefix;
                word = nextWord();
                continue;
            }
            // The word is not yet dropped from rest, so the next pass tries it again on the fresh
            // row.
            addRow(row);
            row = prefix;
            atStart = true;
            continue;
        }
        row = candidate;
        atStart = false;
        std::size_t p = 0;
        while (p < rest.size() && IsBlank(rest[p])) ++p;
        // Uses the length of word, not of w, because w may have lost its special symbols. Dropping
        // the blanks behind it leaves rest at the next word's first character, which the
        // joining-space test relies on.
        p += word.size();
        while (p < rest.size() && IsBlank(rest[p])) ++p;
        drop(p);
        word = nextWord();
    }
    // A row with nothing but its indent is not added.
    if (!atStart && !row.empty() && row != prefix)
        addRow(row);
}

// ---- TEXT_BOX ----

TEXT_BOX::TEXT_BOX(int rows, int rowHeight, int registerIt)
    : LIST_BOX_FORMATTED(rows, rowHeight, registerIt) {
    canSelect = 0;
    // Has to follow the base constructor, whose Init sets it to 1. Empty paragraphs then show as
    // empty rows.
    ignoreEmptyParagraph = 0;
}

void TEXT_BOX::AddDocumentText(const char* text, int length, int textColourNumber) {
    // A negative length or 0x7FFFFFF5 takes the text up to its terminating zero; any other length
    // is an upper bound.
    const std::size_t size = length < 0 || length == 0x7FFFFFF5
                                 ? std::strlen(text)
                                 : strnlen(text, static_cast<std::size_t>(length));
    const std::string s(text, size);
    auto add = [&](std::string piece) {
        std::replace(piece.begin(), piece.end(), '\n', ' ');
        AddText(piece.c_str(), textColourNumber);
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < s.size();) {
        // Double-byte characters are skipped whole, so their second byte is never tested as a line
        // end.
        if (MbCharLength(s.c_str() + i) == 2) {
            i += 2;
            continue;
        }
        // Two line ends in a row close a paragraph; a single one becomes a space. A pair at the
        // very end does not split, so "a\nb\n\nc\n\n" gives the paragraphs "a b" and "c" without
        // an empty one after them.
        if (s[i] == '\n' && s[i + 1] == '\n' && i + 2 < s.size()) {
            add(s.substr(start, i - start));
            i += 2;
            start = i;
            continue;
        }
        ++i;
    }
    add(s.substr(start));
}

int TEXT_BOX::NeedsRewrap() const {
    return fontNumber != recordedFontNumber || GetTextAreaWidth() != recordedTextAreaWidth ||
                   layoutSetting != recordedLayoutSetting
               ? 1
               : 0;
}

void TEXT_BOX::AddTextFromFile(const char* path, int textColourNumber) {
    GAME::TEXT_READER reader;
    if (!reader.Open(path) || reader.Size() == 0)
        return;
    std::string text;
    while (const char* line = reader.NextLine()) {
        text += line;
        // A line that comes back empty thus leaves two line ends in a row, which AddDocumentText
        // takes as a paragraph break.
        text += '\n';
    }
    AddDocumentText(text.c_str(), static_cast<int>(text.size()), textColourNumber);
}

}  // namespace UI
