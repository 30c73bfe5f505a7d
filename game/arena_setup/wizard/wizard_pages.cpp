/*
 * Builds the page for one wizard tab and passes it the file name, source row and definition. The
 * definition is moved along, so the caller gives up its ownership with the call.
 */
#include "arena_setup/wizard/wizard_pages.h"

#include "arena_setup/wizard/advan_na_dialog.h"
#include "arena_setup/wizard/main_na_dialog.h"
#include "arena_setup/wizard/phys2_na_dialog.h"
#include "arena_setup/wizard/phys_na_dialog.h"

namespace UI {

ART_NA_DIALOG* OpenWizardPage(NA_PAGE page, const std::string& fileName, const std::string& sourceRow,
                              std::unique_ptr<GAME_DEF> definition) {
    // The toolkit's stack owns the page from here on.
    switch (page) {
        case NA_PAGE::kMain:
            return new MAIN_NA_DIALOG(fileName, sourceRow, std::move(definition), 0, 1);
        case NA_PAGE::kAdvanced:
            return new ADVAN_NA_DIALOG(fileName, sourceRow, std::move(definition));
        case NA_PAGE::kPhysics:
            return new PHYS_NA_DIALOG(fileName, sourceRow, std::move(definition));
        // Leaves the switch for the return below, which a value outside the enumerators reaches as
        // well.
        case NA_PAGE::kPhysics2:
            break;
    }
    return new PHYS2_NA_DIALOG(fileName, sourceRow, std::move(definition));
}

}  // namespace UI
