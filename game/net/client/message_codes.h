// The game messages' codes (their first byte) that the client sends by code
// or that callers hand to a shared sender; the values are the bytes on the
// wire.

#pragma once

namespace NET::GAME_MESSAGE {

inline constexpr int kStatistics = 25;
inline constexpr int kMissionGroups = 26;
inline constexpr int kArenaScreenOpened = 46;
inline constexpr int kPlaneTypeLimits = 58;
inline constexpr int kLastCampCheck = 61;
inline constexpr int kKeepAlive = 67;
inline constexpr int kArenaScreenLeft = 68;
inline constexpr int kLevelRose = 81;
inline constexpr int kDynamicMissionList = 102;
inline constexpr int kJoinArena = 200;
inline constexpr int kNews = 202;
inline constexpr int kLobbyPlayers = 203;
inline constexpr int kLobbyChat = 205;
inline constexpr int kSquadronList = 206;
// Join with a password, or quit with the fields left zero.
inline constexpr int kSquadronJoin = 209;
inline constexpr int kArenaList = 210;
inline constexpr int kGameDefinition = 212;
inline constexpr int kArenaCounts = 213;
inline constexpr int kSquadronText = 215;
inline constexpr int kSquadronPassword = 216;
inline constexpr int kSquadronMembers = 217;
inline constexpr int kRemoveMember = 219;
inline constexpr int kNewArena = 220;
inline constexpr int kSquadronMotto = 223;
inline constexpr int kArenaPilots = 224;
inline constexpr int kPilotNames = 225;
inline constexpr int kCreatePilotName = 226;
inline constexpr int kDeletePilotName = 227;
inline constexpr int kSelectPilotName = 228;
inline constexpr int kPilotRank = 229;
// Sent with 210 and 203 when the arena list is reset after a refusal; what
// the server does with it is its own affair.
inline constexpr int kLobbyReset = 230;
inline constexpr int kEditPilotName = 231;
inline constexpr int kQuickArenaName = 234;

}  // namespace NET::GAME_MESSAGE
