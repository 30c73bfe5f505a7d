#pragma once

// What the chat pages keep beyond themselves: the current pilot's record
// (its chat channel, filter flags, squadron-prefix switch and the three
// event switches: the suppress switches of hit, player and computer-unit events in its
// words), the transmit channel shared with the in-flight chat entry, the
// "##" lines' command table and the privilege level the server gave.

struct PILOT_FILE;

namespace GAME {
class COMMAND_TABLE;
}

namespace UI {

// The current pilot's record (the shell's pilot records; null: none).
using CHAT_PILOT_SOURCE = PILOT_FILE* (*)();
void SetChatPilotSource(CHAT_PILOT_SOURCE source);
PILOT_FILE* ChatPilot();

// The program's chat-line commands for the "##" lines (null: none).
void SetChatCommandTable(GAME::COMMAND_TABLE* table);
GAME::COMMAND_TABLE* ChatCommandTable();

// The transmit channel (the in-flight chat entry's when there is one); the
// change goes into the pilot record too.
int ChatChannel();
void SetChatChannel(int channel);

enum class CHAT_EVENTS { Hit = 0, Player = 1, Ai = 2 };
// Without a pilot record the switches hold for the run (all on at start).
int ChatEventSwitch(CHAT_EVENTS which);
void SetChatEventSwitch(CHAT_EVENTS which, int on);
// The senders' squadron prefixes in front of the chat lines.
int SquadronPrefixShown();
void ShowSquadronPrefix(int on);

// The pages' filter flags into the pilot record and the in-flight entry.
void StoreChatFilterFlags(int flags);

// The level the server gave with message 218 (0 none, always offline).
int PrivilegeLevel();

// Back to the start values, sources and table unset (tests).
void ResetChatSettings();

}  // namespace UI
