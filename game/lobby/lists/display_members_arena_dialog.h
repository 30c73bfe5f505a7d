#pragma once

// The pilots flying in an arena, as the server names them (message 224
// asks, EVENT_ARENA_PILOTS answers); the names of the dialog's arena are
// added and the list sorted by name without regard to case. Offline nothing
// is asked and the list stays empty.

#include <cstdint>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "net/client/arena_events.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class DISPLAY_MEMBERS_ARENA_DIALOG : public TIMEOUT_DIALOG, public GAME::RECEIVER<NET::EVENT_ARENA_PILOTS> {
public:
    explicit DISPLAY_MEMBERS_ARENA_DIALOG(std::uint32_t arenaId);

    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_ARENA_PILOTS& event) override;
    // One row with the name; the caller sorts.
    void AddPilot(const std::string& name);
    // The names of one answer added, then one sort for them all.
    void AddPilots(const std::vector<std::string>& names);

    class CANCEL_BUTTON : public BUTTON_SPEC_200x31 {
    public:
        CANCEL_BUTTON() : BUTTON_SPEC_200x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    LIST_BOX membersList{"MEMBERS_LIST_BOX"};
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT arenaName{"ARENA_NAME_STATIC_TEXT"};
    std::uint32_t arenaId = 0;
};

// Sorts a list box's rows by their column-0 text without regard to case,
// rows of equal names keeping their order.
void SortRowsByNameNoCase(LIST_BOX& list);

}  // namespace UI
