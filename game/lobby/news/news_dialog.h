#pragma once

// The lobby's News tab: the welcome text ("TIPS\Welcome.doc" or the
// server's), the tip of the day, and the news: online the server's lines
// (asked with message 202 when the tab opens, taken while the tab is on
// top), offline "TIPS\News.doc"; PRINT prints them under a dated title.
// Its controls are built in code at fixed places.

#include <ctime>
#include <string>

#include "dialogs/static_text.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/news/tip.h"

namespace UI {

class NEWS_DIALOG : public ZAK2_DIALOG {
public:
    NEWS_DIALOG();

    // The bytes of message 202 after its code: the news text, then (when
    // any byte follows its zero) a welcome text that replaces the file's.
    // Both are cut at CR and LF, empty pieces dropped; news lines add up.
    void OnNews(const char* payload, int length);
    // Prints the news list online, the offline news text offline; a failure
    // shows text 2116.
    int Print();

    // A text area in the tab's look; a Tab-key stop only while its
    // scroller is shown.
    class TEXT_BOX_ : public TEXT_BOX {
    public:
        TEXT_BOX_() : TEXT_BOX(1, 20, 1) {}
        int IsTabStop() const override;
    };
    class NEWS_LIST_BOX : public LIST_BOX_FORMATTED {
    public:
        NEWS_LIST_BOX() : LIST_BOX_FORMATTED(1, 20, 1) {}
    };
    class TipTYPE : public VEX_TIPS {
    public:
        TipTYPE() : VEX_TIPS(1) {}
    };

    TEXT_BOX_ welcomeText;
    STATIC_TEXT tipsPrompt{RECT{}, 1};
    TipTYPE tip;
    STATIC_TEXT newsPrompt{RECT{}, 1};
    NEWS_LIST_BOX newsList;
    TEXT_BOX_ offlineNews;
    LOBBY::OWNER_BUTTON<NEWS_DIALOG, BUTTON_SPEC_200x31> printButton{"PRINT_NEWS_BUTTON", *this,
                                                                     &NEWS_DIALOG::Print};
};

// The news print's title: "Vex News (" + the 24-character local date and
// time "Www Mmm dd hh:mm:ss yyyy" + ")\r\n".
std::string NewsPrintTitle(const std::tm& local);

}  // namespace UI
