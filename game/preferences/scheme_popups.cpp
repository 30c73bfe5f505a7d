/*
 * Saves keyboard layouts under a typed name, asks before deleting a scheme and reports shared and
 * missing keys. In the name popups the typed text goes from NAME_INPUT into typedName, which
 * TrySave checks, compares with the existing files and hands to the layout store; Enter and DoTYPE
 * both end there. Overwriting takes two attempts, with confirmation holding the state between
 * them. Handlers answer 0 to close their popup and 1 to keep it open, and closing a name, delete
 * or check popup sets its done flag in KeysPopupFlags.
 */
#include "preferences/scheme_popups.h"

#include <cstring>
#include <set>
#include <string>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "preferences/key_definition_popup.h"
#include "preferences/keys_state.h"
#include "preferences/pref_page.h"
#include "screen2d/keys/keyboard.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;
namespace {

// These are key codes, which arrive with isKey set; as a character Enter arrives as 13 or 10 with
// isKey 0.
constexpr int kEnterKey = 28, kPadEnterKey = 202, kLeftShiftKey = 42, kRightShiftKey = 54;
constexpr int kCtrlKey = 29, kAltKey = 56;
// The width of the check lists' indent before a command's name.
constexpr int kNameIndent = 3;

// Meaningful for key codes only: as characters 42, 54 and 56 are '*', '6' and '8', so callers test
// isKey first.
bool IsModifierKey(int code) {
    return code == kLeftShiftKey || code == kRightShiftKey || code == kCtrlKey || code == kAltKey;
}

void PlaceList(TEXT_BOX& list, int x, int y, int w, int h) {
    Place(list, x, y, w, h);
    list.colour = 0;
    list.paragraphIndent = 0;
    list.SetScroller(new VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
}

// The list's wrapping drops leading blanks: the indent is its own.
void AddIndented(TEXT_BOX& list, const CORE::STRING& text) {
    // Set for this one text and reset afterwards, so that the headers and chords added next start
    // at the left edge again.
    list.paragraphIndent = kNameIndent;
    list.AddText(text.c_str(), 0);
    list.paragraphIndent = 0;
}

}  // namespace

bool IsRefusedNameCharacter(int character) {
    // strchr also finds the terminating null of its string, so character 0 has to be excluded
    // first or it would count as refused.
    return character != 0 && std::strchr(":/\\?*|<>+,;\"", character) != nullptr;
}

bool TypedSchemeNameAllowed(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > static_cast<std::size_t>(SAVE_KEYBOARD_DIALOG::kMaxNameLength))
        return false;
    if (name[0] == ' ' || name[length - 1] == ' ')
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        // Where char is signed, a byte such as 0xE9 would be -23 and fall under the control
        // character test; as unsigned it is 233 and passes.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || c == 127 || IsRefusedNameCharacter(c))
            return false;
    }
    return KL::IsPlainSchemeName(name);
}

// Clears the done flag on opening, so that until the popup closes a nonzero flag can only come
// from a successful TrySave.
SAVE_KEYBOARD_DIALOG::SAVE_KEYBOARD_DIALOG()
    : KEY_POPUP_DIALOG(230, 200, 340, 200), existsMessage(GAME::GameText(kNameExistsText)) {
    name = "SAVE_KEYBOARD_DIALOG";
    PlacePopupText(NameInputPromptTYPE, GAME::GameText(kSaveAsPromptText), 0, 0, 300, 40, kAlignCenter);
    Place(NameInputTYPE, 10, 40, 320, 40);
    NameInputTYPE.maxLength = kMaxNameLength;
    PlacePopupText(StatusTYPE, "", 20, 80, 310, 40);
    StatusTYPE.fontNumber = 14;
    PlacePopupButton(EscapeTYPE, "X", 300, 5, 30, 30);
    PlacePopupButton(CancelTYPE, GAME::GameText(kCancelText), 239, 160, 99, 38);
    PlacePopupButton(DoTYPE, GAME::GameText(kOkText), 138, 160, 99, 38);
    KeysPopupFlags().namePopupDone = 0;
    SetFocus(&NameInputTYPE);
}

// Leaves the flag at 1 whether or not anything was saved, so after closing it no longer tells a
// save from a cancel.
void SAVE_KEYBOARD_DIALOG::OnClose() {
    KeysPopupFlags().namePopupDone = 1;
}

// Every path but the overwrite question leaves confirmation at 0, so a yes given for one name
// never carries over to a later attempt.
bool SAVE_KEYBOARD_DIALOG::TrySave() {
    if (typedName.IsEmpty()) {
        confirmation = 0;
        return false;
    }
    // A name that would not stay one plain file name is never saved.
    if (!TypedSchemeNameAllowed(typedName.c_str())) {
        confirmation = 0;
        ShowStatus(GAME::GameText(kNameRefusedText));
        return false;
    }
    const int context = KL::CurrentContext();
    // Only the current context's file is looked up. For an existing name the first attempt shows
    // the question and sets confirmation, and the second, with the name untouched, passes this
    // test and saves.
    if (KL::FileExists(KL::SchemePath(context, typedName.c_str())) != 0 && confirmation == 0) {
        ShowStatus(existsMessage.c_str());
        // With noOverwrite set confirmation stays 0, so an existing name is refused however often
        // it is tried.
        if (noOverwrite == 0)
            confirmation = 1;
        return false;
    }
    confirmation = 0;
    if (KL::SaveSchemeAs(typedName.c_str()) == 0) {
        // A context's file was not written: the player sees it and may
        // try another name; the store stays unsaved.
        ShowStatus(GAME::GameText(kSaveFailedText));
        return false;
    }
    // Set here already, ahead of OnClose, because DEFAULT_KEYBOARD_EDIT_DIALOG::OnClose reads it
    // to learn that the save succeeded.
    KeysPopupFlags().namePopupDone = 1;
    return true;
}

SAVE_KEYBOARD_DIALOG::NAME_INPUT::NAME_INPUT(SAVE_KEYBOARD_DIALOG& dialog) : EDIT_BOX(1), dialog_(dialog) {}

// Handles key codes (isKey nonzero) and typed characters (isKey 0) in one place; the order of the
// tests decides which of them touch the status line and confirmation.
int SAVE_KEYBOARD_DIALOG::NAME_INPUT::OnKeyDown(int code, int isKey) {
    // Passed on before the reset below: the key code of a second Enter would otherwise clear
    // confirmation just before its character 13 reaches TrySave, and the question would come up
    // again without end.
    if (isKey != 0 && (code == kEnterKey || code == kPadEnterKey || IsModifierKey(code)))
        return EDIT_BOX::OnKeyDown(code, isKey);
    if (isKey == 0 && (code == 13 || code == 10))
        return dialog_.TrySave() ? 0 : 1;
    // Escape reaches the name field first: it closes the popup.
    if (isKey == 0 && code == 27)
        return 0;
    // A key empties the status line; a typed character only the question
    // whether to overwrite, so that a refused character stays named while
    // the name goes on.
    if (isKey != 0 || dialog_.confirmation != 0)
        dialog_.ShowStatus("");
    // Any other input may change the name, so an earlier agreement to overwrite no longer holds.
    dialog_.confirmation = 0;
    // Returns before the edit box sees the character, so it never enters the name; typing '*' ends
    // the status line with '*' in quotes.
    if (isKey == 0 && IsRefusedNameCharacter(code)) {
        const CORE::STRING status =
            CORE::STRING(GAME::GameText(kNameRefusedText)) + " '" + static_cast<char>(code) + "'";
        dialog_.ShowStatus(status.c_str());
        return 1;
    }
    // The edit box has to take the input first; only then does text hold the new name that TrySave
    // and DoTYPE read from typedName.
    const int answer = EDIT_BOX::OnKeyDown(code, isKey);
    dialog_.typedName = text;
    return answer;
}

int SAVE_KEYBOARD_DIALOG::DO_TYPE::OnClick() {
    // The click took the focus from the name field; giving it back lets the player correct a
    // refused name, or confirm with Enter, straight away.
    dialog_.SetFocus(&dialog_.NameInputTYPE);
    return dialog_.TrySave() ? 0 : 1;
}

int SAVE_KEYBOARD_DIALOG::DO_TYPE::OnIdle(int x, int y) {
    // Evaluated on each idle call, so the button follows typedName without the name field having
    // to notify it.
    Enable(dialog_.typedName.IsEmpty() ? 0 : 1);
    return PREF_OPTION_CONTROLS::BUTTON_::OnIdle(x, y);
}

// The base constructor has already filled in the save texts; prompt and message are replaced here,
// and noOverwrite turns the overwrite question into a plain refusal.
NEW_KEYBOARD_DIALOG::NEW_KEYBOARD_DIALOG() {
    name = "NEW_KEYBOARD_DIALOG";
    NameInputPromptTYPE.SetText(GAME::GameText(kNewPromptText));
    existsMessage = GAME::GameText(kNewNameExistsText);
    noOverwrite = 1;
}

// Command, chord and cell are not used for saving; they are kept for the key definition popup that
// OnClose opens.
DEFAULT_KEYBOARD_EDIT_DIALOG::DEFAULT_KEYBOARD_EDIT_DIALOG(const CORE::STRING& defaultName, int commandId,
                                                           std::uint32_t old, const KEY_CELL& edited)
    : command(commandId), oldChord(old), cell(edited) {
    name = "DEFAULT_KEYBOARD_EDIT_DIALOG";
    const CORE::STRING prompt =
        CORE::STRING(GAME::GameText(kDefaultEditPromptText)) + " " + defaultName + " :";
    NameInputPromptTYPE.SetText(prompt.c_str());
}

void DEFAULT_KEYBOARD_EDIT_DIALOG::OnClose() {
    // Still 0 here if the popup was cancelled, since only TrySave sets it before closing. The test
    // must come before the assignment below, which would make it true every time.
    if (KeysPopupFlags().namePopupDone != 0)
        new KEY_DEFINITION_DIALOG(command, oldChord, cell);
    KeysPopupFlags().namePopupDone = 1;
}

DELETE_KEYBOARD_DIALOG::DELETE_KEYBOARD_DIALOG(const CORE::STRING& scheme)
    : KEY_POPUP_DIALOG(230, 245, 340, 110) {
    name = "DELETE_KEYBOARD_DIALOG";
    PlacePopupText(PromptTYPE, GAME::GameText(kDeletePromptText), 0, 0, 340, 18, kAlignCenter);
    const CORE::STRING quoted = CORE::STRING("'") + scheme + "'.";
    PlacePopupText(NameTYPE, quoted.c_str(), 0, 18, 340, 18, kAlignCenter);
    PlacePopupText(Prompt_TYPE, GAME::GameText(kDeletePrompt2Text), 0, 36, 340, 18, kAlignCenter);
    PlacePopupButton(DoTYPE, GAME::GameText(kOkText), 10, 70, 100, 38);
    PlacePopupButton(EscTYPE, GAME::GameText(kCancelText), 230, 70, 100, 38);
    SetFocus(&DoTYPE);
}

// Tells the page only that the question is closed, not whether the scheme was deleted.
void DELETE_KEYBOARD_DIALOG::OnClose() {
    KeysPopupFlags().deleteDone = 1;
}

int DELETE_KEYBOARD_DIALOG::DO_TYPE::OnClick() {
    // Deletes the store's current scheme; the name given to the constructor is only displayed, so
    // the two agree only if the caller passes the current scheme's name.
    KL::DeleteCurrentScheme();
    return 0;
}

int KEY_REPORT_DIALOG::OnKeyDown(int code, int isKey) {
    return isKey != 0 && IsModifierKey(code) ? 1 : 0;
}

CHECK_KEYBOARD_DIALOG::CHECK_KEYBOARD_DIALOG() : KEY_REPORT_DIALOG(50, 50, 700, 500) {
    name = "CHECK_KEYBOARD_DIALOG";
    PlacePopupText(TitleTYPE, GAME::GameText(kCheckTitleText), 0, 0, 700, 40, kAlignCenter);
    PlacePopupText(MuliplePromptTYPE, GAME::GameText(kSharedKeysText), 10, 40, 330, 40);
    PlacePopupText(MissedPromptTYPE, GAME::GameText(kUnboundText), 360, 40, 330, 40);
    PlacePopupButton(OkTYPE, GAME::GameText(kOkText), 340, 460, 55, 38);
    PlaceList(MultipleTYPE, 10, 80, 330, 370);
    PlaceList(MissedTYPE, 360, 80, 330, 370);
    FillLists();
}

void CHECK_KEYBOARD_DIALOG::OnClose() {
    KeysPopupFlags().checkDone = 1;
}

// Walks each context's command table up to its negative id and sorts what it finds into two lists:
// commands without a chord, and chords held by two or more commands. Sharing is judged within one
// context, so the same chord in two contexts is not reported.
void CHECK_KEYBOARD_DIALOG::FillLists() {
    colour = 0xE6C8C8C8u;
    // Emptied first, so that a repeated call does not list everything twice.
    MultipleTYPE.Clear();
    MissedTYPE.Clear();
    for (int c = 0; c < KL::kContexts; ++c) {
        const KL::KEY_RECORD* layout = KL::LiveLayout(c);
        const GAME::KEY_DEF* def = KL::ContextDefs(c);
        if (layout == nullptr || def == nullptr)
            continue;
        const char* header = GAME::GameText(kContextHeaderTexts[c]);
        // A header is added with its context's first entry, so a context with nothing to report
        // leaves no empty heading.
        bool missedHeader = false, multipleHeader = false;
        std::set<std::uint32_t> reported;
        for (; def->id >= 0; ++def) {
            const CORE::ARRAY<int> chords = KL::ChordsOf(layout, def->id, 0);
            if (chords.Count() == 0) {
                // A command without a name is never listed by the page either.
                if (def->text < 0)
                    continue;
                if (!missedHeader)
                    MissedTYPE.AddText(header, 0), missedHeader = true;
                AddIndented(MissedTYPE, KeyCommandName(c, def->id));
            }
            for (int k = 0; k < chords.Count(); ++k) {
                const std::uint32_t chord = static_cast<std::uint32_t>(chords[k]);
                // A shared chord turns up again at each of its commands. If commands 3 and 8 share
                // one, it is listed with both names at 3 and skipped at 8.
                if (!reported.insert(chord).second)
                    continue;
                const CORE::ARRAY<int> commands = KL::CommandsWithChord(layout, chord, 0);
                if (commands.Count() < 2)
                    continue;
                if (!multipleHeader)
                    MultipleTYPE.AddText(header, 0), multipleHeader = true;
                MultipleTYPE.AddText(GAME::KeyComboToText(chord).c_str(), 0);
                for (int i = 0; i < commands.Count(); ++i)
                    AddIndented(MultipleTYPE, KeyCommandName(c, commands[i]));
            }
        }
    }
}

// Unlike the layout check, this popup overrides no OnClose and sets no done flag of its own.
LOAD_KEYBOARD_ERROR_DIALOG::LOAD_KEYBOARD_ERROR_DIALOG(const CORE::STRING& scheme, int textId)
    : KEY_REPORT_DIALOG(150, 235, 500, 130) {
    name = "LOAD_KEYBOARD_ERROR_DIALOG";
    PlacePopupText(NameTYPE, scheme.c_str(), 0, 0, 500, 40, kAlignCenter);
    PlacePopupText(TextTYPE, GAME::GameText(textId), 0, 40, 500, 40, kAlignCenter);
    PlacePopupButton(OkTYPE, GAME::GameText(kOkText), 240, 90, 55, 38);
    colour = 0xFFC8C8C8u;
}

}  // namespace UI
