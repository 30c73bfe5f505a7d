#pragma once

// The wizard's advanced and physics tabs: so far stand-ins that show the
// frame alone and keep the definition as it is. Each is replaced by its
// real page class; OpenWizardPage builds them.

#include "arena_setup/wizard/art_na_dialog.h"

namespace UI {

class NA_STAND_IN_PAGE : public ART_NA_DIALOG {
public:
    NA_STAND_IN_PAGE(NA_PAGE page, const char* pageName, std::string fileName, std::string sourceRow,
                     std::unique_ptr<GAME_DEF> definition);
};

}  // namespace UI
