#pragma once

// The program's object view (view mode 8): one state for the program
// (ProgramObjectView), the world it walks (ObjectViewWorld: the computer
// units by their network kind, 3 tanks, 4 trains, 5 road vehicles, 6 ships
// and 7 soldiers, each active unit listed with its shown flag, and the
// terrain world's ground objects with their types' values), and the view
// system's part (PROGRAM_OBJECT_VIEW_HOST). Key command 221 shows the tank
// group; in the object view the next and previous target keys (464, 465)
// step the tank group (from another subject the whole walk), a repeat
// within 200 ms of the last step ignored. While the object view is active
// without a player's plane or a viewed object, each frame takes the next
// subject; with the player's plane, an object view left without a subject
// returns to the view it was shown from.

#include "mission/player/object_view.h"

namespace SORTIE {

MISSION_LOOP::OBJECT_VIEW& ProgramObjectView();
MISSION_LOOP::OBJECT_VIEW_WORLD ObjectViewWorld();

// The program's objects keep no activity of their own for the object view:
// every subject taken has the zoom reset.
class PROGRAM_OBJECT_VIEW_HOST : public MISSION_LOOP::OBJECT_VIEW_HOST {
public:
    void Release(INTERFACE_OBJECT*) override {}
    bool Engage(INTERFACE_OBJECT*) override { return false; }
    void DropPadlockOn(INTERFACE_OBJECT* object) override;
    void ViewObject(INTERFACE_OBJECT* object) override;
    void ResetZoom() override;
    bool TankGroupAllowed() override;
    int ScreenMode() override;
    void LeaveGameScreenMode() override;
    int ViewMode() override;
    int SavedViewMode() override;
    int SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) override;
    // The view key's way (FLIGHT_VIEWS), on the player's object.
    void ReturnToView(int mode) override;
};

// A subject no longer in the world is forgotten (the view no longer on it).
void ForgetLostObjectViewSubject();
// A new flight starts without an object view.
void ClearObjectView();
// Key command 221 (the tank group in the object view), and 464 and 465
// while the object view is shown; false for the others.
bool RunObjectViewKey(int command);
// The frame's object view step: a lost subject forgotten; while the object
// view is active, without a player's plane and a viewed object the next
// subject, with the player's plane and no subject the view's return.
void StepObjectView();

}  // namespace SORTIE
