#pragma once

// Airfields: runways with numbered parking spots. Static airfields belong
// to terrain scenes and come from the runway objects of the ground-object
// table; floating airfields are carrier decks placed by position and
// heading. All of them sit in one list, found by id, by position, by camp
// and kind. Spots are handed out at random from the table generator.

#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

namespace TERRAIN_WORLD {

class TRN_SCENE;
struct AIRFIELD_TYPE;

inline constexpr int kLastFloatAirfieldId = 254;

class AIRFIELD {
public:
    virtual ~AIRFIELD() = default;
    AIRFIELD(const AIRFIELD&) = delete;
    AIRFIELD& operator=(const AIRFIELD&) = delete;

    // Sets the camp, and the scene's camp when that differs.
    virtual void ChangeCamp(int newCamp);
    // The facing direction and position of a parking spot.
    virtual void GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const = 0;
    virtual VECTOR3 GetVelocity() const { return {0, 0, 0}; }

    // Also into the film being recorded when it differs from the state the
    // film has.
    void SetState(int newState);
    // Whether the point lies on the runway; a point on any runway of a scene
    // lies inside every airfield of that scene. Unusable airfields hold nothing.
    int Contains(const VECTOR3& p) const;
    // n = 1: a free spot (-1 when every spot is taken); n > 1: the first of n
    // free spots side by side on one side of consecutive rows, or -1.
    int AllocateSpots(int n);
    void FreeSpots(int first, int n);
    // Start and end points and the outline from origin, axes and halves.
    void UpdateGeometry();

    int id = 0;
    int camp = -1;
    int initialCamp = -1;
    int kind = 0;  // 1, 2: land airfields of scene kinds 0 and 1; 4: decks
    int spotCount = 0;
    int flags = 0;
    VECTOR3 origin{0, 0, 0};
    VECTOR3 start{0, 0, 0};
    VECTOR3 end{0, 0, 0};
    VECTOR3 parkingCentre{0, 0, 0};
    int wide = 0;
    VECTOR3 corners[4] = {};
    float width = 0, length = 0;
    float spotSpacing = 0, rowDepth = 0;
    float halfSpacing = 0, halfDepth = 0, halfLength = 0, halfWidth = 0;
    VECTOR3 axis{0, 1, 0};     // along the runway
    VECTOR3 lateral{1, 0, 0};  // across it
    int state = 1;             // 1 usable
    int filmState = 1;         // the state last told to the film
    std::vector<int> spots;    // 0 free, 1 taken
    TRN_SCENE* scene = nullptr;

protected:
    AIRFIELD() = default;
    void SetHalves();
};

class STATIC_AF : public AIRFIELD {
public:
    // The runway object's placement (translation the centre, row 0 across,
    // row 1 along the runway) and its model's extents.
    STATIC_AF(int airfieldId, TRN_SCENE* owner, const AIRFIELD_TYPE* type, const MATRIX4& runway,
              float runwayWidth, float runwayLength);
    void GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const override;
};

struct DECK_DESCRIPTION {
    float length = 0;
    float width = 0;
    VECTOR3 offset{0, 0, 0};  // deck centre in the ship's frame
    int spotCount = 0;
};

class FLOAT_AF : public AIRFIELD {
public:
    // A deck without ship at (x, y) with a heading in 1/256 of the film units.
    FLOAT_AF(int airfieldId, int deckCamp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
             int ship);
    void PlaceAt(float x, float y, int heading);
    void GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const override;
    // The carrying ship's velocity (its owner keeps it), zero without a ship.
    VECTOR3 GetVelocity() const override { return velocity; }

    // The carrying ship's type (its network code), which films name the
    // deck's ship by.
    int shipId = 0;
    // Made by the server's ship places for a ship out of the world; the
    // ship's deck takes it over when the ship comes into the world.
    bool serverPlaced = false;
    VECTOR3 deckOffset{0, 0, 0};
    VECTOR3 velocity{0, 0, 0};
};

// The list of all airfields.
const std::vector<std::unique_ptr<AIRFIELD>>& Airfields();
// Next static id 0, no floating airfields, floating ones allowed.
void ResetAirfieldNumbering();
// Deletes every airfield; floating ones not allowed until the next reset.
void ClearAirfields();
void SortAirfields();
STATIC_AF* CreateStaticAirfield(TRN_SCENE* scene, const AIRFIELD_TYPE* type, const MATRIX4& runway,
                                float width, float length);
// The lowest id from the number of static airfields to 254 no floating
// airfield holds; -1 when all are held.
int FreeFloatAirfieldId();
// The number of static airfields: floating airfield ids start here.
int StaticAirfieldCount();
// A deck with the lowest free id (an offline carrier's, which its ship's
// film records carry); null when none is free or floating airfields are
// not allowed.
FLOAT_AF* CreateFloatAirfield(int camp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                              int ship);
// A deck with the given id (the server's or a ship copy's); null when not
// allowed or the id is held. Filmed on its own while a film records, and
// so is its removal.
FLOAT_AF* CreateFloatAirfieldAt(int id, int camp, float x, float y, int heading, const DECK_DESCRIPTION& deck,
                                int ship);
void DeleteFloatAirfield(FLOAT_AF* airfield);

AIRFIELD* FindAirfieldById(int id);
// The first usable airfield whose area holds the point.
AIRFIELD* FindAirfieldAt(const VECTOR3& p);
AIRFIELD* FindNearestAirfield(const VECTOR3& p, int kindMask, int camp);
int CountAirfields(int camp, int kindMask);

}  // namespace TERRAIN_WORLD
