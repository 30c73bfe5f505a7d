/*
 * Builds a message box that sizes itself to its text. The base constructor splits the message into
 * lines; Setup then makes a control for each line and one or two buttons, measures them, and only
 * then sizes, centres and fills the dialog. The answer is one value shared by all such dialogs.
 */
#include "dialogs/message_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/units.h"

namespace UI {

int& MessageDialogAnswer() {
    static int answer = 0;
    return answer;
}

VARIABLE_STATIC_TEXT::VARIABLE_STATIC_TEXT() : STATIC_TEXT(1) {
    alignment = kAlignCenter;
    fontNumber = 1;
    textColour = 0;
    indent = 0;
    colour = 0;
    thickness = 0;
}

VARIABLE_BUTTON::VARIABLE_BUTTON(int buttonNumber) : T_VARIABLE_BUTTON<BUTTON_UP_REACTION>(buttonNumber) {
    fontNumber = 1;
    textColour = 15;
    colour = 0x80000000u;
}

BASE_VARIABLE_DIALOG::BASE_VARIABLE_DIALOG(const char* message) {
    borderOffset = 2;
    thickness = 2;
    thicknessInPixels = 1;
    borderColour = 0xFF000000u;
    colour = 0xFFFFFFFFu;
    // Clears the answer of an earlier dialog, so that one has to be read before the next is
    // constructed.
    MessageDialogAnswer() = 0;
    const std::string text = message != nullptr ? message : "";
    std::size_t start = 0;
    // Empty lines are dropped: "A\n\nB" gives two lines, "A" and "B". An end of text found without
    // a line break moves start past the size, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.Add(CORE::STRING(text.substr(start, end - start).c_str()));
        start = end + 1;
    }
}

STATIC_TEXT* BASE_VARIABLE_DIALOG::CreateButton(int number) {
    return new VARIABLE_BUTTON(number);
}

// Needs the lines already split by the constructor. An empty second caption counts as none, and
// secondButton is then not created.
void BASE_VARIABLE_DIALOG::Setup(const char* firstCaption, const char* secondCaption, int moveCursor) {
    const bool two = secondCaption != nullptr && *secondCaption != '\0';
    const int mh = borderOffset + GetThicknessUnitsX() + 10;
    const int mv = borderOffset + GetThicknessUnitsY() + 10;
    for (int i = 0; i < lines.Count(); ++i) {
        STATIC_TEXT* line = new VARIABLE_STATIC_TEXT();
        line->owned = 1;
        lineControls.Add(line);
    }
    firstButton = CreateButton(1);
    firstButton->owned = 1;
    if (two) {
        secondButton = CreateButton(2);
        secondButton->owned = 1;
    }
    firstButton->SetText(firstCaption != nullptr ? firstCaption : "");
    if (two)
        secondButton->SetText(secondCaption);

    // The widest line sets one width for all line controls, so their centred texts share the same
    // middle.
    int textWidth = 0;
    for (int i = 0; i < lineControls.Count(); ++i) {
        lineControls[i]->SetText(lines[i].c_str());
        const int w = std::min(lineControls[i]->GetTextWidth(lines[i].c_str()) + 5, 789 - 2 * mh);
        textWidth = std::max(textWidth, w);
    }
    // The first line's height serves for every line; without lines it is 0 and the gap above the
    // buttons vanishes too.
    const int lineHeight = lineControls.IsEmpty() ? 0 : lineControls[0]->GetTextHeight();
    int buttonWidth = firstButton->GetTextWidth(firstButton->text.c_str()) + 10;
    if (two)
        buttonWidth = std::max(buttonWidth, secondButton->GetTextWidth(secondButton->text.c_str()) + 10);
    const int buttonHeight = firstButton->GetTextHeight() + 10;
    for (STATIC_TEXT* line : lineControls) line->SetSize(textWidth, lineHeight);
    firstButton->SetSize(buttonWidth, buttonHeight);
    if (two)
        secondButton->SetSize(buttonWidth, buttonHeight);

    // Two buttons reserve four button widths, which leaves room for the gaps beside and between
    // them.
    const int rowWidth = two ? 4 * buttonWidth : buttonWidth;
    const int contentWidth = std::max(textWidth, rowWidth);
    const int n = lineControls.Count();
    const int w = 2 * mv + contentWidth;
    const int h = buttonHeight + (n + 1) * lineHeight + 2 * mh;
    SetSize(w, h);
    MoveTo((800 - w) / 2, (600 - h) / 2);
    for (int i = 0; i < n; ++i) lineControls[i]->MoveTo((w - textWidth) / 2, mh + i * lineHeight);
    // The extra line height leaves a blank line above the buttons: two lines of 16 put them 48
    // below the first line's top.
    const int buttonY = mh + (n + 1) * lineHeight;
    if (!two) {
        firstButton->MoveTo((w - buttonWidth) / 2, buttonY);
    } else {
        // A quarter of the spare width goes outside each button and half between them. With
        // content 240 and buttons 60, u is 30 and the buttons start 30 and 150 from the content's
        // left edge.
        const int u = (contentWidth - 2 * buttonWidth) / 4;
        firstButton->MoveTo((w - contentWidth) / 2 + u, buttonY);
        secondButton->MoveTo((w + contentWidth) / 2 - u - buttonWidth, buttonY);
    }
    // Comes last, since the button has its final place only now.
    if (moveCursor)
        MoveCursorToControl(firstButton);
}

MESSAGE_DIALOG::MESSAGE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption,
                               int moveCursor)
    : BASE_VARIABLE_DIALOG(message) {
    // The base constructor has run by now, so the lines and border sizes that Setup reads are in
    // place.
    Setup(firstCaption, secondCaption, moveCursor);
}

}  // namespace UI
