/*
 * Turns contact words, object marks or already decoded places into two program-wide marker arrays
 * and draws them, with the live objects, on the small and big maps. Packed and decoded input end
 * in the same place functions, and each fill replaces its whole array. At draw time a marker must
 * pass the height, camp and radar tests; then Project stores its screen point, which Draw reads.
 * The small map shows the contact array, the big map the object array.
 */
#include "hud/map_markers.h"

#include <cmath>

#include "base/events/game_clock.h"
#include "hud/map_world.h"
#include "screen2d/managers/screen_manager.h"

namespace MAPI {

namespace {

MAP_WORLD& World() {
    return MAP_WORLD::Current();
}

// A two's-complement field of bits bits starting at shift.
int SignedField(std::uint32_t word, int shift, int bits) {
    // Flipping the sign bit and subtracting its weight extends the sign without a branch. With 10
    // bits, 0x3FF becomes 511 - 512 = -1 and 0x1FF becomes 1023 - 512 = 511.
    const std::uint32_t value = (word >> shift) & ((1u << bits) - 1u);
    const std::uint32_t sign = 1u << (bits - 1);
    return static_cast<int>(value ^ sign) - static_cast<int>(sign);
}

// Pixel of a world point in the view's screen rectangle; true when a mark of
// the half size lies inside.
bool ProjectPoint(const MAP& map, const VECTOR3& point, int half, int& x, int& y) {
    const VECTOR3 view = map.Project(point);
    // Projected coordinates run from -1 to 1 with y up, hence the flip below. At width 200, view.x
    // 0.5 gives px 150.
    const int px = static_cast<int>((view.x + 1.0f) * static_cast<float>(map.width) * 0.5f);
    const int py = static_cast<int>((1.0f - view.y) * static_cast<float>(map.height) * 0.5f);
    x = px + map.left;
    y = py + map.top;
    return px - half >= 0 && px + half < map.width && py - half >= 0 && py + half < map.height;
}

// Last step of both place functions; worldX, worldY and shape must be set before it. The ground
// height is sampled once here for PassesHeightFilter to compare with at each draw. It also clears
// own, so the player's entry can be marked only after the fill.
void FinishMarker(MAP_MARKER& marker) {
    marker.ground = World().GroundHeight(marker.worldX, marker.worldY);
    marker.own = 0;
    marker.halfSize = marker.shape == 1 ? 2 : 1;
}

bool MarkerVisible(const MAP_MARKER& marker, bool campFilter) {
    if (!PassesHeightFilter(marker))
        return false;
    if (campFilter && !PassesMapCampFilter(marker.camp))
        return false;
    return World().PlayerCamp() < 0 || IsCoveredByRadar(marker.worldX, marker.worldY);
}

void DrawMarkers(const MAP& map, std::vector<MAP_MARKER>& markers, bool campFilter) {
    for (MAP_MARKER& marker : markers)
        if (MarkerVisible(marker, campFilter) && marker.Project(map))
            marker.Draw();
}

void DrawObject(const MAP& map, MAP_OBJECT& object) {
    SCREEN_MANAGER* screen = World().Screen();
    int x = 0, y = 0;
    if (screen != nullptr && ProjectPoint(map, object.Position(), 2, x, y))
        object.DrawScreenMark(*screen, x, y);
}

// The X over the player's (or the viewed film) object.
void DrawOwnCross(const MAP& map, MAP_OBJECT* own) {
    SCREEN_MANAGER* screen = World().Screen();
    int x = 0, y = 0;
    // The half size 5 equals the reach of the cross arms, so the X appears whole or not at all.
    if (own == nullptr || screen == nullptr || !ProjectPoint(map, own->Position(), 5, x, y))
        return;
    const int colour = World().CampColour(own->Camp());
    screen->DrawLine(x - 5, y - 5, x + 5, y + 5, colour);
    screen->DrawLine(x - 5, y + 5, x + 5, y - 5, colour);
}

}  // namespace

std::vector<MAP_MARKER>& ContactMarkers() {
    static std::vector<MAP_MARKER> markers;
    return markers;
}

std::vector<MAP_MARKER>& ObjectMarkers() {
    static std::vector<MAP_MARKER> markers;
    return markers;
}

void ClearMarkerArrays() {
    ContactMarkers().clear();
    ObjectMarkers().clear();
}

// From the top the word holds 3 bits of camp, the cross flag, 10 signed bits of x, 10 of y and 8
// bits of height. Offsets count 64 units from the base: an x field of 0x3FE is -2 and lies 128
// units below baseX. Height goes in steps of 16 up to 4080.
void MAP_MARKER::SetFromContact(std::uint32_t word, float baseX, float baseY) {
    MARK_PLACE place;
    place.cross = static_cast<int>((word >> 28) & 1u);
    place.camp = static_cast<int>(word >> 29);
    place.x = baseX + static_cast<float>(SignedField(word, 18, 10) * 64);
    place.y = baseY + static_cast<float>(SignedField(word, 8, 10) * 64);
    place.z = static_cast<float>((word & 0xFFu) * 16u);
    SetFromContactPlace(place);
}

void MAP_MARKER::SetFromContactPlace(const MARK_PLACE& place) {
    number = kind = -1;
    shape = place.cross != 0 ? 1 : 0;
    camp = place.camp;
    worldX = place.x;
    worldY = place.y;
    worldZ = place.z;
    FinishMarker(*this);
}

void MAP_MARKER::SetFromObjectMark(const OBJECT_MARK& mark) {
    MARK_PLACE place;
    place.number = mark.number;
    // Unlike contacts these positions have no base: 14 signed bits in steps of 32, from -262144 to
    // 262112.
    place.x = static_cast<float>(SignedField(mark.word, 18, 14) * 32);
    place.y = static_cast<float>(SignedField(mark.word, 4, 14) * 32);
    // The height has nine bits, the top one being bit 0 of the word. With that bit set and
    // heightLow 0x10 the value is 272, which gives 4352. The 0xFF mask drops a sign extension of
    // the low byte.
    place.z =
        static_cast<float>((((mark.word & 1u) << 8) | (static_cast<unsigned>(mark.heightLow) & 0xFFu)) * 16u);
    place.camp = static_cast<int>((mark.word >> 1) & 7u);
    SetFromObjectPlace(place);
}

void MAP_MARKER::SetFromObjectPlace(const MARK_PLACE& place) {
    kind = -1;
    number = place.number;
    // An object number outside the table is drawn as a square.
    shape = 0;
    int value = -1;
    // Kinds 0 and 1 become crosses, the shape that PassesHeightFilter tests; other kinds stay
    // squares and skip that test.
    if (World().ObjectKind(place.number, value)) {
        kind = value;
        shape = value == 0 || value == 1 ? 1 : 0;
    }
    worldX = place.x;
    worldY = place.y;
    worldZ = place.z;
    camp = place.camp;
    FinishMarker(*this);
}

bool MAP_MARKER::Project(const MAP& map) {
    // The player's own entry is not projected, so DrawMarkers skips it; DrawOwnCross marks the
    // player from the live object.
    if (own != 0)
        return false;
    return ProjectPoint(map, {worldX, worldY, worldZ}, halfSize, x, y);
}

void MAP_MARKER::Draw() {
    MAP_WORLD& world = World();
    SCREEN_MANAGER* screen = world.Screen();
    if (screen == nullptr)
        return;
    const MAP_RULES rules = world.Rules();
    const int player = world.PlayerCamp();
    // With no player camp every marker counts as hostile, so enemiesColored alone chooses between
    // camp colour and 15.
    const bool hostile = player < 0 || world.AreSidesHostile(camp, player);
    int colour = world.CampColour(camp);
    if ((!hostile && rules.friendsColored == 0) || (hostile && rules.enemiesColored == 0))
        colour = 15;
    if (shape == 1) {
        screen->DrawHLine(y, x - halfSize, size, colour);
        screen->DrawVLine(x, y - halfSize, size, colour);
    } else {
        screen->FillRect(x - halfSize, y - halfSize, size, size, colour);
    }
}

namespace {

// The array sized for count entries (none for a bad count or no entries),
// each set by set.
template <typename T, typename SET>
void FillMarkers(std::vector<MAP_MARKER>& markers, int count, const T* entries, SET set) {
    // assign resets all entries, so nothing survives from the previous fill. Marker i comes from
    // entry i, which lets ownIndex address both lists.
    markers.assign(count > 0 && entries != nullptr ? static_cast<std::size_t>(count) : 0, MAP_MARKER());
    for (std::size_t i = 0; i < markers.size(); ++i) set(markers[i], entries[i]);
}

// Has to follow FillMarkers, because FinishMarker clears own. An index of -1 or past the end marks
// nothing.
void MarkOwn(std::vector<MAP_MARKER>& markers, int ownIndex) {
    if (ownIndex >= 0 && static_cast<std::size_t>(ownIndex) < markers.size())
        markers[static_cast<std::size_t>(ownIndex)].own = 1;
}

}  // namespace

void FillContacts(int count, const std::uint32_t* words, float baseX, float baseY) {
    FillMarkers(ContactMarkers(), count, words, [baseX, baseY](MAP_MARKER& marker, std::uint32_t word) {
        marker.SetFromContact(word, baseX, baseY);
    });
}

void FillObjectMarks(int count, const OBJECT_MARK* marks, int ownIndex) {
    FillMarkers(ObjectMarkers(), count, marks,
                [](MAP_MARKER& marker, const OBJECT_MARK& mark) { marker.SetFromObjectMark(mark); });
    MarkOwn(ObjectMarkers(), ownIndex);
}

void FillContactPlaces(int count, const MARK_PLACE* places) {
    FillMarkers(ContactMarkers(), count, places,
                [](MAP_MARKER& marker, const MARK_PLACE& place) { marker.SetFromContactPlace(place); });
}

void FillObjectPlaces(int count, const MARK_PLACE* places, int ownIndex) {
    FillMarkers(ObjectMarkers(), count, places,
                [](MAP_MARKER& marker, const MARK_PLACE& place) { marker.SetFromObjectPlace(place); });
    MarkOwn(ObjectMarkers(), ownIndex);
}

int NearestMarkOf(int count, const MARK_PLACE* places, int camp, int number, const VECTOR3& point) {
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; places != nullptr && i < count; ++i) {
        const MARK_PLACE& place = places[i];
        if (place.camp != camp || place.number != number)
            continue;
        const float dx = place.x - point.x, dy = place.y - point.y, dz = place.z - point.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        // Squared distances keep the order without a root, and the strict comparison leaves the
        // first of equally near places as the result.
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

bool PassesMapCampFilter(int camp) {
    return PassesCampRule(World().Rules().map, camp);
}

bool IsCoveredByRadar(float x, float y) {
    MAP_WORLD& world = World();
    const int player = world.PlayerCamp();
    const std::uint32_t mask = world.AllianceMask(player);
    // Shifting by 13 gives cells of 8192 units, and the mask wraps them into a 32 by 32 table. For
    // x 20000 and y 10000, column 2 and row 1 give cell 34.
    const int row = (static_cast<int>(y) >> 13) & 31, column = (static_cast<int>(x) >> 13) & 31;
    for (const MAP_RADAR& radar : world.RadarsInCell(row * 32 + column)) {
        // The camp is checked before the shift, since shifting by a negative count or by 32 is
        // undefined.
        if (radar.camp < 0 || radar.camp > 31 || (mask & (1u << radar.camp)) == 0 || !radar.active)
            continue;
        const float dx = x - radar.x, dy = y - radar.y;
        if (dx * dx + dy * dy < radar.squaredRange)
            return true;
    }
    return false;
}

bool PassesHeightFilter(const MAP_MARKER& marker) {
    // Squares pass at any height; a cross is compared with the ground height stored when it was
    // filled.
    return marker.shape != 1 || marker.worldZ >= marker.ground + World().Rules().aboveTerrainLevel;
}

DRAW_OBJECTS_TO_MAP_SCREEN_SMALL::DRAW_OBJECTS_TO_MAP_SCREEN_SMALL() : BASE_MAP_DRAWER(0) {
    // Both arrays are emptied here and in the destructor, so creating either object drawer also
    // drops the other's markers.
    ClearMarkerArrays();
}
DRAW_OBJECTS_TO_MAP_SCREEN_SMALL::~DRAW_OBJECTS_TO_MAP_SCREEN_SMALL() {
    ClearMarkerArrays();
}

void DRAW_OBJECTS_TO_MAP_SCREEN_SMALL::Draw(MAP& map) {
    if (IsBigMap())
        return;
    MAP_WORLD& world = World();
    const MAP_RULES rules = world.Rules();
    if (rules.map != 0) {
        std::vector<MAP_OBJECT*> objects;
        world.Objects(false, objects);
        for (MAP_OBJECT* object : objects)
            if (object != nullptr && PassesMapCampFilter(object->Camp()))
                DrawObject(map, *object);
        // Value 3 lifts the camp filter from contacts, while the radar and height tests still
        // apply.
        if (world.Preferences().contacts)
            DrawMarkers(map, ContactMarkers(), rules.map != 3);
    }
    // This stands outside the rule check, so the player's object is drawn even when rules.map is
    // 0.
    if (MAP_OBJECT* own = world.OwnObject(false))
        DrawObject(map, *own);
}

DRAW_OBJECTS_TO_MAP_SCREEN_BIG::DRAW_OBJECTS_TO_MAP_SCREEN_BIG() : BASE_MAP_DRAWER(0) {
    ClearMarkerArrays();
}
DRAW_OBJECTS_TO_MAP_SCREEN_BIG::~DRAW_OBJECTS_TO_MAP_SCREEN_BIG() {
    ClearMarkerArrays();
}

void DRAW_OBJECTS_TO_MAP_SCREEN_BIG::Draw(MAP& map) {
    if (!IsBigMap())
        return;
    MAP_WORLD& world = World();
    if (world.Rules().map != 0 && world.Preferences().contacts)
        DrawMarkers(map, ObjectMarkers(), true);
    DrawOwnCross(map, world.OwnObject(false));
}

void DRAW_FILM_OBJECTS_TO_MAP_SCREEN_SMALL::Draw(MAP& map) {
    if (IsBigMap())
        return;
    std::vector<MAP_OBJECT*> objects;
    World().Objects(true, objects);
    for (MAP_OBJECT* object : objects)
        if (object != nullptr)
            DrawObject(map, *object);
    if (MAP_OBJECT* viewed = World().OwnObject(true))
        DrawObject(map, *viewed);
}

void DRAW_FILM_OBJECTS_TO_MAP_SCREEN_BIG::Draw(MAP& map) {
    if (IsBigMap())
        DrawOwnCross(map, World().OwnObject(true));
}

void DRAW_BLINK_AIRFIELD_DLG::Draw(MAP& map) {
    const MAP_STATE& state = MapState();
    // Shown while Now() / 200 is even: 399 gives 1 and skips, 400 gives 2 and draws.
    if (state.blinkAirfield < 0 || ((GAME::GAME_TIME::Now() / 200u) & 1u) != 0)
        return;
    MAP_WORLD& world = World();
    const std::vector<MAP_AIRFIELD>& airfields = world.Airfields();
    // The list is searched again when the selected number changes or the cached index no longer
    // fits. A number not found leaves -1, so the next visible draw searches again.
    if (state.blinkAirfield != cachedNumber_ || cachedIndex_ < 0 ||
        static_cast<std::size_t>(cachedIndex_) >= airfields.size()) {
        cachedNumber_ = state.blinkAirfield;
        cachedIndex_ = -1;
        for (std::size_t i = 0; i < airfields.size(); ++i)
            if (airfields[i].number == state.blinkAirfield)
                cachedIndex_ = static_cast<int>(i);
    }
    SCREEN_MANAGER* screen = world.Screen();
    if (cachedIndex_ < 0 || screen == nullptr)
        return;
    const MAP_AIRFIELD& airfield = airfields[static_cast<std::size_t>(cachedIndex_)];
    const int colour = state.blinkColour;
    const std::vector<MAP_SCENE>& scenes = world.Scenes();
    if (airfield.scene >= 0 && static_cast<std::size_t>(airfield.scene) < scenes.size() &&
        scenes[static_cast<std::size_t>(airfield.scene)].typeRadius > 0.0f) {
        const MAP_SCENE& scene = scenes[static_cast<std::size_t>(airfield.scene)];
        int cx = 0, cy = 0, ex = 0, ey = 0;
        map.WorldToScreen(scene.position, cx, cy);
        map.WorldToScreen({scene.position.x + scene.typeRadius, scene.position.y, 0.0f}, ex, ey);
        int d = static_cast<int>(std::hypot(static_cast<double>(ex - cx), static_cast<double>(ey - cy)));
        if (d % 2 == 0)
            ++d;
        if (cx - d >= map.left && cx + d < map.left + map.width && cy - d >= map.top &&
            cy + d < map.top + map.height)
            screen->DrawCircle(cx, cy, d, colour);
    }
    int px[4], py[4];
    // One corner with a zero result drops the whole outline, though the circle above may already
    // have been drawn.
    bool inside = true;
    for (int i = 0; i < 4; ++i)
        inside = map.WorldToScreen(airfield.corners[i], px[i], py[i]) != 0.0f && inside;
    if (!inside)
        return;
    for (int i = 0; i < 4; ++i) screen->DrawLine(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], colour);
}

}  // namespace MAPI
