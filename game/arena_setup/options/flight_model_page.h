#pragma once

// The flight-model page, shown above the difficulty and the limits page:
// the realism level the arena flies with and the button that restores the
// defaults of that level. Both pages show the set of the level chosen here
// and are reloaded after every change. Included by arena_options.h.

namespace UI {

class ARENA_OPTIONS::FLIGHT_MODEL : public SUBDIALOG {
public:
    FLIGHT_MODEL();

    // Both physics pages read again and their enabling rules run again.
    void ReloadPhysicsPages();

    class ModelTYPE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        explicit ModelTYPE(FLIGHT_MODEL& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        FLIGHT_MODEL& page;
    };
    class SetDefaultsTYPE : public SUBDIALOGS<BUTTON_> {
    public:
        explicit SetDefaultsTYPE(FLIGHT_MODEL& page);
        int OnClick() override;
        FLIGHT_MODEL& page;
    };

    // The difficulty and the limits page, set as they are built.
    PHYSICS_PAGE* physicsPages[2] = {};

    PHYS_CONTROLS::LABEL ModelPrompt;
    ModelTYPE Model;
    SetDefaultsTYPE SetDefaults;
    SUBDIALOG_END End;
};

}  // namespace UI
