#pragma once

// Input-method composition for the dialogs: IME_SUBSCRIBER turns the input
// method's notifications (UTF-8 text, cursor in characters) into the four
// dialog events (ime_events.h) in the program's code page with a byte
// cursor; every dialog hands them to its focused control while it is the
// top dialog in the Japanese setting. The toolkit also keeps the input
// method open or closed across the life of its dialogs (ImeAttach,
// ImeRelease, ImeSetState), through the current input-method parser.

#include "core/text/strings.h"
#include "screen2d/keys/ime_parsers.h"

namespace UI {

class IME_SUBSCRIBER : public IME_NOTIFY_SUBSCRIBER {
public:
    void OnImeNotify(const IME_NOTIFY& notify) override;

    CORE::STRING lastComposition;  // UTF-8
    int composing = 0;
};

// The program's one subscriber ("/Japan" makes it); a second create keeps
// the first.
void CreateImeSubscriber();
void ReleaseImeSubscriber();
IME_SUBSCRIBER* ImeSubscriber();

// UTF-8 text in the program's code page (characters it cannot hold are
// dropped); false for text that is not UTF-8, out then unchanged.
bool WideToMultiByte(CORE::STRING& out, const char* utf8);

// Managed from now on; remembers whether the input method is open.
void ImeAttach();
// When managed: remembers the open state, then closes the input method.
void ImeRelease();
// When managed: with restore, opens the input method if it was open (a
// closed one is closed and nothing more happens); then with cancel ends a
// composition in progress without its result.
void ImeSetState(int restore, int cancel);
bool ImeManaged();
// Cancels a composition in progress (a dialog opening in the Japanese setting).
void ImeCancelComposition();
// Back to unmanaged (tests).
void ResetIme();
// The parser the toolkit talks to: the program's current one unless one is
// set here (tests; null: the current one again).
void SetImeParser(IME_MESSAGE_PARSER* parser);
IME_MESSAGE_PARSER* ImeParser();

}  // namespace UI
