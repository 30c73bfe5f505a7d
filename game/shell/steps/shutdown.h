#pragma once

// The game's orderly shut-down, run once when the frame object is deleted:
// everything the start-up and the later steps built is taken down (each part
// only when it exists), the player's files are saved and the program returns
// to the folder it was started from.

#include <functional>
#include <string>

// The parts above the application layer that the shut-down takes down.
struct SHUTDOWN_SEAMS {
    std::function<void()> destroyShutDownInfo;
    std::function<void()> releasePreloads;  // both preload lists
    std::function<bool()> filmPlayerExists;
    std::function<void()> deleteFilmPlayer;
    std::function<void()> clearObjectTypeNames;
    // The current pilot record: the three event-log filters copied in, then
    // the pilot file written (false: no current pilot).
    std::function<bool()> savePilot;
    std::function<void()> destroySideNames;
    std::function<void()> clearPilotRecords;
    // Weapon tables, plane types, weather and effect objects, the world's two
    // name tables and the network handlers' list.
    std::function<void()> releaseGameTables;
    std::function<void()> clearTypedWordsAndChat;
    std::function<void()> releaseReflections;
};

SHUTDOWN_SEAMS& ShutdownSeams();

// VEX_TIPA_SCRIPT_CLASS::ShutdownGame.
void ShutdownGame();

// Makes startFolder (ending with '/') the current folder again when the
// current folder differs from it (compared without case); an empty start
// folder changes nothing.
void RestoreStartFolder(const std::string& startFolder);
