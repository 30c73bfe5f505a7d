#pragma once

// The headquarters' flight rules: whether the player chooses the airfield,
// the default airfield of the camp, the plane types offered (the game
// definition's camps, limits and rolling plane set, a type's service date),
// the current type of the camp kept in the pilot record, and what the FLY
// button shows. Types are list indices; the server's type ids travel only in
// messages 58.

#include <string>

#include "net/client/arena_events.h"

namespace UI {

struct HQ_PLANE_TYPE;

// The game definition's camps name at most one group.
bool SingleGroupGame();
// The pilot record's camp (-1 none or without a pilot).
int PlayerCamp();
// The pilot record's chosen type of the camp (-1 none) and its change.
int ChosenPlaneType(int camp);
void SetChosenPlaneType(int camp, int type);
// The loaded type of that list index, null when none.
const HQ_PLANE_TYPE* FindHqPlaneType(int type);

int IsAirfieldSelectionAllowed();
void ChooseDefaultAirfield();
void BuildAvailablePlaneList();
int ChooseCurrentPlane(int preferred);
// 1 when the camp may fly the type now as far as the rolling plane set is
// concerned; seconds: since it became available, or (answer 0) until it does.
int CheckPlaneSchedule(int type, int* seconds, int checkStop);
int IsPlaneAvailable(int type, int* seconds);
// The planes of the type the camp may fly at once (the definition's limit:
// base + players / step, capped); 0 without a limit. Above 5,000 it is no
// limit either.
int AllowedPlaneCount(int type);
constexpr int kUnlimitedPlanes = 5000;
// The server's answer to 58 (its ids) as AvailablePlanes (list indices);
// ids of no loaded type are left out.
void TakePlaneLimits(const NET::EVENT_PLANE_ID_LIMIT& event);

// FLY's caption and state; a selected airfield that no longer serves the
// camp is dropped on the way.
struct FLY_STATE {
    int enabled = 0;
    std::string caption;
};
FLY_STATE ComputeFlyState();

}  // namespace UI
