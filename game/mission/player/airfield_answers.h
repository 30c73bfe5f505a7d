#pragma once

// The server's answers about the player's start airfield, carried out once
// a frame by the online mission's network step: the plane's own request of
// a spot at another airfield (the target airfield) makes that airfield its
// home; the start-airfield choice's request (the requested airfield) moves
// the plane there, or asks for the next free airfield when the server gave
// no spot, and gives up (leaving the mission after the first request) when
// none is left.

#include "mission/player/start_airfields.h"

namespace MISSION_LOOP {

// What carrying out the answers asks of the program.
class AIRFIELD_ANSWER_HOST {
public:
    virtual ~AIRFIELD_ANSWER_HOST() = default;
    // The player's plane's facts: requestPending is its waiting for the
    // server, spot the spot the answer left it, airfield its home airfield.
    virtual START_PLANE Plane() = 0;
    virtual bool AirfieldActive(int airfield) = 0;
    // The plane's spot, its home airfield unchanged.
    virtual void SetPlaneSpot(int spot) = 0;
    // A message-24 record giving the spot back at the airfield.
    virtual void ReleaseSpot(int airfield, int spot) = 0;
    // The plane's home airfield (its spot kept), selected on the map, its
    // pending list freed.
    virtual void MakeHomeAirfield(int airfield) = 0;
    // A game text logged as a game event in a colour.
    virtual void LogText(int text, int colour) = 0;
    // Logged in colour 12 and shown for the milliseconds.
    virtual void ShowText(int text, int ms) = 0;
    // The relocation: the airfield service asked, the hit list and killer
    // record cleared with the loss of code 9 reported, the plane re-made.
    virtual void RequestAirfieldService() = 0;
    virtual void ReportRelocation() = 0;
    virtual void RemakePlane() = 0;
    // Session message 'T' with the airfield's coarse position (unless
    // sending is suspended); the plane viewed in the current view mode.
    virtual void SendRelocationNotice(int airfield) = 0;
    virtual void ViewPlane() = 0;
    // Placed for the start, the wrecks beyond twice its radius removed, the
    // relocation marked (game type 1), the remote objects beyond the
    // information range dropped, the 3D arrow made for an air start.
    virtual void PlaceForStart() = 0;
    virtual void LeaveMission() = 0;
    virtual void LeaveMapScreen() = 0;
};

inline constexpr int kHomeChangedText = 172;
inline constexpr int kHomeRefusedText = 173;
inline constexpr int kNoFreeAirfieldText = 70;
inline constexpr int kNoticeColour = 14;
inline constexpr int kRefusalColour = 12;
inline constexpr int kNoFreeAirfieldMs = 3000;

void CarryOutAirfieldAnswers(START_AIRFIELDS& choice, AIRFIELD_ANSWER_HOST& host);

}  // namespace MISSION_LOOP
