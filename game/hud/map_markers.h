#pragma once

// What moves on the maps: the live objects, the server's contacts (compact
// contact words of game message 57 for the small map, object marks of game
// message 70 for the big map) shown only inside the cover of a radar of the
// player's alliance, and the airfield the arena screen selected, blinking on
// the dialog maps. The arrays are filled from the messages' words
// (FillContacts, FillObjectMarks) or from the places the session decoded
// them into (FillContactPlaces, FillObjectPlaces).

#include <cstdint>
#include <vector>

#include "hud/map_view.h"

namespace MAPI {

// A 6-byte object mark of message 70, decoded: the 32-bit word, the object
// number and the low height byte.
struct OBJECT_MARK {
    std::uint32_t word;
    int number;
    int heightLow;
};

// A contact (message 57) or an object mark (70) as the session decoded it.
struct MARK_PLACE {
    int camp = -1;
    int cross = 0;    // contacts: the word's shape flag
    int number = -1;  // object marks: the object number
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct MAP_MARKER {
    int x = -1, y = -1;
    int size = 5, halfSize = 2;
    int shape = 0;  // 0 square, 1 cross
    int camp = -1;
    float worldX = 0.0f, worldY = 0.0f, worldZ = 0.0f;
    float ground = 0.0f;
    int number = -1;
    int kind = -1;
    int own = 0;

    void SetFromContact(std::uint32_t word, float baseX, float baseY);
    void SetFromObjectMark(const OBJECT_MARK& mark);
    void SetFromContactPlace(const MARK_PLACE& place);
    void SetFromObjectPlace(const MARK_PLACE& place);
    // Stores the screen point; false outside the view (and for the own plane).
    bool Project(const MAP& map);
    void Draw();
};

// The program-wide arrays: contacts (message 57) and object marks (70).
std::vector<MAP_MARKER>& ContactMarkers();
std::vector<MAP_MARKER>& ObjectMarkers();
void ClearMarkerArrays();
// The handlers' entry points; ownIndex marks the entry standing for the
// player's plane (-1: none).
void FillContacts(int count, const std::uint32_t* words, float baseX, float baseY);
void FillObjectMarks(int count, const OBJECT_MARK* marks, int ownIndex);
void FillContactPlaces(int count, const MARK_PLACE* places);
void FillObjectPlaces(int count, const MARK_PLACE* places, int ownIndex);
// The index of the place of the camp and object number nearest to the
// point (-1: none of them).
int NearestMarkOf(int count, const MARK_PLACE* places, int camp, int number, const VECTOR3& point);

// The filters of the object pass.
bool PassesMapCampFilter(int camp);
bool IsCoveredByRadar(float x, float y);
bool PassesHeightFilter(const MAP_MARKER& marker);

class DRAW_OBJECTS_TO_MAP_SCREEN_SMALL : public BASE_MAP_DRAWER {
public:
    DRAW_OBJECTS_TO_MAP_SCREEN_SMALL();
    ~DRAW_OBJECTS_TO_MAP_SCREEN_SMALL() override;
    void Draw(MAP& map) override;
};

class DRAW_OBJECTS_TO_MAP_SCREEN_BIG : public BASE_MAP_DRAWER {
public:
    DRAW_OBJECTS_TO_MAP_SCREEN_BIG();
    ~DRAW_OBJECTS_TO_MAP_SCREEN_BIG() override;
    void Draw(MAP& map) override;
};

class DRAW_FILM_OBJECTS_TO_MAP_SCREEN_SMALL : public BASE_MAP_DRAWER {
public:
    DRAW_FILM_OBJECTS_TO_MAP_SCREEN_SMALL() : BASE_MAP_DRAWER(0) {}
    void Draw(MAP& map) override;
};

class DRAW_FILM_OBJECTS_TO_MAP_SCREEN_BIG : public BASE_MAP_DRAWER {
public:
    DRAW_FILM_OBJECTS_TO_MAP_SCREEN_BIG() : BASE_MAP_DRAWER(0) {}
    void Draw(MAP& map) override;
};

class DRAW_BLINK_AIRFIELD_DLG : public BASE_MAP_DRAWER {
public:
    DRAW_BLINK_AIRFIELD_DLG() : BASE_MAP_DRAWER(0) {}
    void Draw(MAP& map) override;

private:
    int cachedNumber_ = -1;
    int cachedIndex_ = -1;
};

}  // namespace MAPI
