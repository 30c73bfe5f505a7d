#pragma once

// The console items of the input-method parsers ("IMEParsers",
// "IMECurParser", "IMEOpen", "IMEClose"), registered at engine start.
// Registering again after a removal (a console shut down and restarted)
// puts them back.

void RegisterImeConsoleItems();
void UnregisterImeConsoleItems();
