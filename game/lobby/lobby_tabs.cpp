/*
 * Passes the game client's lobby answers on to the dialog or table they concern. Answers for a
 * popup, and the news, count only while the matching dialog is on top and are otherwise dropped.
 * Listed squadrons and mottos go into the lobby state's table whatever is on top, and then the
 * Squadrons tab is refreshed if there is one.
 */
#include "lobby/lobby_tabs.h"

#include <string>

#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "lobby/frame/zak2_dialog.h"
#include "lobby/news/news_dialog.h"
#include "lobby/squadrons/squadron_join_dialogs.h"
#include "lobby/squadrons/squadron_members_dialogs.h"
#include "lobby/squadrons/squadron_requests.h"
#include "lobby/squadrons/squadrons_dialog.h"

namespace LOBBY {
namespace {

// The cast also accepts derived classes, so asking for ZAK2_DIALOG matches any tab built on it.
// With no dialog open, a null top dialog casts to null.
template <class T>
T* Top() {
    return dynamic_cast<T*>(UI::TopDialog());
}

void RefreshSquadronsTab() {
    if (UI::SQUADRONS_DIALOG* tab = UI::SQUADRONS::CurrentTab()) {
        tab->UpdateTexts();
        tab->UpdateButtons();
    }
}

}  // namespace

bool PROGRAM_LOBBY_TABS::IsOnTop(DIALOG dialog) {
    switch (dialog) {
        case kLobbyTabFrame:
            return Top<UI::ZAK2_DIALOG>() != nullptr;
        case kNewsDialog: {
            const auto* tab = Top<UI::ZAK2_DIALOG>();
            // Recognised by the name that the NEWS_DIALOG constructor sets, so both must go on
            // using LobbyTabName.
            return tab != nullptr && tab->name == UI::LobbyTabName(UI::LOBBY_TAB::News);
        }
        case kEnterPasswordDialog:
            return Top<UI::ENTER_PASSWORD_DIALOG>() != nullptr;
        case kDisplayMembersDialog:
            return Top<UI::DISPLAY_MEMBERS_SQUADRON_DIALOG>() != nullptr;
        case kLastRemoveMembersDialog:
            return Top<UI::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG>() != nullptr;
        default:
            return false;
    }
}

void PROGRAM_LOBBY_TABS::PasswordAnswer(int squadronId) {
    if (auto* popup = Top<UI::ENTER_PASSWORD_DIALOG>())
        popup->TakeJoinAnswer(squadronId);
}

void PROGRAM_LOBBY_TABS::SquadronMembers(int squadronId, const std::vector<std::string>& names) {
    auto* popup = Top<UI::DISPLAY_MEMBERS_SQUADRON_DIALOG>();
    // The id check drops a member list that was asked for one squadron when the popup on top now
    // shows another.
    if (popup != nullptr && popup->GetSquadronId() == static_cast<std::uint32_t>(squadronId))
        popup->TakeMembers(names);
}

void PROGRAM_LOBBY_TABS::MemberRemovalAnswer(DIALOG dialog, int result) {
    auto* popup = Top<UI::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG>();
    if (dialog == kLastRemoveMembersDialog && popup != nullptr)
        popup->TakeRemovalAnswer(result);
}

void PROGRAM_LOBBY_TABS::SquadronListed(int squadronId, const std::string& name, const std::string& text,
                                        bool flag) {
    UI::LOBBY_SQUADRONS* squadrons = UI::SQUADRONS::Squadrons();
    if (squadrons == nullptr)
        return;
    const auto id = static_cast<std::uint32_t>(squadronId);
    if (UI::SQUADRON_STRUCT* known = UI::SQUADRONS::FindById(id)) {
        // A squadron listed again changes only its lock; its name and motto stay, and neither
        // table nor tab gets a second row.
        known->locked = flag ? 1 : 0;
        return;
    }
    // A new squadron's owner is not told; its id stands in, as the server numbers them.
    squadrons->table.push_back({name, text, {}, id, squadronId, flag ? 1 : 0});
    if (UI::SQUADRONS_DIALOG* tab = UI::SQUADRONS::CurrentTab())
        tab->AddSquadron(name);
}

void PROGRAM_LOBBY_TABS::SquadronText(int squadronId, const std::string& text) {
    UI::LOBBY_SQUADRONS* squadrons = UI::SQUADRONS::Squadrons();
    // The tab is redrawn only when SetMotto reports success.
    if (squadrons != nullptr && squadrons->SetMotto(static_cast<std::uint32_t>(squadronId), text))
        RefreshSquadronsTab();
}

void PROGRAM_LOBBY_TABS::SquadronRefused(int firstText, int secondText) {
    // The refusal that names its reason after a blank.
    constexpr int kReasonsText = 1643;
    std::string text = GAME::GameText(firstText);
    // A negative secondText means no reason, while 0 is a valid text number. Text 1643 alone
    // therefore ends in a blank, and any other first text alone stands unchanged.
    if (firstText == kReasonsText || secondText >= 0)
        text += ' ';
    if (secondText >= 0)
        text += GAME::GameText(secondText);
    UI::SQUADRONS::MessageBox(text);
}

void PROGRAM_LOBBY_TABS::ShowNews(const char* text, int length) {
    if (auto* news = dynamic_cast<UI::NEWS_DIALOG*>(UI::TopDialog()))
        news->OnNews(text, length);
}

}  // namespace LOBBY
