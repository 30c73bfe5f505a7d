// The player's stored preferences and the keyboard-layout records: the input
// read as a "vexgame.cnf" record (whole, and its first 3,208 bytes) and as
// layout records bound to a table of every command id, then pressed and
// released key by key.

#include <cstring>

#include "fuzz_engine.h"
#include "prefs/game_config.h"
#include "screen2d/keys/keyboard.h"

namespace {

const GAME::KEY_COMMAND* Commands() {
    static GAME::KEY_COMMAND commands[GAME::kKeyCommandIds + 1];
    static const bool filled = [] {
        for (int id = 0; id < GAME::kKeyCommandIds; ++id)
            commands[id] = GAME::KEY_COMMAND{id, GAME::KEY_ON_PRESS | GAME::KEY_ON_RELEASE, nullptr, nullptr};
        commands[GAME::kKeyCommandIds].id = -1;
        return true;
    }();
    (void)filled;
    return commands;
}

void ReadRecord(const std::uint8_t* data, std::size_t size) {
    GAME_CONFIG config;
    if (!config.FromBytes(data, size))
        return;
    unsigned char once[GAME_CONFIG::kSize];
    config.ToBytes(once);
    GAME_CONFIG again;
    again.FromBytes(once, sizeof once);
    unsigned char twice[GAME_CONFIG::kSize];
    again.ToBytes(twice);
    if (std::memcmp(once, twice, sizeof once) != 0 ||
        std::strlen(config.screenMode) >= sizeof config.screenMode)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadRecord(data, size);
    if (size > GAME_CONFIG::kSize)
        ReadRecord(data, GAME_CONFIG::kSize);

    CORE::ARRAY<GAME::KEYBOARD_LAYOUT::KEY_RECORD> records;
    GAME::KEYBOARD_LAYOUT::ReadRecords(data, size, records);
    GAME::KEY_BINDING::AttachTable(records.begin(), Commands());
    for (const GAME::KEYBOARD_LAYOUT::KEY_RECORD& record : records) {
        for (std::uint8_t key : record.keys) GAME::KEYBOARD::QueueKey(key, 1);
        for (std::uint8_t key : record.keys) GAME::KEYBOARD::QueueKey(key, 0);
    }
    GAME::KEYBOARD::DispatchQueuedKeys();
    GAME::KEY_BINDING::SuspendTable(records.begin());
    GAME::KEY_BINDING::DetachTable(records.begin(), Commands());
    GAME::KEYBOARD::Reset();
    return 0;
}
