#pragma once

// The new-arena wizard's frame, UI::ART_NA_DIALOG, which every wizard page
// derives from: the four tab buttons, SAVE (after the 1514 question),
// SAVE_AS (the save-name dialog), CREATE (the checks, then online message
// 220 with a 10 s wait for the server's answer, offline the arena handed to
// the lobby with a key no arena has), CANCEL and CLOSE (back to the
// chooser). The frame owns the edited definition: a tab button hands it to
// the next page, CREATE to the lobby; whatever page still holds it when it
// closes frees it.

#include <cstdint>
#include <memory>
#include <string>

#include "arena_setup/wizard/na_controls.h"
#include "arena_setup/wizard/save_name_dialog.h"
#include "base/events/receivers.h"
#include "net/client/arena_events.h"
#include "ui/screens/art_hlp_dialog.h"

class GAME_DEF;

namespace UI {

enum class NA_PAGE { kMain, kAdvanced, kPhysics, kPhysics2 };

class ART_NA_DIALOG : public ART_HLP_DIALOG,
                      public GAME::RECEIVER<EVENT_LOBBY_GAME_DEF_SAVE_AS>,
                      public GAME::RECEIVER<NET::EVENT_CREATE_NEW_ARENA> {
public:
    static constexpr std::uint32_t kCreateWaitMs = 10000;
    static constexpr int kOkText = 1500;
    // SAVE, SAVE_AS and CREATE while the password box is checked and empty.
    static constexpr int kNoPasswordText = 1635;

    // Laid out by "New_Arena_Tab.txt"; the page names itself after.
    ART_NA_DIALOG(std::string fileName, std::string sourceRow, std::unique_ptr<GAME_DEF> definition);
    ~ART_NA_DIALOG() override;

    // The page's part of the definition, in and out.
    virtual void StoreTab() { StoreGameDef(gameDef.get()); }
    virtual void LoadGameDef(GAME_DEF*, int, int) {}
    virtual void StoreGameDef(GAME_DEF*) {}
    virtual void LeaveTab() {}
    // True while the page's password box is checked and empty.
    virtual bool PasswordMissing() const { return false; }

    void UpdateButtons();
    using ART_HLP_DIALOG::Receive;
    void Receive(EVENT_LOBBY_GAME_DEF_SAVE_AS& event) override;
    void Receive(NET::EVENT_CREATE_NEW_ARENA& event) override;
    int OnUncovered() override;
    int OnTimeOut() override;

    // The buttons' actions (0 closes the page).
    int OpenTab(NA_PAGE page);
    int Save();
    int SaveAs();
    int Create();
    int Cancel();

    template <NA_PAGE PAGE>
    class TAB_BUTTON : public BUTTON_TEXTURED_DOWN_REACTION {
    public:
        TAB_BUTTON(const char* controlName, ART_NA_DIALOG& owner)
            : BUTTON_TEXTURED_DOWN_REACTION(controlName), owner_(owner) {}
        int OnClick() override { return owner_.OpenTab(PAGE); }

    private:
        ART_NA_DIALOG& owner_;
    };
    template <class BASE, int (ART_NA_DIALOG::*ACTION)()>
    class ACTION_BUTTON : public BASE {
    public:
        ACTION_BUTTON(const char* controlName, ART_NA_DIALOG& owner) : BASE(controlName), owner_(owner) {}
        int OnClick() override { return (owner_.*ACTION)(); }

    private:
        ART_NA_DIALOG& owner_;
    };
    template <int (ART_NA_DIALOG::*ACTION)()>
    using NA_BUTTON = ACTION_BUTTON<NA_BUTTON_SPEC_100x31, ACTION>;

    // The tab button of the page (pressed and disabled by the page).
    BUTTON_TEXTURED_DOWN_REACTION& TabButton(NA_PAGE page);
    void ShowOwnTab(NA_PAGE page);

    TAB_BUTTON<NA_PAGE::kMain> mainTabButton{"MAIN_TAB_BUTTON", *this};
    TAB_BUTTON<NA_PAGE::kAdvanced> advancedTabButton{"ADVANCED_TAB_BUTTON", *this};
    TAB_BUTTON<NA_PAGE::kPhysics> physicsTabButton{"PHYSICS_TAB_BUTTON", *this};
    TAB_BUTTON<NA_PAGE::kPhysics2> physics2TabButton{"PHYSICS2_TAB_BUTTON", *this};
    std::string arenaFileName;
    std::string sourceRowName;
    int savePending = 0;
    int createPending = 0;
    NA_BUTTON<&ART_NA_DIALOG::Save> saveButton{"BUTTON_SAVE", *this};
    NA_BUTTON<&ART_NA_DIALOG::SaveAs> saveAsButton{"BUTTON_SAVE_AS", *this};
    NA_BUTTON<&ART_NA_DIALOG::Cancel> cancelButton{"BUTTON_CANCEL", *this};
    NA_BUTTON<&ART_NA_DIALOG::Create> createButton{"BUTTON_CREATE", *this};
    ACTION_BUTTON<BUTTON_TEXTURED_UP_REACTION, &ART_NA_DIALOG::Cancel> closeButton{"BUTTON_CLOSE", *this};
    // Null once handed to the next page or to the lobby.
    std::unique_ptr<GAME_DEF> gameDef;

private:
    // The wizard's message box with one OK button.
    static void Tell(const std::string& text);
    bool CheckBeforeCreate(const std::string& name);
    int CreateOffline(const std::string& name);
};

// Builds the wizard's page (the main page restoring its rows), which takes
// the definition over; the page.
ART_NA_DIALOG* OpenWizardPage(NA_PAGE page, const std::string& fileName, const std::string& sourceRow,
                              std::unique_ptr<GAME_DEF> definition);

}  // namespace UI
