/*
 * Takes the keyboard from raw key events to command handlers. Key events are collected in a queue,
 * and DispatchQueuedKeys compares them with the attached bindings and calls the handlers, which
 * write to g_calls. A binding joins a layout record, made of key codes and a command id, with the
 * KEY_COMMAND of the same id; both tables end at a negative id. KEYBOARD and GAME_TIME are
 * process-wide, so the fixture resets them around each test and runs the clock from g_now. The
 * chat command table is tested apart, without the fixture.
 */
#include "screen2d/keys/keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "base/events/game_clock.h"
#include "console/output/edit_line.h"
#include "files/text_buffer.h"
#include "platform/devices/game_keys.h"
#include "screen2d/keys/keyboard_input.h"

namespace {

using namespace GAME;

// Log shared by the handlers below. The number after the name is the code the handler got: 2 for a
// press, 4 for a release, or the value of a typed sequence.
std::vector<std::string> g_calls;
std::uint32_t g_now = 1000;

void OnCtrlF(int code) {
    g_calls.push_back("ctrl+f " + std::to_string(code));
}
void OnF(int code) {
    g_calls.push_back("f " + std::to_string(code));
}
void OnWheel(int code) {
    g_calls.push_back("wheel " + std::to_string(code));
}
void OnSequence(int value) {
    g_calls.push_back("sequence " + std::to_string(value));
}
// Replaces the system clock, so time moves only when a test changes g_now.
std::uint32_t FakeTick() {
    return g_now;
}

constexpr int kCtrl = 29;
constexpr int kF = 33;
// Shares one flags word with KEY_ON_PRESS and KEY_ON_RELEASE. Commands 1 and 2 carry it and the
// wheel command does not, which is what the mode mask test relies on.
constexpr std::int32_t kFlightMode = 0x100;

// Command 1 keeps its state here: 1 while the chord is held, 0 after its release. Commands with a
// null pointer keep none.
std::int32_t g_ctrlFState = 0;
const KEY_COMMAND kCommands[] = {
    {1, KEY_ON_PRESS | KEY_ON_RELEASE | kFlightMode, &g_ctrlFState, &OnCtrlF},
    {2, KEY_ON_PRESS | KEY_ON_RELEASE | kFlightMode, nullptr, &OnF},
    {3, KEY_ON_PRESS | KEY_ON_RELEASE, nullptr, &OnWheel},
    {-1, 0, nullptr, nullptr},
};

// A key code of 0 is an unused place in the chord. A record ends the table by its negative command
// and not by its empty keys.
KEYBOARD_LAYOUT::KEY_RECORD Record(std::uint8_t a, std::uint8_t b, std::int32_t command) {
    KEYBOARD_LAYOUT::KEY_RECORD record;
    record.keys[0] = a;
    record.keys[1] = b;
    record.command = command;
    return record;
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before AttachTable, because a reset drops the bindings.
        KEYBOARD::Reset();
        g_calls.clear();
        g_ctrlFState = 0;
        g_now = 1000;
        GAME_TIME::Reset();
        GAME_TIME::SetSystemClock(&FakeTick, nullptr);
        // Ctrl+F stored with the smaller code first: the table sorts it.
        records_ = {Record(kCtrl, kF, 1), Record(kF, 0, 2), Record(kWheelForwardKey, 0, 3), Record(0, 0, -1)};
        // The address of the records later tells SuspendTable and DetachTable which table is
        // meant, so records_ is a member and must not be resized while attached.
        KEY_BINDING::AttachTable(records_.data(), kCommands);
    }
    void TearDown() override {
        KEYBOARD::Reset();
        GAME_TIME::Reset();
    }
    // Queues pairs of code and state, 1 for down and 0 for up, and dispatches once at the end, so
    // the keys of one call are handled in one pass.
    static void Keys(std::initializer_list<std::pair<int, int>> keys) {
        for (const auto& [code, down] : keys) KEYBOARD::QueueKey(code, down);
        KEYBOARD::DispatchQueuedKeys();
    }
    std::vector<KEYBOARD_LAYOUT::KEY_RECORD> records_;
};

TEST_F(Keyboard, LongerChordWinsOverItsPart) {
    // F alone is bound as well, but its command stays silent while the chord matches.
    Keys({{kCtrl, 1}, {kF, 1}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ctrl+f 2"}));
    EXPECT_EQ(g_ctrlFState, 1);
    // Releasing both keys of the chord releases it once.
    Keys({{kF, 0}, {kCtrl, 0}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ctrl+f 2", "ctrl+f 4"}));
    EXPECT_EQ(g_ctrlFState, 0);
    g_calls.clear();
    Keys({{kF, 1}, {kF, 0}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f 2", "f 4"}));
    // One press for each command: the F that was part of the chord did not count for command 2.
    EXPECT_EQ(KEYBOARD::PressCount(1), 1);
    EXPECT_EQ(KEYBOARD::PressCount(2), 1);
}

TEST_F(Keyboard, HeldKeyPressesOnceAndWheelNotchIsPressAndRelease) {
    // Downs without an up between them, as a keyboard's auto-repeat sends them.
    Keys({{kF, 1}, {kF, 1}, {kF, 1}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"f 2"}));
    g_calls.clear();
    Keys({{kWheelForwardKey, 1}, {kWheelForwardKey, 0}});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"wheel 2", "wheel 4"}));
}

TEST_F(Keyboard, ModeMasksGateCommands) {
    // The first mask lists modes a command must carry, the second modes it must not. The wheel
    // command lacks the flight bit and is silent here, while F has it and fires; with the masks
    // swapped, F is silent.
    KEYBOARD::SetModeMasks(kFlightMode, 0);
    Keys({{kWheelForwardKey, 1}, {kWheelForwardKey, 0}});
    EXPECT_TRUE(g_calls.empty());
    Keys({{kF, 1}, {kF, 0}});
    EXPECT_EQ(g_calls.size(), 2u);
    g_calls.clear();
    KEYBOARD::SetModeMasks(0, kFlightMode);
    Keys({{kF, 1}, {kF, 0}});
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Keyboard, KeyFilterTakesKeysAndCharactersReachTheHook) {
    // Static, so that the lambda below can reach it without a capture. It outlives the test, hence
    // the clear.
    static std::vector<int> chars;
    chars.clear();
    // A nonzero answer takes the key, so the binding for F sees no press.
    KEYBOARD::SetKeyFilter([](int code, int) { return code == kF ? 1 : 0; });
    KEYBOARD::SetCharHook([](int c) { chars.push_back(c); });
    KEYBOARD::QueueChar(8);
    KEYBOARD::QueueChar('a');
    Keys({{kF, 1}});
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(chars, (std::vector<int>{8, 'a'}));
    // Dispatching empties the queue even of keys the filter took.
    EXPECT_EQ(KEYBOARD::QueuedKeys().Count(), 0);
}

TEST_F(Keyboard, TablesDetachAndSuspend) {
    // A pointer into the middle of the records covers those from there to the end record.
    KEY_BINDING::SuspendTable(records_.data() + 1);  // F and the wheel
    Keys({{kF, 1}, {kF, 0}});
    EXPECT_TRUE(g_calls.empty());
    KEY_BINDING::DetachTable(records_.data(), kCommands);
    // Detaching removes suspended bindings as well as active ones.
    EXPECT_EQ(KEYBOARD::AllBindings().Count(), 0);
    Keys({{kCtrl, 1}, {kF, 1}});
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Keyboard, LayoutRecordsAreCheckedWhenRead) {
    // Ctrl+F -> 5, a record with id 1,024 (left out), one with 1,023, then the end.
    const unsigned char bytes[] = {29,   33,   0,    0,    5, 0, 0,    0,    33, 0, 0, 0, 0x00, 0x04,
                                   0,    0,    33,   0,    0, 0, 0xFF, 0x03, 0,  0, 1, 0, 0,    0,
                                   0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0,    0,    7,  0, 0, 0};
    CORE::ARRAY<KEYBOARD_LAYOUT::KEY_RECORD> records;
    // A record is eight bytes: four key codes, then the command as a little-endian 32-bit number,
    // so 0x00, 0x04 reads as 1,024. Two records are kept, and the one behind the end record, with
    // command 7, is not reached.
    EXPECT_EQ(KEYBOARD_LAYOUT::ReadRecords(bytes, sizeof bytes, records), 2);
    // The end record is stored too, though the returned count of 2 leaves it out.
    ASSERT_EQ(records.Count(), 3);
    EXPECT_EQ(records[0].command, 5);
    EXPECT_EQ(records[1].command, 1023);
    EXPECT_LT(records[2].command, 0);
    // A cut record and no data.
    EXPECT_EQ(KEYBOARD_LAYOUT::ReadRecords(bytes, 7, records), 0);
    EXPECT_EQ(KEYBOARD_LAYOUT::ReadRecords(nullptr, 0, records), 0);
    // The table ignores ids outside the index even when given directly.
    KEYBOARD::Reset();
    const KEYBOARD_LAYOUT::KEY_RECORD direct[] = {Record(kF, 0, 1024), Record(0, 0, 1), Record(0, 0, -1)};
    const KEY_COMMAND big[] = {
        {1024, KEY_ON_PRESS, nullptr, &OnF}, {1, KEY_ON_PRESS, nullptr, &OnF}, {-1, 0, nullptr, nullptr}};
    KEY_BINDING::AttachTable(direct, big);
    EXPECT_EQ(KEYBOARD::AllBindings().Count(), 0)
        << "no binding for an id outside the index or a chord of no keys";
}

TEST_F(Keyboard, CaptureCollectsAChord) {
    KEYBOARD::StartCapture();
    KEYBOARD::QueueKey(kCtrl, 1);
    // Ctrl is down and no key has been released yet, so the chord is not finished.
    EXPECT_EQ(KEYBOARD::CaptureKeys(), 0);
    for (int code : {kF, 2, 3, 4}) KEYBOARD::QueueKey(code, 1);  // the fifth key is dropped
    // The first release finishes the chord, even with other keys still down.
    KEYBOARD::QueueKey(kF, 0);
    EXPECT_EQ(KEYBOARD::CaptureKeys(), 1);
    EXPECT_FALSE(KEYBOARD::IsCapturing());
    // One key to a byte in the order pressed, lowest byte first: 29, 33, 2 and 3 give 0x0302211D.
    // Four bytes leave no room for the fifth key, 4.
    EXPECT_EQ(KEYBOARD::CapturedKeys(), static_cast<std::uint32_t>(kCtrl | kF << 8 | 2 << 16 | 3 << 24));
}

TEST_F(Keyboard, JoystickButtonsAndHat) {
    // A button's code is 210 plus its bit number, so 0x5 presses 210 and 212. The hat value 9000
    // presses 243.
    KEYBOARD::PollJoystickKeys(0x5, 9000);
    // Only changes are queued: button bit 2 stays down and gives no event, bit 0 is released, and
    // the hat lets go of 243 before it presses 246.
    KEYBOARD::PollJoystickKeys(0x4, 4500);
    // A hat value that matches no direction releases the held one and presses nothing.
    KEYBOARD::PollJoystickKeys(0x4, 1234);
    const CORE::ARRAY<KEYBOARD::KEY>& q = KEYBOARD::QueuedKeys();
    const int expected[][2] = {{210, 1}, {212, 1}, {243, 1}, {210, 0}, {243, 0}, {246, 1}, {246, 0}};
    ASSERT_EQ(q.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(q[i].code, expected[i][0]) << i;
        EXPECT_EQ(q[i].down, expected[i][1]) << i;
    }
}

TEST_F(Keyboard, TypedSequences) {
    KEYBOARD::AddSequence("abc", 7);
    KEYBOARD::SetSequenceHandler(&OnSequence);
    KEYBOARD::SetSequencesEnabled(true);
    for (char c : std::string("aabc")) KEYBOARD::CharTyped(c);  // the second 'a' restarts at 'b'
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sequence 7"}));
    KEYBOARD::CharTyped('a');
    KEYBOARD::CharTyped('b');
    g_now += 501;  // too slow: the match starts again
    KEYBOARD::CharTyped('c');
    // This is still the entry from the first round.
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Keyboard, TypingKeysAndNames) {
    EXPECT_TRUE(KEYBOARD::IsTypingKey(2));
    EXPECT_TRUE(KEYBOARD::IsTypingKey(57));
    EXPECT_FALSE(KEYBOARD::IsTypingKey(29));
    EXPECT_FALSE(KEYBOARD::IsTypingKey(42));
    EXPECT_FALSE(KEYBOARD::IsTypingKey(130));
    EXPECT_EQ(KeyComboToText(0), "");
    EXPECT_STREQ(GetKeyName(249), "???");
    // A combination holds one key to a byte, as CapturedKeys returns it: 249 in the low byte and
    // 248 in the next. Zero bytes add no name.
    EXPECT_EQ(KeyComboToText(249u | 248u << 8), "??? ???");
}

// Keeps the arguments of the latest run. Null is written as a word of its own, so a test can tell
// it from an empty string.
class COUNTING_COMMAND : public CHAT_COMMAND {
public:
    using CHAT_COMMAND::CHAT_COMMAND;
    void Run(const char* arguments) override { last = arguments != nullptr ? arguments : "(none)"; }
    std::string last;
};

TEST(CommandTable, RunsByNameAndKeepsTenLines) {
    COMMAND_TABLE table;
    COUNTING_COMMAND who("who");
    table.Add(&who);
    // An unknown command returns 0 and is not kept as a line; counted, it would make twelve lines
    // below.
    EXPECT_EQ(table.Execute("nobody here"), 0);
    // The name matches without regard to case, and a line without arguments hands Run a null.
    EXPECT_EQ(table.Execute("WHO"), 1);
    EXPECT_EQ(who.last, "(none)");
    EXPECT_EQ(table.Execute("who is there"), 1);
    EXPECT_EQ(who.last, "is there");
    for (int i = 0; i < 9; ++i) table.Execute(("who " + std::to_string(i)).c_str());
    // Eleven lines: the eleventh replaced the oldest.
    EXPECT_TRUE(table.Wrapped());
    // The lines lie in a ring of ten, and History takes a place in it, not an age. "WHO" went to
    // 0, "who is there" to 1, "who 0" to "who 7" to 2 through 9, and "who 8" back to 0.
    EXPECT_EQ(table.Newest(), 0);
    EXPECT_EQ(table.History(0), "who 8");
    EXPECT_EQ(table.History(1), "who is there");
    table.Remove(&who);
    EXPECT_EQ(table.Execute("who"), 0);
}

// The window's input while the console is open: presses and characters stay
// out of the game's queue, the release of a key held from before the
// console opened still enters it; the console key's character never does.
TEST_F(Keyboard, AnOpenConsoleKeepsTheWindowsKeysFromTheQueue) {
    static std::vector<int> chars;
    chars.clear();
    KEYBOARD::SetCharHook([](int c) { chars.push_back(c); });
    constexpr int kScancodeF = 9, kScancodeG = 10;
    // The queue holds game key codes, not platform scancodes, so the expected codes are converted
    // first.
    const int f = platform::GameKeyFromScancode(kScancodeF, false);
    const int g = platform::GameKeyFromScancode(kScancodeG, false);
    auto event = [](platform::WINDOW_EVENT_KIND kind, int a) {
        platform::WINDOW_EVENT e;
        e.kind = kind;
        e.a = a;
        return e;
    };
    using KIND = platform::WINDOW_EVENT_KIND;
    QueueGameInput(event(KIND::KeyDown, kScancodeG));  // held from before
    CONSOLE::Open(1);
    for (const platform::WINDOW_EVENT& e : {event(KIND::KeyDown, kScancodeF), event(KIND::Character, 'f'),
                                            event(KIND::KeyUp, kScancodeF), event(KIND::KeyUp, kScancodeG)})
        QueueGameInput(e);
    CONSOLE::Open(0);
    QueueGameInput(event(KIND::Character, '`'));
    QueueGameInput(event(KIND::Character, 'x'));
    const CORE::ARRAY<KEYBOARD::KEY>& q = KEYBOARD::QueuedKeys();
    // Only the press and release of G are left. The release of F is dropped along with its press,
    // since the game saw neither.
    ASSERT_EQ(q.Count(), 2);
    EXPECT_EQ(q[0].code, g);
    EXPECT_EQ(q[0].down, 1);
    EXPECT_EQ(q[1].code, g);
    EXPECT_EQ(q[1].down, 0);
    // If both scancodes gave the same code, the checks above could not tell G's events from F's.
    EXPECT_NE(f, g);
    KEYBOARD::DispatchQueuedKeys();
    EXPECT_EQ(chars, (std::vector<int>{'x'}));
}

}  // namespace
