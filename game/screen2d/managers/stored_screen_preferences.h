#pragma once

// The preferences record behind the screen preferences the render choice
// reads at start: its driver and screen-mode texts are the preferred render
// name and display mode (the opened renderer's written back), and its
// reflections, gloss and light-source choices go into the render settings
// the renderer opens with. Bound once the record is read.

void BindStoredScreenPreferences();
