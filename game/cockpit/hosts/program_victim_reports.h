#pragma once

// The object types' reports as the program words them: beside the game
// texts, sides and event log of PROGRAM_OBJECT_TYPE_REPORTS, the player's
// name is his plane's owner name, and when the player is the victim of a
// destruction report the killer's name is kept, the player's hits on the
// killer are shown and the report becomes a score message (text 977 with
// the time of day): queued for the server's score in a network session,
// shown at once offline. ReportSessionLoss words the loss of a session
// plane the server announced.

#include <string>

#include "mission/weapons/mission_object_types.h"

namespace NET {
struct OBJECT_EVENT;
}

namespace PLANES {
class PLANE;
}

namespace COCKPIT {

class PROGRAM_VICTIM_REPORTS : public PROGRAM_OBJECT_TYPE_REPORTS {
public:
    bool PlayerName(std::string& name) override;
    void PlayerVictim(const REPORT_PARTY& killer, const std::string& message) override;
    // The display name of the last killer of the player ("%s%s %s").
    const std::string& KillerName() const { return killerName_; }

private:
    std::string killerName_;
};

// A plane's loss announced with its killer: reasons 4 and 5 are reported as
// destroyed (verb texts 38 and 37), kind 13 as lost after the killer's hits;
// the cause (the killer's object type) words it. Nothing without a cause,
// a victim or a killing plane.
void ReportSessionLoss(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                       const NET::OBJECT_EVENT& event, const PLANES::PLANE* victim,
                       const PLANES::PLANE* killer);

// A plane's destruction record of the server's deletion: reason 5 is
// worded as shot down (verb text 37), reason 6 as destroyed (36); nothing
// for other reasons or without a cause, a victim or a killing plane.
void ReportDestroyedPlane(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                          const NET::OBJECT_EVENT& event, const PLANES::PLANE* victim,
                          const PLANES::PLANE* killer);

}  // namespace COCKPIT
