/*
 * Builds the News tab's controls, fills them from files, and adds the server's news when a client
 * exists. The online list and the offline text share one place, and the constructor shows just one
 * of them. The request for news goes out at the end of construction, and the answer comes back
 * later through OnNews. Printing picks its box by asking for the client again.
 */
#include "lobby/news/news_dialog.h"

#include <cstdio>

#include "dialogs/controls/list_printing.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "lobby/news/news_text.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

constexpr int kTipsPromptText = 2150;
constexpr int kNewsPromptText = 2151;
constexpr int kPrintText = 2152;
constexpr int kPrintFailedText = 2116;
constexpr int kPrintFailedButtonText = 2031;
constexpr int kScrollerWidth = 20;
constexpr int kRowHeight = 20;

const char* TipsFolder() {
    return Host().JapaneseLanguage() ? "TIPSJ" : "TIPS";
}

std::string TipsFile(const char* name) {
    return std::string(TipsFolder()) + "\\" + name;
}

// A list's place in units: rows of kRowHeight that fit the height.
void PlaceList(LIST_BOX& list, int x, int y, int width, int height) {
    // The division drops the remainder: a height of 435 gives 21 rows, 420 units in all, so a list
    // placed at 90 ends at 510, above the PRINT button at 531. A height of 127 gives 6 rows.
    list.SetPositionParameters(x, y, x + width, height / kRowHeight, kRowHeight);
}

// The four text areas' common look: the lobby's scroller, a 1-pixel border.
void StyleTextArea(LIST_BOX& list, std::uint32_t colour, std::uint32_t back, std::uint32_t selectedBack) {
    // The text colours are not set here; each area's owner sets them before any text goes in.
    list.colour = colour;
    list.backColour = back;
    list.selectedBackColour = selectedBack;
    list.indent = 5;
    list.SetBorderThickness(1, 1);
    list.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), kScrollerWidth);
}

void PlaceText(STATIC_TEXT& text, int x, int y, int width, int height, int textId) {
    text.SetRect(RECT{x, y, x + width, y + height});
    text.colour = 0;
    text.textColour = 15;
    text.SetText(GAME::GameText(textId));
}

}  // namespace

int NEWS_DIALOG::TEXT_BOX_::IsTabStop() const {
    return scroller != nullptr && scroller->visible != 0 ? 1 : 0;
}

NEWS_DIALOG::NEWS_DIALOG() : ZAK2_DIALOG(LOBBY_TAB::News) {
    name = LobbyTabName(LOBBY_TAB::News);
    // Built in code, named for the probes that read them.
    welcomeText.name = "WELCOME_TEXT_BOX";
    tip.name = "TIP_TEXT_BOX";
    newsList.name = "NEWS_LIST_BOX";
    offlineNews.name = "NEWS_TEXT_BOX";
    StyleTextArea(welcomeText, 0x00000000u, 0x00000000u, 0xFF808080u);
    PlaceList(welcomeText, 10, 90, 405, 290);
    welcomeText.textColour = welcomeText.selectedTextColour = 15;
    PlaceText(tipsPrompt, 10, 398, 416, 27, kTipsPromptText);
    StyleTextArea(tip, 0x1E000000u, 0x00000000u, 0xFF808080u);
    // Light text on the lobby's dark page.
    tip.textColour = tip.selectedTextColour = 15;
    PlaceList(tip, 11, 423, 405, 127);
    PlaceText(newsPrompt, 443, 63, 364, 27, kNewsPromptText);
    StyleTextArea(newsList, 0x1E000000u, 0x00000000u, 0xFF808080u);
    // As high as the offline text, so that the list ends above PRINT.
    PlaceList(newsList, 443, 90, 350, 435);
    newsList.textColour = newsList.selectedTextColour = 15;
    newsList.canSelect = 0;
    StyleTextArea(offlineNews, 0x00000000u, 0x00000000u, 0xFF808080u);
    PlaceList(offlineNews, 443, 90, 350, 435);
    offlineNews.textColour = offlineNews.selectedTextColour = 15;
    printButton.SetRect(RECT{529, 531, 529 + 178, 531 + 41});
    printButton.SetText(GAME::GameText(kPrintText));

    // The colour is passed along with the text, so textColour must already have its value when a
    // file is loaded.
    welcomeText.AddTextFromFile(TipsFile("Welcome.doc").c_str(), welcomeText.textColour);
    // The list has to be loaded before ShowNextTip, which picks from it. It is shared by all tips
    // boxes, so opening the tab again goes on with the next tip without walking the folder.
    tip.LoadTipList((std::string(TipsFolder()) + "\\1").c_str(), "*.doc");
    tip.ShowNextTip();
    NET::VNET* client = NET::VNET::Instance();
    // Used as a 0 or 1 switch: with 1 the list is shown and enabled and the offline text gets 1 -
    // 1 = 0, without a client the reverse. Disabling the hidden box matters because both cover the
    // same area.
    const int online = client != nullptr ? 1 : 0;
    newsList.SetVisible(online);
    newsList.Enable(online);
    offlineNews.SetVisible(1 - online);
    offlineNews.Enable(1 - online);
    if (client == nullptr)
        offlineNews.AddTextFromFile(TipsFile("News.doc").c_str(), offlineNews.textColour);
    SetHelpTextFile("Lobby_News.doc");
    SetHelpHTMLFileName("The News Tab.htm");
    // Sent last, when the welcome file is already in its box, so that a welcome text from the
    // server replaces it.
    if (client != nullptr)
        client->SendCode(NET::GAME_MESSAGE::kNews);
}

void NEWS_DIALOG::OnNews(const char* payload, int length) {
    // For example "A", CR, LF, "B", a zero and "Hi" give the news pieces "A" and "B" and the
    // welcome piece "Hi". A payload that ends at its zero has no welcome, and the file's text
    // stays.
    const NEWS_TEXT text = SplitNewsPayload(payload, length);
    if (text.hasWelcome) {
        // Cleared even when the welcome has no pieces: a second zero right after the first empties
        // the box.
        welcomeText.Clear();
        for (const std::string& piece : text.welcome)
            welcomeText.AddText(piece.c_str(), welcomeText.textColour);
    }
    for (const std::string& piece : text.news)
        newsList.AddWrappedText(piece.c_str(), newsList.backColour, newsList.selectedBackColour,
                                newsList.textColour, newsList.selectedTextColour, 0, -1);
}

int NEWS_DIALOG::Print() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string title = NewsPrintTitle(local);
    // The two boxes have different classes, so both are cast to their common base to give the
    // conditional one type.
    const LIST_BOX& news = NET::VNET::Instance() != nullptr ? static_cast<const LIST_BOX&>(newsList)
                                                            : static_cast<const LIST_BOX&>(offlineNews);
    // 0 means that printing failed; the notice is opened, and the button still answers 1.
    if (PrintListBoxText(news, title.c_str(), nullptr) == 0)
        new LOBBY_VARIABLE_DIALOG(GAME::GameText(kPrintFailedText), GAME::GameText(kPrintFailedButtonText),
                                  "");
    return 1;
}

std::string NewsPrintTitle(const std::tm& local) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char date[40];
    // The double remainder keeps any value inside the tables, negative ones too: a tm_wday of -1
    // becomes (-1 + 7) % 7 = 6, "Sat", and 7 becomes 0, "Sun". %3d also supplies the blank after
    // the month: day 5 gives "Jan  5" and day 15 "Jan 15", so the date keeps its 24 characters for
    // four-digit years.
    std::snprintf(date, sizeof date, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[((local.tm_wday % 7) + 7) % 7],
                  kMonths[((local.tm_mon % 12) + 12) % 12], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    return std::string("Vex News (") + date + ")\r\n";
}

}  // namespace UI
