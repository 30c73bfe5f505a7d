#pragma once

// The choice of the standing plane's start airfield: the permission tests,
// the map keys' stepping to the next or previous allowed airfield, the
// restart in place and the request of the next free airfield after a
// flight's end. Offline the program moves the plane at once; online the
// request goes to the server, whose answer (ClearRequest) ends it.

#include <cstdint>
#include <vector>

struct GAME_DEF_RULES;

namespace MISSION_LOOP {

inline constexpr int kCarrierAirfield = 4;
inline constexpr int kAirfieldNumbers = 256;
inline constexpr int kNoSpotHeld = -10;
// The spot word of the online mission's first request.
inline constexpr int kFirstRequestSpot = -2;

struct START_AIRFIELD {
    int number = -1;
    int side = 0;
    int kind = 0;
    bool active = true;
    bool IsCarrier() const { return kind == kCarrierAirfield; }
};

// What the tests read of the plane.
struct START_PLANE {
    int flightState = 0;
    float speed = 0.0f;
    std::uint32_t stateFlags = 0;
    int damage = 0;  // 100 minus its health, rounded
    int side = 0;
    int airfield = -1;  // the start airfield's number
    int spot = -1;
    int sizeClass = 0;
    bool requestPending = false;
    bool hasNetworkNumber = true;
    bool arrestedLanding = false;
    bool carrierUse = false;
    int airfieldUnder = -1;  // the airfield under the plane (-1 none)
};

// What the choice asks of the program.
class START_AIRFIELD_HOST {
public:
    virtual ~START_AIRFIELD_HOST() = default;
    virtual bool Online() = 0;
    virtual bool Ghost() = 0;
    virtual bool SideRelations() = 0;
    // The arena's rules (null without a game definition).
    virtual const GAME_DEF_RULES* Rules() = 0;
    // The world's airfields in their list's order.
    virtual std::vector<START_AIRFIELD> Airfields() = 0;
    // Online: message 65 (unless sending is stopped), message 93 or a
    // message-23 record with the batch sent, the plane's pending mark.
    virtual void SendCarrierNotice() = 0;
    virtual void SendRestartRequest(int airfield, int sizeClass, int spot) = 0;
    virtual void SendSpotRequest(int airfield, int sizeClass) = 0;
    virtual void MarkRequestPending() = 0;
    // Offline: moves the plane to a spot of the airfield at once (nothing
    // when none is free).
    virtual void MovePlane(int airfield) = 0;
};

class START_AIRFIELDS {
public:
    explicit START_AIRFIELDS(START_AIRFIELD_HOST& host) : host_(host) {}

    int CanChangeStartAirfield(const START_PLANE& plane, int* mayChangeKind);
    int CanRestartAtAirfield(const START_PLANE& plane);
    void NextStartAirfield(const START_PLANE& plane) { Step(plane, 1); }
    void PreviousStartAirfield(const START_PLANE& plane) { Step(plane, -1); }
    void MoveToStartAirfield(int airfield, const START_PLANE& plane, bool restartInPlace);
    // A click on the map: an active airfield of the plane's side other than
    // its own, when the plane may change (a deck needs the change of kind
    // too); false when nothing was requested.
    bool ChooseMapAirfield(int airfield, const START_PLANE& plane);
    // The restart key: in place at the current airfield when allowed.
    void RestartAtAirfield(const START_PLANE& plane);
    void RememberAirfield(int airfield);
    int RequestNextFreeAirfield(int current, const START_PLANE& plane, bool skipRemembered);

    // The server's answer ends the outstanding request.
    void ClearRequest() { requestedAirfield_ = targetAirfield_ = -1; }
    void ForgetRequest() { requestedAirfield_ = -1; }
    void ForgetTarget() { targetAirfield_ = -1; }
    // The plane's own request of a spot at another airfield, with the spot
    // it held (kNoSpotHeld: none).
    void SetTargetAirfield(int airfield, int spot = kNoSpotHeld) {
        targetAirfield_ = airfield;
        requestedSpot_ = spot;
    }
    // The online mission's first spot request, at the plane's home
    // airfield: its spot word says that failing means leaving.
    void MarkFirstRequest(int airfield);
    // The spot word a request keeps when a follow-up request replaces it.
    void SetRequestedSpot(int word) { requestedSpot_ = word; }
    int RequestedAirfield() const { return requestedAirfield_; }
    int RequestedSpot() const { return requestedSpot_; }
    int TargetAirfield() const { return targetAirfield_; }
    bool Tried(int airfield) const;

private:
    struct REMEMBERED {
        int airfield;
        bool tried;
    };
    bool CommonTest(const START_PLANE& plane);
    const START_AIRFIELD* Find(const std::vector<START_AIRFIELD>& list, int number) const;
    void Step(const START_PLANE& plane, int direction);
    void Request(const START_AIRFIELD& airfield, const START_PLANE& plane, bool restartInPlace);

    START_AIRFIELD_HOST& host_;
    int requestedAirfield_ = -1;
    int requestedSpot_ = kNoSpotHeld;
    int targetAirfield_ = -1;
    std::uint32_t tried_[kAirfieldNumbers] = {};
    std::vector<REMEMBERED> remembered_;
};

}  // namespace MISSION_LOOP
