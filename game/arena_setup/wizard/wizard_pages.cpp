#include "arena_setup/wizard/wizard_pages.h"

#include "arena_setup/wizard/main_na_dialog.h"

namespace UI {

NA_STAND_IN_PAGE::NA_STAND_IN_PAGE(NA_PAGE page, const char* pageName, std::string fileName,
                                   std::string sourceRow, std::unique_ptr<GAME_DEF> definition)
    : ART_NA_DIALOG(std::move(fileName), std::move(sourceRow), std::move(definition)) {
    name = pageName;
    ShowOwnTab(page);
}

ART_NA_DIALOG* OpenWizardPage(NA_PAGE page, const std::string& fileName, const std::string& sourceRow,
                              std::unique_ptr<GAME_DEF> definition) {
    // The toolkit's stack owns the page from here on.
    switch (page) {
        case NA_PAGE::kMain:
            return new MAIN_NA_DIALOG(fileName, sourceRow, std::move(definition), 0, 1);
        case NA_PAGE::kAdvanced:
            return new NA_STAND_IN_PAGE(page, "ADVAN_NA_DIALOG", fileName, sourceRow, std::move(definition));
        case NA_PAGE::kPhysics:
            return new NA_STAND_IN_PAGE(page, "PHYS_NA_DIALOG", fileName, sourceRow, std::move(definition));
        case NA_PAGE::kPhysics2:
            break;
    }
    return new NA_STAND_IN_PAGE(page, "PHYS2_NA_DIALOG", fileName, sourceRow, std::move(definition));
}

}  // namespace UI
