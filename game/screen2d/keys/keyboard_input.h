#pragma once

// The main window's keys, characters, mouse buttons and wheel as entries of
// the game's keyboard queue (services/keyboard.h), dispatched by the steps
// once per frame. Auto-repeated key presses are left out; a wheel notch of
// any size is a press and a release of 253 (forward) or 254 (backward).
// While the console is open its keys and characters stay out of the queue
// (releases of keys pressed before it opened still enter it), and the
// console key's character (the grave accent) never enters it.

#include "platform/display/main_window.h"

void QueueGameInput(const platform::WINDOW_EVENT& event);
