#pragma once

// Word-wrapped lists: LIST_BOX_FORMATTED breaks a paragraph into as many
// rows as the width needs (a first-row indent, a continuation indent, an
// optional symbol that stands for a blank which must not break), and
// TEXT_BOX, the document view of the screens, fills itself paragraph by
// paragraph from a document text or file ("\n\n" between paragraphs).

#include "dialogs/controls/list_box.h"

namespace UI {

class LIST_BOX_FORMATTED : public LIST_BOX {
public:
    explicit LIST_BOX_FORMATTED(const char* controlName);
    LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;

    // Rows of the paragraph from index on (-1: at the end); every row
    // takes at least one character, so the wrapping always ends.
    void AddWrappedText(const char* text, std::uint32_t back, std::uint32_t selectedBack,
                        int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue,
                        int index);
    // At the end in the list's colours with that text colour number.
    void AddText(const char* text, int textColourNumber);

    int paragraphIndent = 3;
    int nonParagraphIndent = 0;
    int ignoreEmptyParagraph = 1;
    int specialSpaceEnabled = 0;
    char specialSpaceSymbol = ' ';

private:
    void Init();
};

class TEXT_BOX : public LIST_BOX_FORMATTED {
public:
    TEXT_BOX(int rows, int rowHeight, int registerIt);

    // Paragraphs cut at each "\n\n" (not at the text's last two bytes),
    // line feeds within them turned into blanks.
    void AddDocumentText(const char* text, int length, int textColourNumber);
    // The lines of a game text file, each ending a line; nothing when it cannot be read.
    void AddTextFromFile(const char* path, int textColourNumber);

    // What the splitter cuts paragraphs at and what counts as blank.
    virtual const char* ParagraphSeparator() const { return "\n\n"; }
    virtual const char* BlankCharacters() const { return " \t\r\n\f"; }
    // 1 when the font, the text area's width or the layout setting differs
    // from the recorded one, so that a screen fills the box again.
    virtual int NeedsRewrap() const;

    // Kept by the screens that fill the box.
    CORE::ARRAY<CORE::STRING> screenTexts;
    int layoutSetting = 5;
    // Recorded by the screens when they fill the box; the toolkit never
    // updates them.
    int recordedFontNumber = 0;
    int recordedTextAreaWidth = 0;
    int recordedLayoutSetting = 0;
};

}  // namespace UI
