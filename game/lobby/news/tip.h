#pragma once

// The tip of the day: a text box that shows the next tip file of one folder
// each time one is built. The folder's list is walked once a run (again only
// for another folder or pattern) and the rotation goes on in memory; the
// name of the tip to show next is loaded and saved through the box's own
// operations, so that it survives between runs. The News tab's VEX_TIPS
// keeps it in the preferences record.

#include <string>
#include <vector>

#include "dialogs/controls/formatted_list_box.h"

namespace UI {

class TIP : public TEXT_BOX {
public:
    // Sets the look (yellowish box, dark border, colour 8, 200 x 30 units).
    explicit TIP(int registerIt);

    // The name under which the box's folder keeps its own state file (it is
    // then no tip); empty: none.
    virtual std::string StateName() const { return ""; }
    // Where the name of the tip to show next comes from and goes to.
    virtual void LoadCurrentName() {}
    virtual void SaveCurrentName() {}

    // Walks folder's files matching pattern, unless the same folder and
    // pattern were walked before; the current name's tip comes first.
    void LoadTipList(const char* folder, const char* pattern);
    // Shows the current tip (text 2195 without tips) and moves the current
    // name on by one, wrapping.
    void ShowNextTip();

    // The list and rotation every tips box shares for the whole run.
    struct SHARED {
        std::string folder;
        std::string pattern;
        std::vector<std::string> tips;
        int index = 0;
        std::string currentName;
    };
    static SHARED& Shared();
    // Forgets the list, so that the next box walks its folder again.
    static void ForgetTipList();
};

// The News tab's tips box: "TIPS\1\*.doc", its next tip kept in
// GAME_CONFIG::lobbyTips.
class VEX_TIPS : public TIP {
public:
    explicit VEX_TIPS(int registerIt);

    void LoadCurrentName() override;
    void SaveCurrentName() override;
};

}  // namespace UI
