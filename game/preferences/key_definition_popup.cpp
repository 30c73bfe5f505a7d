/*
 * Captures a new chord for one command and writes it into the live layout of the current context.
 * OnIdlePre drives the wait: it feeds and asks the capture, hands a finished chord to AssignKey or
 * DeleteKey, and returns 0 to close the popup or 1 to keep it. Both edits raise listReload, which
 * the key list answers by refilling itself on an idle call. After an assignment WarnIfShared looks
 * for other commands on the same chord and may open the warning dialog, whose Revert runs the edit
 * backwards from the stored old and new chords.
 */
#include "preferences/key_definition_popup.h"

#include <algorithm>
#include <string>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "input/peripherals.h"
#include "preferences/keys_state.h"
#include "preferences/pref_page.h"
#include "screen2d/keys/keyboard.h"

namespace UI {
namespace KL = GAME::KEYBOARD_LAYOUT;
namespace {

// OnIdlePre handles these four values itself and passes none of them to AssignKey, so Escape and
// the three mouse clicks cannot be bound through this popup.
constexpr std::uint32_t kEscapeChord = 1;
constexpr std::uint32_t kLeftClickChord = 250, kRightClickChord = 251, kMiddleClickChord = 252;
constexpr std::uint32_t kCellColour = 0x7F00FF00u;

// Looked up on each use, so an edit lands in the layout of whichever context is current at that
// moment.
KL::KEY_RECORD* CurrentLayout() {
    return KL::LiveLayout(KL::CurrentContext());
}

// The scan ends at the first negative command or after kMaxBindings records, so a completely
// filled layout needs no end mark.
bool HasBinding(const KL::KEY_RECORD* layout, int command, std::uint32_t chord) {
    for (int i = 0; i < KL::kMaxBindings && layout[i].command >= 0; ++i)
        if (layout[i].command == command && KL::ChordOf(layout[i]) == chord)
            return true;
    return false;
}

// Takes screen coordinates; the control converts them to its own space before the test.
bool Inside(const CONTROL& control, int x, int y) {
    return control.ContainsPoint(control.ScreenToClientX(x), control.ScreenToClientY(y)) != 0;
}

}  // namespace

CORE::STRING KeyCommandName(int context, int command) {
    const GAME::KEY_DEF* def = KL::ActionName(context, command);
    if (def->text < 0)
        return CORE::STRING(("#" + std::to_string(command)).c_str());
    return CORE::STRING(GAME::GameText(def->text));
}

// The popup sits 320 units left of the cell and 40 above it, held at 0 near the edges. A cell at
// (373, 172) puts it at (53, 132), where its height of 40 ends just above the cell; a cell at left
// 200 puts it at x 0.
KEY_DEFINITION_DIALOG::KEY_DEFINITION_DIALOG(int commandId, std::uint32_t old, const KEY_CELL& edited)
    : KEY_POPUP_DIALOG(std::max(0, edited.left - 320), std::max(0, edited.top - 40), 430, 40),
      editingDefault(KL::SchemeName(KL::CurrentContext()) == KL::DefaultSchemeName() ? 1 : 0),
      command(commandId),
      oldChord(old),
      cell(edited) {
    name = "KEY_DEFINITION_DIALOG";
    PlacePopupText(TextTYPE, GAME::GameText(kKeyDefinitionPromptText), 0, 0, 270, 40);
    PlacePopupButton(EscTYPE, GAME::GameText(kCancelText), 270, 1, 70, 38);
    PlacePopupButton(DelTYPE, GAME::GameText(kDeleteKeyText), 340, 1, 86, 38);
    // A reload request left over from before is dropped; an edit made from here on raises it
    // again.
    KeysPopupFlags().listReload = 0;
    // With the default scheme current no capture is started, because OnIdlePre then returns 0
    // before it polls anything.
    if (editingDefault == 0)
        GAME::KEYBOARD::StartCapture();
}

KEY_DEFINITION_DIALOG::~KEY_DEFINITION_DIALOG() {
    GAME::KEYBOARD::StopCapture();
}

void KEY_DEFINITION_DIALOG::TEXT_TYPE::Draw() {
    PREF_OPTION_CONTROLS::TEXT::Draw();
    const KEY_CELL& c = dialog_.cell;
    FillRectUnits(kCellColour, c.left, c.top, c.left + c.width, c.top + c.height);
}

int KEY_DEFINITION_DIALOG::OnIdlePre(int x, int y) {
    if (editingDefault != 0)
        return 0;
    // Joystick buttons and hat are fed in before the capture is asked for a result, so that they
    // can take part in the chord.
    GAME::KEYBOARD::PollJoystickKeys(static_cast<std::uint32_t>(PERIPHERALS::g_JoystickButtons),
                                     PERIPHERALS::g_Hat);
    if (GAME::KEYBOARD::CaptureKeys() == 0)
        return 1;
    const std::uint32_t chord = GAME::KEYBOARD::CapturedKeys();
    switch (chord) {
        case kEscapeChord:
            return 0;
        case kLeftClickChord:
            // The captured click is matched to the buttons by pointer position. Their own OnClick
            // just answers 1 and changes nothing.
            if (Inside(EscTYPE, x, y))
                return 0;
            if (Inside(DelTYPE, x, y)) {
                DeleteKey(command, oldChord);
                return 0;
            }
            // The capture is started over so that the wait goes on for another chord.
            GAME::KEYBOARD::StartCapture();
            return 1;
        case kRightClickChord:
        case kMiddleClickChord:
            GAME::KEYBOARD::StartCapture();
            return 1;
        default:
            // The popup closes whether or not the chord was taken; AssignKey reports a full layout
            // itself.
            AssignKey(command, oldChord, chord);
            return 0;
    }
}

bool KEY_DEFINITION_DIALOG::AssignKey(int commandId, std::uint32_t old, std::uint32_t chord) {
    KeysPopupFlags().listReload = 1;
    KL::KEY_RECORD* layout = CurrentLayout();
    // An old chord of 0, or one the layout does not hold for this command, makes the edit an
    // addition instead of a replacement.
    const bool replaces = old != 0 && HasBinding(layout, commandId, old);
    // A new binding needs a free record; the full layout keeps what it has.
    if (!replaces && KL::CountRecords(layout) >= KL::kMaxBindings) {
        PrefPopups().ShowMessage(kLayoutFullText);
        return false;
    }
    KL::ReplaceKey(layout, commandId, old, chord);
    WarnIfShared(commandId, chord, old);
    return true;
}

void KEY_DEFINITION_DIALOG::DeleteKey(int commandId, std::uint32_t old) {
    KeysPopupFlags().listReload = 1;
    // An empty cell comes with old chord 0: the layout stays untouched, though the list is still
    // refilled.
    if (old != 0)
        KL::RemoveKey(CurrentLayout(), commandId, old);
}

void KEY_DEFINITION_DIALOG::WarnIfShared(int commandId, std::uint32_t chord, std::uint32_t old) {
    // This has to run after the chord is written: the list is expected to hold the edited command
    // too, which is why a warning takes at least two entries.
    const CORE::ARRAY<int> commands = KL::CommandsWithChord(CurrentLayout(), chord, 0);
    if (commands.Count() >= 2)
        new MULTI_ACTION_WARNING_DIALOG(commandId, chord, old, commands);
}

MULTI_ACTION_WARNING_DIALOG::MULTI_ACTION_WARNING_DIALOG(int commandId, std::uint32_t chord,
                                                         std::uint32_t old, const CORE::ARRAY<int>& commands)
    : KEY_POPUP_DIALOG(150, 100, 500, 400), command(commandId), newChord(chord), oldChord(old) {
    name = "MULTI_ACTION_WARNING_DIALOG";
    const CORE::STRING title =
        CORE::STRING(GAME::GameText(kSharedChordText)) + " '" + GAME::KeyComboToText(chord) + "'";
    PlacePopupText(TitleTYPE, title.c_str(), 0, 0, 500, 40);
    PlacePopupText(Title_TYPE, GAME::GameText(kSharedByText), 0, 40, 500, 40);
    Place(ListTYPE, 10, 80, 480, 275);
    PlacePopupButton(OkTYPE, GAME::GameText(kOkText), 175, 360, 70, 38);
    PlacePopupButton(CancelTYPE, GAME::GameText(kCancelText), 255, 360, 70, 38);
    SetFocus(&OkTYPE);
    colour = 0xE6C8C8C8u;
    ListTYPE.SetScroller(new VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
    ListTYPE.colour = 0;
    ListTYPE.paragraphIndent = 0;
    const int context = KL::CurrentContext();
    for (int i = 0; i < commands.Count(); ++i) {
        const CORE::STRING line =
            CORE::STRING((std::to_string(i + 1) + ") ").c_str()) + KeyCommandName(context, commands[i]);
        ListTYPE.AddText(line.c_str(), 0);
    }
}

int MULTI_ACTION_WARNING_DIALOG::OK_TYPE::OnClick() {
    dialog_.revert = 0;
    return 0;
}

int MULTI_ACTION_WARNING_DIALOG::CANCEL_TYPE::OnClick() {
    dialog_.revert = 1;
    return 0;
}

void MULTI_ACTION_WARNING_DIALOG::OnClose() {
    if (revert != 0)
        Revert();
}

void MULTI_ACTION_WARNING_DIALOG::Revert() {
    KeysPopupFlags().listReload = 1;
    KL::KEY_RECORD* layout = CurrentLayout();
    // If chord 30 was replaced by 45, this writes 30 back over 45. An old chord of 0 means the
    // binding was added, so it is removed instead.
    if (oldChord != 0)
        KL::ReplaceKey(layout, command, newChord, oldChord);
    else
        KL::RemoveKey(layout, command, newChord);
}

}  // namespace UI
