/*
 * Builds the strip of five preference tabs, linking each button to its page, and decides whether
 * the dialog may close. The strip keeps pointers to the pages and to the remembered page of its
 * placement, so these must outlive it.
 */
#include "preferences/pref_tabs.h"

#include "files/game_texts.h"
#include "preferences/keys_page.h"
#include "preferences/video_page.h"

namespace UI {

int PrefPagesCanClose(PREF_VIDEO& video, PREF_KEYS& keys) {
    // With recreated set, the video page is not asked and the keys page alone decides.
    if (video.recreated == 0 && video.CanLeave() == 0)
        return 0;
    return keys.CanLeave() ? 1 : 0;
}

PREF_TABS::PREF_TABS(SUBDIALOG& audio, SUBDIALOG& video, SUBDIALOG& controls, SUBDIALOG& keys,
                     SUBDIALOG& miscellaneous, PREF_PLACEMENT placement) {
    struct TAB {
        TAB_BUTTON& button;
        SUBDIALOG& page;
        int text;
        int x;
    };
    // Each x is the previous one plus the button width of 92 (59 + 92 = 151), so the tabs touch; a
    // new width needs new positions.
    const TAB tabs[] = {{AudioTabTYPE, audio, 2000, 59},
                        {VideoTabTYPE, video, 2001, 151},
                        {ControlsTabTYPE, controls, 2002, 243},
                        {KeysTabTYPE, keys, 2003, 335},
                        {MiscellaneousTabTYPE, miscellaneous, 2004, 427}};
    for (const TAB& tab : tabs) {
        tab.button.page = &tab.page;
        tab.button.SetCaption(GAME::GameText(tab.text));
        tab.button.MoveTo(tab.x, 50);
        tab.button.SetSize(92, 20);
    }
    SetTabsBackColor(0);
    SetSelectedBackColor(0);
    SetTabsBorder(0, 1);
    SetTabsTexture("GUI_\\help0_2.jpg", nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    SetTabsTextColor(15);
    SetHighlightTextColor(14);
    SetTabsFont(7);
    SetSelectedFont(7);
    rememberedPage = &PrefRememberedPage(placement);
}

}  // namespace UI
