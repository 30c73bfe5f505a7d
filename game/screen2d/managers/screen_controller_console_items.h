#pragma once

// The screen controller's console items ("sc_enable", "sc_create",
// "sc_close_all"), registered at engine start. Registering again after a
// removal (a console shut down and restarted) puts them back.

void RegisterScreenControllerConsoleItems();
void UnregisterScreenControllerConsoleItems();
