#pragma once

// The program-wide state of the lobby, arena, flight and film steps (the
// steps themselves are declared with the step machine in game_steps.h).

#include <array>
#include <cstdint>
#include <string>

#include "film/stream/film_folder.h"

// The plane type and side the mission gives the player (-1: no plane).
std::int32_t& ChosenPlane();
std::int32_t& ChosenSide();
// 1 until the lobby was entered for the first time.
std::int32_t& FirstLobbyEntry();
// When the wait for the lobby's data began (0: not waiting); the handler of
// that data clears it.
std::uint32_t& LobbyDataWaitStamp();
// When the pause between games began (0: no pause).
std::uint32_t& PauseTimer();
// The film player's film name and its edited flag.
std::string& FilmName();
bool& FilmEdited();
// The film was named on the command line.
bool FilmFromCommandLine();

// Times and pauses of the steps, through the game clock's system clock.
std::uint32_t TransitionNow();
void TransitionSleep(std::uint32_t milliseconds);

// One-byte game messages, only with a session and while sending is allowed.
void SendGameCode(std::uint8_t code);

// The quick start's draw of a side and an allowed plane; false (no plane
// kept) when the definition allows no pair at all.
bool ChooseQuickStartPlane();

// Back to the state at program start.
void ResetTransitionState();
