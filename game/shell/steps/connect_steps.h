#pragma once

// Connecting to the game server: the version message and its answer, and the
// AI host's offer of its next game definition.

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::int32_t kClientVersion = 109;
inline constexpr std::int32_t kServerProtocol = 157;
inline constexpr std::int32_t kClientKind = 2;
inline constexpr std::uint8_t kVersionMessage = 222;
inline constexpr std::uint8_t kGameDefinitionMessage = 214;
inline constexpr int kVersionMessageLength = 33;
// The packed game definition travels in a 2,032-byte message.
inline constexpr int kGameDefinitionBuffer = 2032;

using VERSION_RECORD = std::array<std::uint8_t, kVersionMessageLength>;

// The data version of the client (game text 999 as a number).
std::int32_t& ClientDataVersion();
// The server's answer as received; a required client version of 0 means none yet.
VERSION_RECORD& VersionAnswer();
// The name of the game definition the AI host offered last (empty: none).
std::string& LastAiGame();

// The client's message 222, little-endian.
VERSION_RECORD BuildVersionMessage(std::int32_t dataVersion, std::uint32_t checksum, std::int32_t japanese);
// Little-endian int32 at an offset of the answer.
std::int32_t AnswerField(const VERSION_RECORD& answer, int offset);
// Whether the answer accepts this client.
bool VersionsMatch(const VERSION_RECORD& answer, std::int32_t dataVersion);

// The next name of the AI game list after the last game (wrapping), as the
// AI host offers it; empty when the list holds no name or no file opens.
std::string ChooseAiGame();
