#pragma once

// DYNAMIC_MISSION: a mission the game proposes to the server while a game
// runs: a text for the players with the map grid reference of a target,
// which the server confirms by giving it an identifier (message 99).
// Confirmations are matched to the waiting missions in creation order.
//
// The missions are owned by the program-wide list: a refusal (identifier 0)
// deletes the mission there, so creators hold them only through Create's
// pointer while Exists says so. Messages go out through the game objects'
// services (GAME_OBJECT_SERVICES), and only while sending is not suspended.

#include <cstdint>
#include <memory>
#include <string>

#include "core/maths/vector.h"

class DYNAMIC_MISSION {
public:
    static constexpr int kRequestCode = 37;
    static constexpr int kConfirmCode = 99;
    static constexpr int kDeleteCode = 100;
    static constexpr int kUpdateCode = 101;
    static constexpr std::size_t kMostRequestText = 1447;
    static constexpr std::size_t kMostUpdateText = 1446;

    // The grid reference of a position (the map's; "" until installed).
    using GRID_REFERENCE = std::string (*)(const VECTOR3& position);
    static GRID_REFERENCE SetGridReference(GRID_REFERENCE reference);

    // Sends message 37 (kind 1 with the flag set, else 2, and the low bytes
    // of the two values) and waits for its confirmation.
    static DYNAMIC_MISSION* Create(int flag, int value1, int value2, const char* format,
                                   const VECTOR3& target);
    // Takes a mission of a derived kind into the list.
    static DYNAMIC_MISSION* Adopt(std::unique_ptr<DYNAMIC_MISSION> mission);
    // Sends message 100 with the identifier and deletes the mission.
    static void Delete(DYNAMIC_MISSION* mission);
    static bool Exists(const DYNAMIC_MISSION* mission);
    static int LiveCount();
    static int WaitingCount();
    // Every mission deleted and the waiting list emptied (end of a game).
    static void DeleteAll();

    // The server's confirmation of the oldest waiting mission; identifiers
    // of 0xFFFFFFF0 and above are ignored, 0 refuses (deletes) the mission.
    static void Confirm(std::uint32_t identifier);
    // Message 99 as received: code, then the identifier (u32).
    static void OnConfirmMessage(const std::uint8_t* data, std::size_t size);

    // The format with its only "%s" replaced by the grid reference; a text
    // with no or several "%s" stays as written, as does every other '%'.
    static std::string FillText(const std::string& format, const std::string& grid);

    virtual ~DYNAMIC_MISSION();

    int Id() const { return id_; }
    const VECTOR3& Target() const { return target_; }
    // The text with the grid reference of the target, rebuilt when stale.
    const std::string& Text();
    // The target moved: the text is rebuilt and an update is due.
    void MoveTarget(const VECTOR3& target);
    // Message 101 when an update is due and the mission is confirmed:
    // 0 when none is due or it was sent, the identifier while waiting, 1
    // when sending is suspended.
    int SendUpdate();

protected:
    DYNAMIC_MISSION(int flag, int value1, int value2, const char* format, const VECTOR3& target);

private:
    int id_ = -1;
    VECTOR3 target_;
    std::string format_;
    std::string text_;
    bool stale_ = true;
    bool updateDue_ = false;
};
