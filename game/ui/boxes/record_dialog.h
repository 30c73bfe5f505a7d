#pragma once

// The film control panel: a strip of the game's buttons near the bottom
// of the screen over a playing film, one for each transport code (to the
// beginning, fast reverse, previous frame, reverse, stop, play, next frame,
// fast forward, to the end) and a close button. A transport button hands
// its code (1 stop, 2 play, 3 reverse, 4 next frame, 5 previous frame, 6
// fast forward, 7 fast reverse, 8 to the beginning, 9 to the end) to the
// transport it was opened with and stays open; the close button closes it.
// It leaves the keyboard to the film's keys. The trace and the screen probe
// name it "RECORD_DIALOG".

#include <functional>

#include "core/containers/array.h"
#include "dialogs/dialog.h"

namespace UI {

class RECORD_DIALOG : public BORDERED_DIALOG {
public:
    using TRANSPORT = std::function<void(int code)>;
    // The buttons' codes from left to right.
    static constexpr int kButtons = 9;
    static constexpr int kCodes[kButtons] = {8, 7, 5, 3, 1, 2, 4, 6, 9};

    explicit RECORD_DIALOG(TRANSPORT transport);
    ~RECORD_DIALOG() override;

    // The panel open now, or null.
    static RECORD_DIALOG* Open();
    void Transport(int code) const;

    CORE::ARRAY<CONTROL*> buttons;  // the transport buttons, then the close button

private:
    TRANSPORT transport_;
};

// The panel opened over whatever is open (false when one is open already),
// whether it is open, and closed alone (nothing when it is not open).
bool OpenRecordDialog(RECORD_DIALOG::TRANSPORT transport);
bool RecordDialogOpen();
void CloseRecordDialog();

}  // namespace UI
