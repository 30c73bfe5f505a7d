#pragma once

// PLAYER_PLANE: the plane the local human flies. Built as a human's plane
// with the bigger map mark (31, half-size 15); it keeps one hit record per
// target the player hit online (time, total, the target's owner and number,
// hits and camp) and reports them as flight messages of the game's string
// table (982 for one hit, 979 for more); its map mark is a cross, a heading
// line and, with the arena's enemy pointer, a pointer to the nearest hostile
// plane. One is the program's player's plane at a time (Current()).

#include <optional>
#include <string>
#include <vector>

#include "planes/core/plane.h"

namespace PLANES {

struct PLAYER_HIT_RECORD {
    std::uint32_t time = 0;
    int total = 0;
    int ownerClient = -1;
    int objectNumber = -1;
    int ownerValue = 0;
    int unused = -1;
    int count = 0;
    int camp = 0;
    std::string ownerName;
    std::string ownerField;
};

// A camp's title: its second name of the camp-name file (entry 32 + camp).
std::string CampTitle(int camp);

// The player's name of a target: "%s%s %s" with its camp's name, its
// owner text and its owner name.
std::string PlayerHitName(int camp, const std::string& ownerField, const std::string& ownerName);

// A flight message: the string-table text and its values (camp name entry
// camp + 32, owner field, owner name, count, total).
struct PLAYER_HIT_REPORT {
    int text = 0;
    int camp = 0;
    std::string ownerField;
    std::string ownerName;
    int count = 0;
    int total = 0;
};

struct SCREEN_MARK_LINE {
    int x0, y0, x1, y1;
    int colour;
};

class PLAYER_PLANE : public PLANE {
public:
    static constexpr int kMarkSize = 31;
    static constexpr int kMarkHalfSize = 15;
    static constexpr int kOneHitText = 982;
    static constexpr int kHitsText = 979;
    static constexpr int kHitByOnceText = 981;
    static constexpr int kHitByText = 975;

    PLAYER_PLANE(PLANE_TYPE_TABLE& types, int typeId, int country);
    ~PLAYER_PLANE() override;

    // The cross in the camp colour and the heading line (colour 15) from the
    // model's forward axis times the half-size, each component within 15;
    // a pointer of the hostile camp's colour toward the given hostile
    // position when there is one.
    std::vector<SCREEN_MARK_LINE> ScreenMarkLines(int x, int y, int campColour,
                                                  const VECTOR3* hostile = nullptr,
                                                  int hostileColour = 0) const;

    // Online only: one record per target (owner client and network number).
    void AddHit(const GAME_OBJECT& target, float value);
    // The report of the target's record, which then goes; none without one.
    std::optional<PLAYER_HIT_REPORT> ReportHitsOn(const GAME_OBJECT& target);
    // Every record's report in list order; the list empties.
    std::vector<PLAYER_HIT_REPORT> ReportAllHits();
    // ReportAllHits, then the record of who last hit the player's plane
    // (text 981 for one hit, 975 for more), which is cleared.
    void ReportFlightHits();
    const std::vector<PLAYER_HIT_RECORD>& HitRecords() const { return hitRecords_; }

    // The program's player's plane, or null.
    static PLAYER_PLANE* Current();
    static void SetCurrent(PLAYER_PLANE* plane);

private:
    static PLAYER_HIT_REPORT Report(const PLAYER_HIT_RECORD& record);

    std::vector<PLAYER_HIT_RECORD> hitRecords_;
};

}  // namespace PLANES
