#pragma once

// Key bindings and the keyboard queue. Window input arrives as queued key
// events with one-byte key codes (platform/game_keys.h) and typed characters;
// once per frame DispatchQueuedKeys hands them to the bindings: a binding
// whose chord of up to four keys is complete fires its command, a longer
// chord winning over its shorter parts. Characters can complete registered
// typed sequences; a capture collects a new chord for the key-assignment
// screen.
//
// Key codes: 1-127 keys, 191-207 extended keys, 210-239 joystick buttons,
// 242-249 hat directions, 250-252 mouse buttons, 253/254 wheel.

#include <cstddef>
#include <cstdint>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace GAME {

constexpr int kKeyCodeCount = 256;
constexpr int kJoystickButtonKey = 210;  // + button 0..29
constexpr int kJoystickButtons = 30;
constexpr int kMouseLeftKey = 250;
constexpr int kWheelForwardKey = 253;
constexpr int kWheelBackwardKey = 254;
// Command ids index the press counters; larger ones are left out of tables.
constexpr int kKeyCommandIds = 1024;

// Bits of KEY_COMMAND::flags; the bits above are mode bits.
constexpr std::int32_t KEY_CONTINUOUS = 1;
constexpr std::int32_t KEY_ON_PRESS = 2;
constexpr std::int32_t KEY_ON_RELEASE = 4;
// Event codes the handler gets.
constexpr int KEY_EVENT_PRESS = 2;
constexpr int KEY_EVENT_RELEASE = 4;

struct KEY_COMMAND {
    std::int32_t id = 0;  // a negative id ends a table
    std::int32_t flags = 0;
    std::int32_t* state = nullptr;
    void (*handler)(int code) = nullptr;
};

namespace KEYBOARD_LAYOUT {
// One binding of a keyboard-layout file: four key bytes and a command id.
struct KEY_RECORD {
    std::uint8_t keys[4] = {0, 0, 0, 0};
    std::int32_t command = -1;  // a negative id ends the records
};
constexpr std::size_t kRecordSize = 8;

// Reads stored records (four key bytes, then the little-endian command id)
// until a negative id or the end of the data; a cut last record is dropped.
// Records whose id lies outside 0 .. kKeyCommandIds - 1 are left out. Ends
// the output with a negative id. Answers the number of records taken.
int ReadRecords(const void* data, std::size_t size, CORE::ARRAY<KEY_RECORD>& out);
}  // namespace KEYBOARD_LAYOUT

class KEY_BINDING {
public:
    // Keys packed four bytes in one word: sorted, largest code in the lowest
    // byte, unused bytes 0 at the top.
    static std::uint32_t SortKeys(std::uint32_t keys);
    static std::uint32_t PackKeys(const std::uint8_t keys[4]);
    static int CountKeys(std::uint32_t sortedKeys);

    // Null for a chord without keys (it could never complete).
    static KEY_BINDING* Create(std::uint32_t keys, const KEY_COMMAND* command);
    static void Attach(KEY_BINDING* binding);
    static void Detach(KEY_BINDING* binding);
    static void Delete(std::uint32_t keys, const KEY_COMMAND* command);
    // Records end at a negative command id, the commands at a negative id.
    static void AttachTable(const KEYBOARD_LAYOUT::KEY_RECORD* records, const KEY_COMMAND* commands);
    static void DetachTable(const KEYBOARD_LAYOUT::KEY_RECORD* records, const KEY_COMMAND* commands);
    // Bindings with exactly the keys of a record wait detached on the pending list.
    static void SuspendTable(const KEYBOARD_LAYOUT::KEY_RECORD* records);
    // Attaches again every binding waiting on the pending list, emptying it.
    static void ResumeSuspended();

    std::uint32_t keys = 0;
    int keyCount = 0;
    const KEY_COMMAND* command = nullptr;
    bool active = false;
    bool attached = false;
};

namespace KEYBOARD {
struct KEY {
    std::int32_t code = 0;
    std::int32_t down = 0;
};
using KEY_FILTER = int (*)(int code, int down);
using CHAR_HOOK = void (*)(int character);
using SEQUENCE_HANDLER = void (*)(int userValue);

void QueueKey(int code, int down);
void QueueChar(int character);
const CORE::ARRAY<KEY>& QueuedKeys();

void DispatchQueuedKeys();
void KeyDown(int code);
void KeyUp(int code);
void CharTyped(int character);

bool IsKeyDown(int code);
bool IsTypingKey(int code);
int PressCount(int commandId);
// Sets the command's press counter to 0 (an id outside the table: nothing).
void ClearPressCount(int commandId);
void SetModeMasks(std::int32_t required, std::int32_t excluded);
// Both answer the previous one.
KEY_FILTER SetKeyFilter(KEY_FILTER filter);
CHAR_HOOK SetCharHook(CHAR_HOOK hook);

// Calls f for each binding whose chord is held, newest first.
template <class F>
void ForEachActiveBinding(F f);
const CORE::ARRAY<KEY_BINDING*>& ActiveBindings();
const CORE::ARRAY<KEY_BINDING*>& AllBindings();

void StartCapture();
// Ends a capture without a chord (its screen closed first).
void StopCapture();
bool IsCapturing();
// 1 when a chord was completed (the capture has then ended).
int CaptureKeys();
std::uint32_t CapturedKeys();

// Button mask (bit n: button n) and hat angle in hundredths of a degree (-1 centred).
void PollJoystickKeys(std::uint32_t buttons, int hatAngle);

void AddSequence(const char* text, int userValue);
void SetSequencesEnabled(bool on);
void SetSequenceHandler(SEQUENCE_HANDLER handler);

// Forgets every binding, queue, state and hook (start and tests).
void Reset();
}  // namespace KEYBOARD

template <class F>
void KEYBOARD::ForEachActiveBinding(F f) {
    const CORE::ARRAY<KEY_BINDING*>& active = ActiveBindings();
    for (int i = 0; i < active.Count(); ++i) f(*active[i]);
}

// The names of key codes from "SYS\buttons.str" ("SYSJ\..." with the
// Japanese texts), loaded on first use; "???" for a code without one.
const char* GetKeyName(int code);
// The names of the chord's keys joined by single spaces.
CORE::STRING KeyComboToText(std::uint32_t keys);
// The table GetKeyName reads (loaded when first asked for).
class STRING_TABLE;
STRING_TABLE& KeyNames();

}  // namespace GAME
