#pragma once

// The one place that builds a wizard page: UI::OpenWizardPage (declared
// with the frame in art_na_dialog.h) over the four tabs.

#include "arena_setup/wizard/art_na_dialog.h"
