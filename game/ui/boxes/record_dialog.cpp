/*
 * Builds the film panel and keeps track of the one that is open. OpenRecordDialog creates a panel,
 * whose constructor records it in gOpen; its destructor clears that again, and the other free
 * functions look only at gOpen. A click goes from a button through the panel's Transport to the
 * function given at opening.
 */
#include "ui/boxes/record_dialog.h"

#include "dialogs/dialog_stack.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the panel.
RECORD_DIALOG* gOpen = nullptr;

// The buttons' faces, a tape deck's symbols, in the order of kCodes.
constexpr const char* kFaces[RECORD_DIALOG::kButtons] = {"|<<", "<<", "<|", "<",  "[]",
                                                         ">",   "|>", ">>", ">>|"};
// Faces, names and kCodes are joined by index, so a change of order must be made in all three.
constexpr const char* kNames[RECORD_DIALOG::kButtons] = {
    "RECORD_TO_START", "RECORD_FAST_REVERSE", "RECORD_PREVIOUS_FRAME", "RECORD_REVERSE", "RECORD_STOP",
    "RECORD_PLAY",     "RECORD_NEXT_FRAME",   "RECORD_FAST_FORWARD",   "RECORD_TO_END"};

// Sizes in units of the 800 x 600 space.
constexpr int kButtonWidth = 44;
constexpr int kButtonHeight = 31;
constexpr int kGap = 4;
constexpr int kMargin = 8;
constexpr int kAboveBottom = 70;

class TRANSPORT_BUTTON : public BUTTON_SPEC_100x31 {
public:
    // Only a reference to the panel is kept, so the panel must outlive its buttons.
    TRANSPORT_BUTTON(const RECORD_DIALOG& panel, int code)
        : BUTTON_SPEC_100x31(1), panel_(panel), code_(code) {}
    int OnClick() override {
        panel_.Transport(code_);
        return 1;
    }

private:
    const RECORD_DIALOG& panel_;
    int code_;
};

class CLOSE_BUTTON : public BUTTON_SPEC_100x31 {
public:
    CLOSE_BUTTON() : BUTTON_SPEC_100x31(1) {}
    // Returning 0 closes the panel, where the transport buttons return 1 to keep it up.
    int OnClick() override { return 0; }
};

}  // namespace

RECORD_DIALOG::RECORD_DIALOG(TRANSPORT transport)
    : BORDERED_DIALOG("RECORD_DIALOG"), transport_(std::move(transport)) {
    gOpen = this;
    // The film's keys keep working while the panel is up, from the first
    // key release on (a key held as it opens is let go to the film).
    SetKeyboardCapture(0);
    tabNavigation = 0;
    background = TEXTURE_DESC("GUI_\\Vn_Podl.JPG", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    thickness = 1;
    thicknessInPixels = 1;
    borderColour = 0xFF000000u;
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new TRANSPORT_BUTTON(*this, kCodes[i]);
        button->name = kNames[i];
        button->SetText(kFaces[i]);
        buttons.Add(button);
    }
    auto* close = new CLOSE_BUTTON();
    close->name = "RECORD_CLOSE";
    close->SetText("x");
    buttons.Add(close);
    // Ten buttons with the close button: the width is 16 + 10 * 44 + 9 * 4 = 492 and the height
    // 47, which puts the panel at (154, 483).
    const int count = buttons.Count();
    const int width = 2 * kMargin + count * kButtonWidth + (count - 1) * kGap;
    const int height = 2 * kMargin + kButtonHeight;
    SetSize(width, height);
    MoveTo((800 - width) / 2, 600 - height - kAboveBottom);
    for (int i = 0; i < count; ++i) {
        buttons[i]->owned = 1;
        buttons[i]->SetSize(kButtonWidth, kButtonHeight);
        // The last button starts at 8 + 9 * 48 = 440 and ends at 484, leaving the same margin of 8
        // on the right.
        buttons[i]->MoveTo(kMargin + i * (kButtonWidth + kGap), kMargin);
    }
}

RECORD_DIALOG::~RECORD_DIALOG() {
    // A panel constructed directly while another is open takes over gOpen; the older one must not
    // clear it then.
    if (gOpen == this)
        gOpen = nullptr;
}

RECORD_DIALOG* RECORD_DIALOG::Open() {
    return gOpen;
}

void RECORD_DIALOG::Transport(int code) const {
    // Calling an empty std::function throws, so a panel without a transport ignores the click.
    if (transport_)
        transport_(code);
}

bool OpenRecordDialog(RECORD_DIALOG::TRANSPORT transport) {
    if (gOpen != nullptr)
        return false;
    new RECORD_DIALOG(std::move(transport));
    return true;
}

bool RecordDialogOpen() {
    return gOpen != nullptr;
}

void CloseRecordDialog() {
    if (gOpen != nullptr)
        CloseDialogsDownTo(1, gOpen);
}

}  // namespace UI
