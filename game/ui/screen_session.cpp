/*
 * Keeps one record in a function-local static; resetting assigns defaults into that same object.
 */
#include "ui/screen_session.h"

namespace UI {

SCREEN_SESSION& ScreenSession() {
    static SCREEN_SESSION session;
    return session;
}

void ResetScreenSession() {
    ScreenSession() = SCREEN_SESSION{};
}

}  // namespace UI
