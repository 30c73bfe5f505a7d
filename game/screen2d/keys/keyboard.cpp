/*
 * Turns queued key and character events into command calls, with all state in one block that Reset
 * replaces. DispatchQueuedKeys sends keys through the filter to KeyDown and KeyUp, then characters
 * to the hook and the typed sequences. KeyDown fires the longest complete chords listed under the
 * pressed key, and KeyUp releases the active ones. During a capture dispatch leaves both queues
 * alone and CaptureKeys drains them instead. One list owns the bindings and the others hold bare
 * pointers, so a binding must be detached before it is freed.
 */
#include "screen2d/keys/keyboard.h"

#include <cstring>
#include <memory>

#include "base/events/game_clock.h"
#include "core/base/byte_order.h"
#include "files/fatal_report.h"
#include "files/text_buffer.h"

namespace GAME {

namespace {

struct SEQUENCE {
    CORE::STRING text;
    // Number of characters of the text already matched.
    int cursor = 0;
    int userValue = 0;
    std::uint32_t lastTime = 0;
};

struct KEYBOARD_STATE {
    bool down[kKeyCodeCount] = {};
    // A binding is listed under each key of its chord, newest first: 29+30 stands in both
    // perKey[29] and perKey[30].
    CORE::ARRAY<KEY_BINDING*> perKey[kKeyCodeCount];
    CORE::ARRAY<KEY_BINDING*> all;
    // Bindings that fired and are not yet released, newest first.
    CORE::ARRAY<KEY_BINDING*> active;
    CORE::ARRAY<std::unique_ptr<KEY_BINDING>> owned;  // attached and pending
    CORE::ARRAY<KEY_BINDING*> pending;
    int pressCount[kKeyCommandIds] = {};
    std::int32_t requiredMask = 0;
    std::int32_t excludedMask = 0;
    bool capturing = false;
    // Packed in the order pressed, the first key in the lowest byte; not sorted.
    std::uint32_t captured = 0;
    KEYBOARD::KEY_FILTER keyFilter = nullptr;
    KEYBOARD::CHAR_HOOK charHook = nullptr;
    std::uint32_t lastButtons = 0;
    int lastHatAngle = -1;
    CORE::ARRAY<KEYBOARD::KEY> keyQueue;
    CORE::ARRAY<std::uint8_t> charQueue;
    CORE::ARRAY<SEQUENCE> sequences;
    bool sequencesEnabled = false;
    bool inSequenceHandler = false;
    KEYBOARD::SEQUENCE_HANDLER sequenceHandler = nullptr;
};

// Created on first use. The pointer itself is handed out so that Reset can replace the block; a
// reference from State() does not outlive that.
std::unique_ptr<KEYBOARD_STATE>& StatePointer() {
    static std::unique_ptr<KEYBOARD_STATE> state = std::make_unique<KEYBOARD_STATE>();
    return state;
}

KEYBOARD_STATE& State() {
    return *StatePointer();
}

void RemoveFrom(CORE::ARRAY<KEY_BINDING*>& list, const KEY_BINDING* binding) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] == binding) {
            list.Erase(i);
            return;
        }
    }
}

// Index 0 is the lowest byte: of 0x1E2A, index 0 gives 0x2A (42) and index 1 gives 0x1E (30).
int KeyByte(std::uint32_t keys, int index) {
    return static_cast<int>((keys >> (8 * index)) & 0xFF);
}

bool AllKeysDown(const KEY_BINDING& binding) {
    for (int i = 0; i < binding.keyCount; ++i) {
        if (!State().down[KeyByte(binding.keys, i)])
            return false;
    }
    return true;
}

// All required bits must be set and no excluded one. With required 0x10 and excluded 0x20, flags
// 0x12 pass, while 0x02 and 0x32 fail. Two zero masks let everything through.
bool ModeAllows(const KEY_COMMAND& command) {
    const KEYBOARD_STATE& state = State();
    return (command.flags & state.requiredMask) == state.requiredMask &&
           (command.flags & state.excludedMask) == 0;
}

void Release(KEY_BINDING& binding) {
    // Cleared before the handler runs, so a KeyUp made from inside it does not release this
    // binding again.
    binding.active = false;
    const KEY_COMMAND& command = *binding.command;
    if ((command.flags & KEY_ON_RELEASE) != 0 && command.handler != nullptr)
        command.handler(KEY_EVENT_RELEASE);
    // The state word drops to 0 after the handler, which can still read the held state.
    if (command.state != nullptr)
        *command.state = 0;
    RemoveFrom(State().active, &binding);
}

// The command definitions indexed by id (ids outside the index are left out).
// Frees a detached binding.
void Forget(const KEY_BINDING* binding) {
    CORE::ARRAY<std::unique_ptr<KEY_BINDING>>& owned = State().owned;
    // The binding must already be detached, because erasing the owner destroys it and any list
    // still naming it would dangle.
    for (int i = owned.Count() - 1; i >= 0; --i) {
        if (owned[i].get() == binding) {
            owned.Erase(i);
            return;
        }
    }
}

// When two definitions share an id the later one wins. A null table leaves every slot null.
void IndexCommands(const KEY_COMMAND* commands, const KEY_COMMAND* (&index)[kKeyCommandIds]) {
    for (const KEY_COMMAND*& slot : index) slot = nullptr;
    for (const KEY_COMMAND* c = commands; c != nullptr && c->id >= 0; ++c) {
        if (c->id < kKeyCommandIds)
            index[c->id] = c;
    }
}

const KEY_COMMAND* CommandOf(const KEYBOARD_LAYOUT::KEY_RECORD& record, const KEY_COMMAND* const* index) {
    // Records need not come from ReadRecords, so the id is checked before it is used as an index.
    if (record.command < 0 || record.command >= kKeyCommandIds)
        return nullptr;
    return index[record.command];
}

// Calls f(keys, definition) for every record (up to the negative id) whose
// command id has a definition.
template <class F>
void ForEachDefinedRecord(const KEYBOARD_LAYOUT::KEY_RECORD* records, const KEY_COMMAND* commands, F f) {
    const KEY_COMMAND* index[kKeyCommandIds];
    IndexCommands(commands, index);
    for (const KEYBOARD_LAYOUT::KEY_RECORD* r = records; r != nullptr && r->command >= 0; ++r) {
        if (const KEY_COMMAND* command = CommandOf(*r, index))
            f(KEY_BINDING::PackKeys(r->keys), command);
    }
}

void DispatchChars() {
    KEYBOARD_STATE& state = State();
    // The count is read again each turn, so characters queued by the hook or a sequence handler
    // are handled in this same pass.
    for (int i = 0; i < state.charQueue.Count(); ++i) {
        const int c = state.charQueue[i];
        // The hook sees each character before the sequences do and cannot hold it back.
        if (state.charHook != nullptr)
            state.charHook(c);
        KEYBOARD::CharTyped(c);
    }
    state.charQueue.Clear();
}

void AdvanceSequence(SEQUENCE& sequence, char c, std::uint32_t now) {
    KEYBOARD_STATE& state = State();
    // More than 500 clock units since the last character starts the text over; exactly 500 still
    // continues it. The signed difference survives the clock wrapping: from 0xFFFFFF9C to 100 is
    // 200.
    if (static_cast<std::int32_t>(now - sequence.lastTime) > 500)
        sequence.cursor = 0;
    sequence.lastTime = now;
    const char* text = sequence.text.c_str();
    if (text[0] == '\0')
        return;
    if (c == text[sequence.cursor]) {
        ++sequence.cursor;
        if (text[sequence.cursor] == '\0') {
            // Rewound before the call, so the next character starts a fresh match.
            sequence.cursor = 0;
            // While this is set CharTyped ignores characters, so the handler cannot re-enter the
            // matching.
            state.inSequenceHandler = true;
            state.sequenceHandler(sequence.userValue);
            state.inSequenceHandler = false;
        }
    } else {
        // A wrong character may itself be the first of a new try: for "ab", typing "aab" fails at
        // the second a, keeps the cursor at 1, and completes on b.
        sequence.cursor = c == text[0] ? 1 : 0;
    }
}

}  // namespace

int KEYBOARD_LAYOUT::ReadRecords(const void* data, std::size_t size, CORE::ARRAY<KEY_RECORD>& out) {
    out.Clear();
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    int taken = 0;
    // Only whole records are read: 20 bytes give the records at 0 and 8, as 16 + 8 exceeds 20.
    for (std::size_t at = 0; bytes != nullptr && at + kRecordSize <= size; at += kRecordSize) {
        KEY_RECORD record;
        std::memcpy(record.keys, bytes + at, 4);
        record.command = static_cast<std::int32_t>(CORE::LoadLE32(bytes + at + 4));
        if (record.command < 0)
            break;
        // Too large an id skips just this record, whereas a negative one ends the reading.
        if (record.command >= kKeyCommandIds)
            continue;
        out.Add(record);
        ++taken;
    }
    // The default record carries command -1 and serves as the terminator, so the output holds one
    // entry more than the answer.
    out.Add(KEY_RECORD{});
    return taken;
}

std::uint32_t KEY_BINDING::SortKeys(std::uint32_t keys) {
    std::uint8_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = static_cast<std::uint8_t>(KeyByte(keys, i));
    // Insertion sort, descending. Keys 30 and 42 in either order become 0x1E2A, so chords can be
    // compared as single words; zeros move to the top, where CountKeys stops.
    for (int i = 1; i < 4; ++i) {
        for (int j = i; j > 0 && k[j] > k[j - 1]; --j) {
            const std::uint8_t t = k[j];
            k[j] = k[j - 1];
            k[j - 1] = t;
        }
    }
    return PackKeys(k);
}

std::uint32_t KEY_BINDING::PackKeys(const std::uint8_t keys[4]) {
    // Widened before shifting, so a code of 128 or more in the top byte does not run into the sign
    // bit of an int.
    return static_cast<std::uint32_t>(keys[0]) | (static_cast<std::uint32_t>(keys[1]) << 8) |
           (static_cast<std::uint32_t>(keys[2]) << 16) | (static_cast<std::uint32_t>(keys[3]) << 24);
}

int KEY_BINDING::CountKeys(std::uint32_t sortedKeys) {
    int count = 0;
    while (count < 4 && KeyByte(sortedKeys, count) != 0) ++count;
    return count;
}

// The command is kept by pointer, so its table must outlive the binding. Nothing looks for an
// equal binding: creating the same chord twice gives two that both fire.
KEY_BINDING* KEY_BINDING::Create(std::uint32_t keys, const KEY_COMMAND* command) {
    if (SortKeys(keys) == 0 || command == nullptr)
        return nullptr;  // a chord of no keys never completes
    std::unique_ptr<KEY_BINDING> binding = std::make_unique<KEY_BINDING>();
    binding->keys = SortKeys(keys);
    binding->keyCount = CountKeys(binding->keys);
    binding->command = command;
    KEY_BINDING* raw = binding.get();
    State().owned.Add(std::move(binding));
    Attach(raw);
    return raw;
}

// The binding must be detached, since a second attach would list it twice. Inserting at the front
// keeps the lists newest first.
void KEY_BINDING::Attach(KEY_BINDING* binding) {
    KEYBOARD_STATE& state = State();
    for (int i = 0; i < binding->keyCount; ++i) state.perKey[KeyByte(binding->keys, i)].Insert(0, binding);
    state.all.Insert(0, binding);
    binding->attached = true;
}

// Ownership stays in the owned list, so the binding can be attached again. A second call does
// nothing.
void KEY_BINDING::Detach(KEY_BINDING* binding) {
    KEYBOARD_STATE& state = State();
    if (!binding->attached)
        return;
    for (int i = 0; i < binding->keyCount; ++i) RemoveFrom(state.perKey[KeyByte(binding->keys, i)], binding);
    if (binding->active) {
        binding->active = false;
        RemoveFrom(state.active, binding);
    }
    RemoveFrom(state.all, binding);
    binding->attached = false;
}

void KEY_BINDING::Delete(std::uint32_t keys, const KEY_COMMAND* command) {
    KEYBOARD_STATE& state = State();
    const std::uint32_t sorted = SortKeys(keys);
    // Every attached binding with these keys is listed under their largest key, so one list is
    // enough to search.
    const CORE::ARRAY<KEY_BINDING*>& sharing = state.perKey[KeyByte(sorted, 0)];
    for (int i = 0; i < sharing.Count(); ++i) {
        KEY_BINDING* binding = sharing[i];
        if (binding->keys == sorted && binding->command == command) {
            // This shortens the list being walked, so the loop must end here. Only the newest
            // match is removed.
            Detach(binding);
            Forget(binding);
            return;
        }
    }
}

void KEY_BINDING::AttachTable(const KEYBOARD_LAYOUT::KEY_RECORD* records, const KEY_COMMAND* commands) {
    ForEachDefinedRecord(records, commands,
                         [](std::uint32_t keys, const KEY_COMMAND* command) { Create(keys, command); });
}

// Commands are matched by address, so pass the same command table that was attached. Each record
// removes at most one binding.
void KEY_BINDING::DetachTable(const KEYBOARD_LAYOUT::KEY_RECORD* records, const KEY_COMMAND* commands) {
    ForEachDefinedRecord(records, commands,
                         [](std::uint32_t keys, const KEY_COMMAND* command) { Delete(keys, command); });
}

void KEY_BINDING::SuspendTable(const KEYBOARD_LAYOUT::KEY_RECORD* records) {
    KEYBOARD_STATE& state = State();
    for (const KEYBOARD_LAYOUT::KEY_RECORD* r = records; r != nullptr && r->command >= 0; ++r) {
        const std::uint32_t sorted = SortKeys(PackKeys(r->keys));
        // A copy, because Detach removes entries from the live list during the loop.
        const CORE::ARRAY<KEY_BINDING*> sharing = state.perKey[KeyByte(sorted, 0)];
        for (int i = 0; i < sharing.Count(); ++i) {
            if (sharing[i]->keys == sorted) {
                Detach(sharing[i]);
                state.pending.Add(sharing[i]);
            }
        }
    }
}

void KEY_BINDING::ResumeSuspended() {
    KEYBOARD_STATE& state = State();
    while (state.pending.Count() > 0) {
        // Taken from the end to restore the order: if B is newer than A, they were suspended as B,
        // A, so A is attached first and B lands in front again.
        KEY_BINDING* binding = state.pending[state.pending.Count() - 1];
        state.pending.Erase(state.pending.Count() - 1);
        Attach(binding);
    }
}

void KEYBOARD::QueueKey(int code, int down) {
    State().keyQueue.Add(KEY{code, down});
}

void KEYBOARD::QueueChar(int character) {
    // Keeps the low byte only.
    State().charQueue.Add(static_cast<std::uint8_t>(character));
}

const CORE::ARRAY<KEYBOARD::KEY>& KEYBOARD::QueuedKeys() {
    return State().keyQueue;
}

void KEYBOARD::DispatchQueuedKeys() {
    KEYBOARD_STATE& state = State();
    // The events stay queued for CaptureKeys.
    if (state.capturing)
        return;
    for (int i = 0; i < state.keyQueue.Count(); ++i) {
        // Copied, because a handler may queue more keys and move the storage. Keys added this way
        // are dispatched in the same loop.
        const KEY key = state.keyQueue[i];
        // A nonzero answer swallows the event, so the held-key table does not change either.
        if (state.keyFilter != nullptr && state.keyFilter(key.code, key.down) != 0)
            continue;
        if (key.down)
            KeyDown(key.code);
        else
            KeyUp(key.code);
    }
    state.keyQueue.Clear();
    DispatchChars();
}

void KEYBOARD::KeyDown(int code) {
    KEYBOARD_STATE& state = State();
    if (code <= 0 || code >= kKeyCodeCount)
        return;
    state.down[code] = true;
    // A copy, so handlers may attach or detach bindings without disturbing the two passes over it.
    const CORE::ARRAY<KEY_BINDING*> candidates = state.perKey[code];
    // The first pass finds the longest complete chord, the second fires all of that length. With
    // 29 held and both 30 and 29+30 bound, pressing 30 gives 2 and only the pair fires.
    int largest = 0;
    for (int i = 0; i < candidates.Count(); ++i) {
        const KEY_BINDING& b = *candidates[i];
        if (!b.active && ModeAllows(*b.command) && AllKeysDown(b) && b.keyCount > largest)
            largest = b.keyCount;
    }
    if (largest == 0)
        return;
    for (int i = 0; i < candidates.Count(); ++i) {
        KEY_BINDING& b = *candidates[i];
        // Checked again because a handler called earlier in this loop may have changed the modes
        // or the held keys.
        if (b.active || b.keyCount != largest || !ModeAllows(*b.command) || !AllKeysDown(b))
            continue;
        const KEY_COMMAND& command = *b.command;
        if (command.id >= 0 && command.id < kKeyCommandIds)
            ++state.pressCount[command.id];
        // Set before the handler, so a nested KeyDown does not fire this binding twice.
        b.active = true;
        if ((command.flags & KEY_ON_PRESS) != 0 && command.handler != nullptr)
            command.handler(KEY_EVENT_PRESS);
        if (command.state != nullptr)
            *command.state = 1;
        // Listed only after the handler, which therefore does not find its own binding among the
        // active ones.
        state.active.Insert(0, &b);
    }
}

void KEYBOARD::KeyUp(int code) {
    KEYBOARD_STATE& state = State();
    if (code <= 0 || code >= kKeyCodeCount)
        return;
    state.down[code] = false;
    const CORE::ARRAY<KEY_BINDING*> bindings = state.perKey[code];
    for (int i = 0; i < bindings.Count(); ++i) {
        // Letting go of one key releases the whole chord, even with its other keys still held. The
        // mode masks are not consulted, so a command pressed in one mode still gets its release in
        // another.
        if (bindings[i]->active)
            Release(*bindings[i]);
    }
}

void KEYBOARD::CharTyped(int character) {
    KEYBOARD_STATE& state = State();
    if (character == 0 || !state.sequencesEnabled || state.sequenceHandler == nullptr ||
        state.inSequenceHandler)
        return;
    // Read once, so all sequences judge the pause by the same time.
    const std::uint32_t now = GAME_TIME::Now();
    for (int i = 0; i < state.sequences.Count(); ++i)
        AdvanceSequence(state.sequences[i], static_cast<char>(character), now);
}

bool KEYBOARD::IsKeyDown(int code) {
    return code > 0 && code < kKeyCodeCount && State().down[code];
}

bool KEYBOARD::IsTypingKey(int code) {
    return (code >= 2 && code <= 28) || (code >= 30 && code <= 41) || (code >= 43 && code <= 53) ||
           code == 57;
}

int KEYBOARD::PressCount(int commandId) {
    return commandId >= 0 && commandId < kKeyCommandIds ? State().pressCount[commandId] : 0;
}

void KEYBOARD::ClearPressCount(int commandId) {
    if (commandId >= 0 && commandId < kKeyCommandIds)
        State().pressCount[commandId] = 0;
}

// Takes effect at the next KeyDown; bindings already active stay so until their key goes up.
void KEYBOARD::SetModeMasks(std::int32_t required, std::int32_t excluded) {
    State().requiredMask = required;
    State().excludedMask = excluded;
}

KEYBOARD::KEY_FILTER KEYBOARD::SetKeyFilter(KEY_FILTER filter) {
    const KEY_FILTER previous = State().keyFilter;
    State().keyFilter = filter;
    return previous;
}

KEYBOARD::CHAR_HOOK KEYBOARD::SetCharHook(CHAR_HOOK hook) {
    const CHAR_HOOK previous = State().charHook;
    State().charHook = hook;
    return previous;
}

// The live list, which changes as bindings fire and are released.
const CORE::ARRAY<KEY_BINDING*>& KEYBOARD::ActiveBindings() {
    return State().active;
}

// Attached bindings only; suspended ones are absent until resumed.
const CORE::ARRAY<KEY_BINDING*>& KEYBOARD::AllBindings() {
    return State().all;
}

void KEYBOARD::StartCapture() {
    State().captured = 0;
    // Keys queued before the capture must not become part of the chord.
    State().keyQueue.Clear();
    State().capturing = true;
}

void KEYBOARD::StopCapture() {
    State().captured = 0;
    State().capturing = false;
}

bool KEYBOARD::IsCapturing() {
    return State().capturing;
}

// Call only while capturing, since the key queue is emptied in any case. The first release after a
// press completes the chord: 29 down, 30 down, 30 up gives 0x1E1D. Events after that release are
// dropped.
int KEYBOARD::CaptureKeys() {
    KEYBOARD_STATE& state = State();
    int completed = 0;
    for (int i = 0; i < state.keyQueue.Count() && state.capturing; ++i) {
        const KEY key = state.keyQueue[i];
        if (key.down) {
            // Fills the first free byte; with all four taken, a further key is ignored.
            for (int slot = 0; slot < 4; ++slot) {
                if (KeyByte(state.captured, slot) == 0) {
                    state.captured |= static_cast<std::uint32_t>(key.code & 0xFF) << (8 * slot);
                    break;
                }
            }
            continue;
        }
        // Releases still reach the bindings, so a command held since before the capture does not
        // stay active.
        KeyUp(key.code);
        // Letting go of a key held from before, with nothing captured yet, does not end the
        // capture.
        if (state.captured != 0) {
            state.capturing = false;
            completed = 1;
        }
    }
    state.keyQueue.Clear();
    DispatchChars();
    return completed;
}

std::uint32_t KEYBOARD::CapturedKeys() {
    return State().captured;
}

namespace {
int HatKey(int angle) {
    // Only the eight exact directions have a key; 0 means none, and no event is queued for it.
    switch (angle) {
        case 0:
            return 242;
        case 9000:
            return 243;
        case 27000:
            return 244;
        case 18000:
            return 245;
        case 4500:
            return 246;
        case 31500:
            return 247;
        case 13500:
            return 248;
        case 22500:
            return 249;
        default:
            return 0;
    }
}
}  // namespace

void KEYBOARD::PollJoystickKeys(std::uint32_t buttons, int hatAngle) {
    KEYBOARD_STATE& state = State();
    for (int b = 0; b < kJoystickButtons; ++b) {
        const std::uint32_t bit = 1u << b;
        // The exclusive or picks the buttons that changed: from 0101 to 0110, button 0 queues 210
        // up and button 1 queues 211 down.
        if (((buttons ^ state.lastButtons) & bit) != 0)
            QueueKey(kJoystickButtonKey + b, (buttons & bit) != 0 ? 1 : 0);
    }
    state.lastButtons = buttons;
    if (hatAngle != state.lastHatAngle) {
        // The old direction goes up before the new one goes down, so 0 to 9000 queues 242 up, then
        // 243 down.
        if (state.lastHatAngle != -1 && HatKey(state.lastHatAngle) != 0)
            QueueKey(HatKey(state.lastHatAngle), 0);
        if (hatAngle != -1 && HatKey(hatAngle) != 0)
            QueueKey(HatKey(hatAngle), 1);
        state.lastHatAngle = hatAngle;
    }
}

void KEYBOARD::AddSequence(const char* text, int userValue) {
    SEQUENCE sequence;
    // A null text becomes an empty one, which never completes.
    sequence.text = text != nullptr ? text : "";
    sequence.userValue = userValue;
    State().sequences.Insert(0, sequence);
}

void KEYBOARD::SetSequencesEnabled(bool on) {
    State().sequencesEnabled = on;
}

void KEYBOARD::SetSequenceHandler(SEQUENCE_HANDLER handler) {
    State().sequenceHandler = handler;
}

void KEYBOARD::Reset() {
    // Frees every binding, so pointers from Create and references to the lists end here. Handlers
    // run from the dispatch loops must not call it.
    StatePointer() = std::make_unique<KEYBOARD_STATE>();
}

STRING_TABLE& KeyNames() {
    static STRING_TABLE* table = [] {
        static STRING_TABLE names;
        // The language is chosen at the first call; changing it later does not reload the names.
        names.Load(JapaneseTexts() ? "SYSJ\\buttons.str" : "SYS\\buttons.str");
        return &names;
    }();
    return *table;
}

const char* GetKeyName(int code) {
    const char* name = KeyNames().GetString(code);
    return name != nullptr ? name : "???";
}

CORE::STRING KeyComboToText(std::uint32_t keys) {
    CORE::STRING text;
    // Stops at the first zero byte. Names follow the packing: largest code first for a binding's
    // keys, order of pressing for captured ones.
    for (int i = 0; i < 4 && KeyByte(keys, i) != 0; ++i) {
        if (i > 0)
            text += " ";
        text += GetKeyName(KeyByte(keys, i));
    }
    return text;
}

}  // namespace GAME
