#include "mission/player/airfield_answers.h"

namespace MISSION_LOOP {

namespace {

int SpotOfWord(int word) {
    return word < 0 ? -1 : word;
}

// The plane asked by itself for a spot at the target airfield.
void TakeTargetAirfield(START_AIRFIELDS& choice, AIRFIELD_ANSWER_HOST& host, const START_PLANE& plane) {
    const int word = choice.RequestedSpot();
    if (plane.spot < 0) {
        host.SetPlaneSpot(SpotOfWord(word));
        host.LogText(kHomeRefusedText, kRefusalColour);
    } else if (word >= 0) {
        host.ReleaseSpot(plane.airfield, word);
    }
    host.MakeHomeAirfield(choice.TargetAirfield());
    host.LogText(kHomeChangedText, kNoticeColour);
    choice.ForgetTarget();
}

void Relocate(START_AIRFIELDS& choice, AIRFIELD_ANSWER_HOST& host, const START_PLANE& plane) {
    const int airfield = choice.RequestedAirfield();
    const int word = choice.RequestedSpot();
    if (word >= 0 || word == kNoSpotHeld) {
        host.RequestAirfieldService();
        if (word >= 0)
            host.ReleaseSpot(plane.airfield, word);
        host.ReportRelocation();
        host.RemakePlane();
        host.MakeHomeAirfield(airfield);
        host.SendRelocationNotice(airfield);
        host.ViewPlane();
    }
    host.PlaceForStart();
    choice.ForgetRequest();
}

// No spot there: the next free airfield is asked, keeping the word of the
// first request (the old spot to give back, or the leave of the mission's
// first request); with none left the plane keeps what it had.
void TryNextAirfield(START_AIRFIELDS& choice, AIRFIELD_ANSWER_HOST& host, const START_PLANE& plane) {
    const int word = choice.RequestedSpot();
    if (choice.RequestNextFreeAirfield(choice.RequestedAirfield(), plane, true) != 0) {
        choice.SetRequestedSpot(word);
        return;
    }
    host.SetPlaneSpot(SpotOfWord(word));
    host.ShowText(kNoFreeAirfieldText, kNoFreeAirfieldMs);
    if (word == kFirstRequestSpot)
        host.LeaveMission();
    host.LeaveMapScreen();
    choice.ForgetRequest();
}

}  // namespace

void CarryOutAirfieldAnswers(START_AIRFIELDS& choice, AIRFIELD_ANSWER_HOST& host) {
    if (choice.RequestedAirfield() < 0 && choice.TargetAirfield() < 0)
        return;
    const START_PLANE plane = host.Plane();
    if (plane.requestPending)
        return;
    if (choice.RequestedAirfield() < 0) {
        TakeTargetAirfield(choice, host, plane);
        return;
    }
    if (plane.spot >= 0 && host.AirfieldActive(choice.RequestedAirfield()))
        Relocate(choice, host, plane);
    else
        TryNextAirfield(choice, host, plane);
}

}  // namespace MISSION_LOOP
