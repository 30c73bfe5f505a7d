// Seeds of the dialog descriptions: the notice boxes' form (defines, a new
// control, keys of members), and one with escapes, fractions and every
// member addressed, and one making a control of every kind with its keys;
// and the multibyte text and multi-line edit seeds.

#include "seeds.h"

namespace SEEDS {

// Each seed is one text made of adjacent literals, which join without a separator, so every
// description line needs its own \n. Each control opened needs an EndControl, and each dialog an
// EndDialog.
void WriteDialogDescriptionSeeds() {
    // BOX stands for four numbers, so the later Color line depends on the define being expanded.
    Save("dialog_description", "notice",
         "#define BOX 32 40 56 224\nDialog D\n  Position 200 230 599 369\n  Color BOX\n  PixelsThickness 2\n"
         "  NewControl STATIC_TEXT Line1\n    Position 10 16 389 41\n    Alignment AL_CENTER\n    TextString "
         "No^server\n  EndControl\n  NewControl BUTTON_UP_REACTION Cancel\n    Position 150 92 249 122\n"
         "  EndControl\nEndDialog\n");
    // T is defined inside the first dialog but used by a control of the second, so the two dialogs
    // belong together. Some keywords are in lower case. Each doubled backslash is a single one in
    // the saved text, and 1/0 puts a zero divisor beside the ordinary fraction 200/256.
    Save("dialog_description", "members",
         "#define R (0,0,799,599)\nDialog OTHER\n#define T a\\,b\nEndDialog\ndialog d\nposition R\n"
         "Control PICTURE\nTexture x^y.tga \\  0 0 200/256 1/0 64\nUnitsThickness 3\nEndControl\n"
         "Control BUTTON_TEXTURED_UP_REACTION\nTexturePressed p.tga\nLitFontNumber 5\nTextString T\n"
         "Alignment AL_RIGHT\nEndControl\nControl STATIC_TEXT\nIndentUnits 10\nFontNumber 99999\nEndControl\n"
         "BorderColorDrawFocus 1 2 3 4\nBorderOffset -5\nEndDialog\n");
    // Many values sit at an edge: a scroll range that runs backwards (10 to -10), ranges without
    // extent (0 0 and 5 5), zero times and widths, and a negative page length and thickness. The
    // scrollers also hold nested parts, each closed by its own EndControl before the outer
    // control's.
    Save("dialog_description", "controls",
         "Dialog D\nPosition 0 0 799 599\n"
         "NewControl EDIT_BOX Name\nPosition 10 10 200 30\nMaxStringLength 8\nCaretBlinkTime 0\n"
         "OnlyAsciiImeInput\nNeverConvertToAscii 1\nEndControl\n"
         "NewControl SIMPLE_DIGITAL_EDIT_BOX\nPosition 10 40 200 60\nEnableRightHalfCodePage 1\nEndControl\n"
         "NewControl CHECK_BOX\nPosition 10 70 30 90\nCheckColorNumber 3\nCheckedTexture c.tga\nEndControl\n"
         "NewControl RADIO_BUTTONS\nButton 10 100 30 120\nButton 40 100 60 120\nEndControl\n"
         "NewControl GROUP_BOX\nPosition 5 5 300 300\nTextString Group^box\nColor 1 2 3\nEndControl\n"
         "NewControl BUTTON_SPINNER\nPosition 220 10 240 30\nPressPauseTime 0\nPressRunTime 0\nEndControl\n"
         "NewControl VERTICAL_SCROLLER\nPosition 400 10 415 209\nCrawlerProportSize 1/0 2\n"
         "NewButtonUp\nPressReactionTime 0\nEndControl\nButtonDown\nPosition 1 2 3 4\nEndControl\n"
         "NewCrawler\nColor 9 9 9\nEndControl\nEndControl\n"
         "NewControl SLIDER_VERTICAL\nPosition 450 10 470 210\nScrollRange 10 -10\nDrawScale 1\n"
         "CrawlerWidth 0\nPageLength -3\nEndControl\n"
         "NewControl SLIDER_HORIZONTAL\nPosition 10 300 210 320\nScrollRange 0 0\nEndControl\n"
         "NewControl PROGRESS_BAR\nPosition 10 330 210 350\nProgressRange 5 5\nFillColor 1 2 3\nEndControl\n"
         "NewControl TAB_CONTROL\nPosition 10 360 310 380\nItems a b^c d\nThickness -1\nEndControl\n"
         "NewControl LIST_BOX\nPositionParameters 10 400 300 3 18\nAddString a^b 5\nAddString c\n"
         "TextColorNumbers 4 7\nNewVerticalScroller 15\nEndControl\nThicknessRecalcElemOnScreen 2 1\n"
         "EndControl\n"
         "EndDialog\n");
}

// The leading byte is a separate literal joined at run time, so the text after it can change
// without altering the setting or being drawn into the hex escape.
void WriteMultibyteTextSeeds() {
    // First byte: bit 0 the Japanese setting, the rest the line width / 4.
    Save("multibyte_text", "japanese",
         std::string("\x21") + "\x82\xa0\x82\xa0\x81\x69\x82\xa0 ab\x81\x42 \x82\x60\x82\x60\x88\x9f\t\xb1");
    // 0x20 has bit 0 clear, so this text goes with the Japanese setting off. It has a double space
    // and one long unbroken word for the line breaking.
    Save("multibyte_text", "plain", std::string("\x20") + "words of a line  and a verylongwordthatneverfits");
    // 0x01 sets the Japanese bit and leaves zero for the width. In Shift-JIS 0x82 opens a two-byte
    // character, but here a space follows the first one and nothing follows the last.
    Save("multibyte_text", "narrow", std::string("\x01") + "\x82\x20\x82");
}

// A remainder of 0 stands for a width of 12, since 12 / 4 less 3 is 0. The split literals matter
// here: "\x20" written directly before "ab" would be read as one longer hex escape, because a and
// b are hex digits.
void WriteMultilineEditSeeds() {
    // First byte: bit 0 the Japanese setting, the rest the width / 4 less 3.
    Save("multiline_edit", "paragraphs", std::string("\x20") + "ab (cdefghij\nab, cdefghijk\n\n0x10,20");
    // The text ends in a lone 0x82, the first half of a two-byte character.
    Save("multiline_edit", "japanese", std::string("\x09") + "\x82\xa0\x82\xa0 ab\x81\x42\n\x82\x60(x) \x82");
    Save("multiline_edit", "colour", std::string("\x02") + "255;0;0");
}

}  // namespace SEEDS
