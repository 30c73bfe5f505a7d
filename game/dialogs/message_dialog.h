#pragma once

// Message dialogs: a bordered dialog holding the lines of a message and one
// or two buttons, sized to its text and centred on the 800 x 600 space. A
// button click closes it and leaves the button's number (1 or 2) in the
// program-wide answer, which the screen below reads when it is uncovered;
// Escape closes it leaving 0. The button type is a template parameter
// (T_VARIABLE_DIALOG<B>), so screens use their own buttons.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog.h"

namespace UI {

// The number of the message-dialog button clicked last; 0 when a message
// dialog opens.
int& MessageDialogAnswer();

// One message line: centred, font 1, colour 0, no fill, no border.
class VARIABLE_STATIC_TEXT : public STATIC_TEXT {
public:
    VARIABLE_STATIC_TEXT();
};

class BASE_VARIABLE_DIALOG : public BORDERED_DIALOG {
public:
    // Opens with the message split at newlines (empty lines dropped).
    explicit BASE_VARIABLE_DIALOG(const char* message);

    // Makes and lays out the lines and buttons; an empty second caption
    // means one button; moveCursor puts the mouse on the first button.
    void Setup(const char* firstCaption, const char* secondCaption, int moveCursor);
    // A new button of the number joined to this dialog.
    virtual STATIC_TEXT* CreateButton(int number);

    CORE::ARRAY<CORE::STRING> lines;
    CORE::ARRAY<STATIC_TEXT*> lineControls;
    STATIC_TEXT* firstButton = nullptr;
    STATIC_TEXT* secondButton = nullptr;
};

// A button of a message dialog: its click stores its number and closes.
template <class B>
class T_VARIABLE_BUTTON : public B {
public:
    explicit T_VARIABLE_BUTTON(int buttonNumber) : B(1), number(buttonNumber) {}
    int OnClick() override {
        MessageDialogAnswer() = number;
        return 0;
    }
    int number;
};

// The plain message-dialog button: font 1, text colour 15, black at half
// opacity.
class VARIABLE_BUTTON : public T_VARIABLE_BUTTON<BUTTON_UP_REACTION> {
public:
    explicit VARIABLE_BUTTON(int buttonNumber);
};

template <class B>
class T_VARIABLE_DIALOG : public BASE_VARIABLE_DIALOG {
public:
    T_VARIABLE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption,
                      int moveCursor)
        : BASE_VARIABLE_DIALOG(message) {
        Setup(firstCaption, secondCaption, moveCursor);
    }
    STATIC_TEXT* CreateButton(int number) override { return new T_VARIABLE_BUTTON<B>(number); }
};

// A message dialog with the plain buttons.
class MESSAGE_DIALOG : public BASE_VARIABLE_DIALOG {
public:
    MESSAGE_DIALOG(const char* message, const char* firstCaption, const char* secondCaption, int moveCursor);
};

}  // namespace UI
