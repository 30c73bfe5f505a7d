/*
 * Keeps the missions tied to computer units in a list and, on each pass, moves, resends or deletes
 * them. The constructor enters a mission in the list and registers it as a removal watcher on its
 * unit; the destructor undoes both. Update only reports that a mission should go, and the deletion
 * is left to the calling loop.
 */
#include "cockpit/unit_missions.h"

#include <algorithm>
#include <memory>

namespace COCKPIT {

namespace {

DYNMISSION2::GRID_SQUARE& GridSquareCell() {
    static DYNMISSION2::GRID_SQUARE square = nullptr;
    return square;
}

std::vector<DYNMISSION2*>& List() {
    static std::vector<DYNMISSION2*> missions;
    return missions;
}

AI::UNITI* Followed(AI::UNITI* unit) {
    if (unit == nullptr)
        return nullptr;
    AI::UNITI* leader = unit->GetGroupLeader();
    return leader != nullptr ? leader : unit;
}

// Accepts null because the base class is constructed with this position before the constructor
// body can test the unit.
VECTOR3 PositionOf(const AI::UNITI* unit) {
    return unit != nullptr ? unit->GetPosition() : VECTOR3{0.0f, 0.0f, 0.0f};
}

}  // namespace

// Returns the previous function so that a caller can put it back.
DYNMISSION2::GRID_SQUARE DYNMISSION2::SetGridSquare(GRID_SQUARE square) {
    GRID_SQUARE previous = GridSquareCell();
    GridSquareCell() = square;
    return previous;
}

int DYNMISSION2::GridSquareOf(const VECTOR3& position) {
    return GridSquareCell() != nullptr ? GridSquareCell()(position) : -1;
}

DYNMISSION2::DYNMISSION2(int kind, int value1, int value2, const char* text, AI::UNITI* unit)
    : DYNAMIC_MISSION(kind & 0xFF, value1, value2, text, PositionOf(Followed(unit))) {
    if (unit == nullptr)
        return;
    gridSquare_ = GridSquareOf(unit->GetPosition());
    unit_ = Followed(unit);
    side_ = unit->GetSide();
    unit_->AddRemovalWatcher(*this);
    // With no active task both fields are set to zero, as Update does with its own pair, so a unit
    // that stays idle compares equal and keeps its mission.
    if (!unit_->FindActiveTask(taskKind_, taskTarget_)) {
        taskKind_ = 0;
        taskTarget_ = nullptr;
    }
    List().insert(List().begin(), this);
}

DYNMISSION2* DYNMISSION2::Create(int kind, int value1, int value2, const char* text, AI::UNITI* unit) {
    std::unique_ptr<DYNMISSION2> mission(new DYNMISSION2(kind, value1, value2, text, unit));
    return static_cast<DYNMISSION2*>(Adopt(std::move(mission)));
}

// Erasing is harmless for a mission that was never listed.
DYNMISSION2::~DYNMISSION2() {
    List().erase(std::remove(List().begin(), List().end(), this), List().end());
    if (unit_ != nullptr)
        unit_->RemoveRemovalWatcher(*this);
}

// Only clears the pointer: the next Update then answers false, and the destructor no longer
// touches the departed unit.
void DYNMISSION2::OnGunTargetRemoved(AI::UNITI&) {
    unit_ = nullptr;
}

bool DYNMISSION2::Update() {
    if (unit_ == nullptr)
        return false;
    int kind = 0;
    const void* target = nullptr;
    if (!unit_->FindActiveTask(kind, target)) {
        kind = 0;
        target = nullptr;
    }
    if (kind != taskKind_ || target != taskTarget_)
        return false;
    const VECTOR3 position = unit_->GetPosition();
    const int square = GridSquareOf(position);
    // Without an installed grid function both values are -1, so the mission is never moved or
    // resent.
    if (square == gridSquare_)
        return true;
    MoveTarget(position);
    SendUpdate();
    gridSquare_ = square;
    return true;
}

const std::vector<DYNMISSION2*>& DYNMISSION2::Listed() {
    return List();
}

void UpdateUnitMissions() {
    // Works on a copy, because deleting a mission erases it from the list being walked.
    const std::vector<DYNMISSION2*> missions = List();
    for (DYNMISSION2* mission : missions) {
        // The copy may hold a mission deleted earlier in this pass, so its existence is checked
        // before it is used.
        if (!DYNAMIC_MISSION::Exists(mission))
            continue;
        if (!mission->Update())
            DYNAMIC_MISSION::Delete(mission);
    }
}

void DeleteUnitMissions() {
    const std::vector<DYNMISSION2*> missions = List();
    for (DYNMISSION2* mission : missions)
        if (DYNAMIC_MISSION::Exists(mission))
            DYNAMIC_MISSION::Delete(mission);
}

}  // namespace COCKPIT
