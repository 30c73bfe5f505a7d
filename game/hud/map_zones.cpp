/*
 * Fills the hover zones with scene data and draws the info panel beside the map. A zone keeps its
 * last state and production together with the time they came; asking for them returns true while
 * they are fresh and otherwise queues one request or, offline, computes the production at once.
 * MAP passes the answers on to SetState and SetProduction, which restart the age and allow the
 * next request. DrawInfoPanel sends the queued requests and then writes the lines for the hovered
 * scene or airfield, with substitute texts for values that are not fresh.
 */
#include "hud/map_zones.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/events/game_clock.h"
#include "base/text_format.h"
#include "files/game_texts.h"
#include "hud/map_coords.h"
#include "hud/map_scenes.h"
#include "screen2d/managers/screen_manager.h"

namespace MAPI {

namespace {

constexpr std::uint32_t kReportAge = 60000;
constexpr std::uint32_t kOfflineAge = 10000;
constexpr std::uint32_t kFlushInterval = 500;

MAP_WORLD& World() {
    return MAP_WORLD::Current();
}

std::uint32_t Now() {
    return GAME::GAME_TIME::RealNow();
}

// A stamp of 0 means no answer yet and is never young. The signed difference keeps the test right
// across a wrap of the clock.
bool Younger(std::uint32_t stamp, std::uint32_t age) {
    return stamp != 0 && static_cast<std::int32_t>(Now() - stamp) < static_cast<std::int32_t>(age);
}

// A playing film counts as offline even inside a session, so production then comes from the world
// and nothing is flushed.
bool Online() {
    return World().SessionExists() && !World().FilmPlays();
}

// Weights in the unit setting, grouped by thousands ("'" metric, "," else).
std::string Weight(std::int32_t kilograms, bool metric) {
    // The 64-bit value leaves room for the factor 2.205 and for negating the lowest 32-bit number.
    long long value = metric ? kilograms : static_cast<long long>(std::llround(kilograms * 2.205));
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in front of a digit when a multiple of three digits is left: 1000 kg
        // becomes 2205, and at index 1 three digits remain, giving 2,205.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += metric ? '\'' : ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

// The result is cut, not rounded: 12500 units give 12 in metric and 7 otherwise.
int Distance(float units, bool metric) {
    return static_cast<int>(units * 0.001f * (metric ? 1.0f : 0.6213712f));
}

// Draws the panel's lines one below the other, each cut from its end until
// it fits left of the screen's right edge.
class PANEL_WRITER {
public:
    PANEL_WRITER(SCREEN_MANAGER& screen, int font, int x, int y)
        : screen_(screen), font_(font), x_(x), y_(y) {}
    // The text is taken by value because it is shortened here. An empty one still uses up a line,
    // so the lines below keep their places.
    void Line(std::string text, int colour) {
        const int limit = screen_.GetScreenInfo().width;
        while (!text.empty() && x_ + screen_.GetTextWidth(font_, text.c_str()) >= limit) text.pop_back();
        screen_.DrawText(font_, colour, x_, y_, text.c_str());
        y_ += screen_.GetFontHeight(font_) + 2;
    }

private:
    SCREEN_MANAGER& screen_;
    int font_, x_, y_;
};

}  // namespace

// The records are held by pointer and must outlive the zone. A small zone with a scene asks for
// its data right away, so that it may be there before the mouse arrives; airfield zones ask for
// nothing.
MAP_ZONE::MAP_ZONE(const MAP_SCENE* sceneRecord, int l, int t, int w, int h, bool small, int cx, int cy,
                   int r, const MAP_AIRFIELD* airfieldRecord)
    : scene(sceneRecord),
      airfield(airfieldRecord),
      left(l),
      top(t),
      width(w),
      height(h),
      centreX(cx),
      centreY(cy),
      radius(r) {
    if (small && scene != nullptr) {
        if (World().SessionExists())
            RequestState();
        RequestProduction();
    }
}

// The new stamp gives the value 60 seconds of life, and clearing the flag lets RequestState ask
// again after that.
void MAP_ZONE::SetState(int value) {
    state = value;
    stateTime = Now();
    stateRequested = false;
}

void MAP_ZONE::SetProduction(const OBJECT_PLACE& place) {
    std::copy(place.weights, place.weights + 3, weights);
    std::copy(place.amounts, place.amounts + 3, amounts);
    std::copy(place.percentages, place.percentages + 3, percentages);
    std::copy(place.levels, place.levels + 3, levels);
    productionTime = Now();
    productionRequested = false;
}

// True means the state can be shown now. Otherwise one request is queued, and later calls just
// return false until SetState clears the flag, so drawing every frame does not flood the queue.
bool MAP_ZONE::RequestState() {
    if (World().FilmPlays() || scene == nullptr)
        return false;
    if (Younger(stateTime, kReportAge))
        return true;
    if (!stateRequested) {
        World().QueueStateRequest(scene->number);
        stateRequested = true;
    }
    return false;
}

// Online the numbers come by message, only under rule type 1, and live 60 seconds. Offline they
// are taken from the world directly and kept for 10 seconds.
bool MAP_ZONE::RequestProduction() {
    if (scene == nullptr)
        return false;
    MAP_WORLD& world = World();
    if (Online()) {
        if (world.Rules().type != 1)
            return false;
        if (Younger(productionTime, kReportAge))
            return true;
        if (!productionRequested) {
            world.QueueProductionRequest(scene->number);
            productionRequested = true;
        }
        return false;
    }
    if (Younger(productionTime, kOfflineAge))
        return true;
    PRODUCTION_SUMMARY summary;
    // A failure leaves the time stamp alone, so the next call tries again.
    if (!scene->hasProduction || !world.FillProductionSummary(scene->number, summary))
        return false;
    for (int i = 0; i < 3; ++i) {
        weights[i] = summary.weights[i];
        amounts[i] = summary.amounts[i];
        // 30 produced of a capacity of 120 gives 25; a capacity of 0 gives 0 instead of a division
        // by zero.
        percentages[i] = summary.capacity[i] > 0 ? 100 * summary.produced[i] / summary.capacity[i] : 0;
        levels[i] = summary.levels[i];
    }
    productionTime = Now();
    return true;
}

void DRAW_SCENES::DrawInfoPanel(MAP& map) {
    MAP_WORLD& world = World();
    MAP_STATE& state = MapState();
    // The flush comes before the hover test, so requests queued by new zones go out even when
    // nothing is hovered. The time is shared by all views: together they flush at most every 500
    // ms, and the first call flushes at once.
    if (!state.panelFlushed || static_cast<std::int32_t>(Now() - state.lastPanelFlush) >=
                                   static_cast<std::int32_t>(kFlushInterval)) {
        state.panelFlushed = true;
        state.lastPanelFlush = Now();
        if (Online())
            world.FlushRequests();
    }
    SCREEN_MANAGER* screen = world.Screen();
    // Both info functions use the screen without a test of their own and rely on this one.
    if (hovered_ == nullptr || screen == nullptr)
        return;
    const int x = map.left + map.width + 2;
    int y = map.top + map.height / 3;
    if (hovered_->scene != nullptr)
        DrawSceneInfo(map, *hovered_, x, y);
    else if (hovered_->airfield != nullptr)
        DrawAirfieldInfo(*hovered_, x, y);
}

// The panel ends early in two cases: without a mission after the three heading lines, and online
// under a rule type other than 1 after the state line, since production is not available there.
void DRAW_SCENES::DrawSceneInfo(MAP& map, MAP_ZONE& zone, int x, int& y) {
    MAP_WORLD& world = World();
    SCREEN_MANAGER& screen = *world.Screen();
    PANEL_WRITER panel(screen, world.PanelFont(), x, y);
    const MAP_SCENE& scene = *zone.scene;
    const int campColour = world.CampColour(scene.camp);
    panel.Line(world.CampTitle(scene.camp), campColour);
    panel.Line(scene.name, campColour);
    panel.Line(MapCoordToText(scene.position), 15);
    if (!world.MissionExists())
        return;
    if (world.SessionExists()) {
        if (zone.RequestState())
            panel.Line(GAME::FillGameText(658, {std::min(zone.state, 100)}).c_str(), 15);
        else
            panel.Line(GAME::GameText(659), 15);
        if (Online() && world.Rules().type != 1)
            return;
    }
    const bool metric = world.Preferences().metric;
    if (scene.supplyRadius > 0.0f) {
        const SCREEN_CLIPPED_CIRCLE circle{
            zone.centreX, zone.centreY,         zone.radius, 15,
            map.left,     map.left + map.width, map.top,     map.top + map.height};
        screen.DrawCircleClipped(circle);
        // Lines join the hovered scene to the scenes of its side within supply reach. Hostility
        // counts instead of equal camps when friendly resources are on.
        const bool friendly = world.Rules().friendlyResources != 0;
        for (const auto& other : Zones()) {
            if (other.get() == &zone || other->scene == nullptr)
                continue;
            const MAP_SCENE& o = *other->scene;
            const bool sameSide =
                o.camp == scene.camp || (friendly && !world.AreSidesHostile(o.camp, scene.camp));
            const float distance =
                std::hypot(o.position.x - scene.position.x, o.position.y - scene.position.y);
            // The reach is measured between the edges of the scenes: with type radii of 2000 and
            // 3000 and a supply radius of 20000, centres up to 25000 apart are joined.
            if (!sameSide || distance > o.typeRadius + scene.typeRadius + scene.supplyRadius)
                continue;
            screen.DrawLineClipped({other->centreX, other->centreY, zone.centreX, zone.centreY, 15, map.left,
                                    map.left + map.width, map.top, map.top + map.height});
        }
    }
    panel.Line(GAME::GameText(680), 14);
    if (zone.radius > 0)
        panel.Line(GAME::FillGameText(686, {Distance(scene.supplyRadius, metric)}).c_str(), 15);
    const bool fresh = zone.RequestProduction();
    // The texts come in pairs, 660, 662 and 664 with a weight and the number after each for a
    // missing value.
    for (int i = 0; i < 3; ++i)
        panel.Line(fresh ? GAME::FillGameText(660 + 2 * i, {Weight(zone.weights[i], metric).c_str()}).c_str()
                         : GAME::GameText(661 + 2 * i),
                   15);
    float perUnit[3] = {0, 0, 0};
    const bool plane = world.PlaneUnitAmounts(perUnit);
    const int amountTexts[3][2] = {{666, 667}, {668, 669}, {678, 679}};
    for (int i = 0; i < 3; ++i) {
        // Stored amounts are shown as whole loads for the chosen plane: 1000 at 300 per unit gives
        // 3. An amount per unit of 0 shows 0 and avoids the division.
        const int units = plane && perUnit[i] > 0.0f
                              ? static_cast<int>(static_cast<float>(zone.amounts[i]) / perUnit[i])
                              : 0;
        panel.Line(fresh && plane ? GAME::FillGameText(amountTexts[i][0], {units}).c_str()
                                  : GAME::GameText(amountTexts[i][1]),
                   15);
    }
    panel.Line(GAME::GameText(681), 14);
    for (int i = 0; i < 3; ++i)
        panel.Line(fresh ? GAME::FillGameText(682 + i, {static_cast<int>(zone.levels[i])}).c_str()
                         : GAME::GameText(661 + 2 * i),
                   15);
    VECTOR3 own{0, 0, 0};
    if (world.PlayerPosition(own)) {
        const float dx = own.x - scene.position.x, dy = own.y - scene.position.y;
        // The angle runs from the scene to the player, clockwise from the top of the map, and
        // adding 180 turns it into the direction from the player to the scene. A player 1 to the
        // left and 2 above gives -26 after the cut, so 154.
        const int bearing = 180 + static_cast<int>(std::atan2(dx, dy) * 180.0f / 3.14159265f);
        panel.Line(GAME::FillGameText(685, {bearing, Distance(std::hypot(dx, dy), metric)}).c_str(), 15);
    }
}

void DRAW_SCENES::DrawAirfieldInfo(MAP_ZONE& zone, int x, int& y) {
    MAP_WORLD& world = World();
    PANEL_WRITER panel(*world.Screen(), world.PanelFont(), x, y);
    const MAP_AIRFIELD& airfield = *zone.airfield;
    panel.Line(world.CampName(airfield.camp), world.CampColour(airfield.camp));
    panel.Line(MapCoordToText(airfield.position), 15);
    panel.Line(GAME::FillText("%i %s", {airfield.number, airfield.name.c_str()}).c_str(), 15);
    if (airfield.kind != 0) {
        // Kinds 1 to 4 use the texts 670 to 673; other non-zero kinds print the line with an empty
        // name.
        const char* kind =
            airfield.kind >= 1 && airfield.kind <= 4 ? GAME::GameText(669 + airfield.kind) : "";
        panel.Line(GAME::FillGameText(674, {kind}).c_str(), 15);
    }
    const std::vector<MAP_SCENE>& scenes = world.Scenes();
    const MAP_SCENE* town = nullptr;
    float nearest = 0.0f;
    // A floating airfield gets no town, so its own coordinates are shown below.
    if (airfield.kind != 4)
        for (const MAP_SCENE& scene : scenes) {
            if (scene.camp != airfield.camp)
                continue;
            const float d =
                std::hypot(scene.position.x - airfield.position.x, scene.position.y - airfield.position.y);
            if (town == nullptr || d < nearest)
                town = &scene, nearest = d;
        }
    // Only the nearest scene of the same camp is tested, and it counts up to twice its radius, so
    // 6000 away for a radius of 3000. A larger scene farther off is not tried instead.
    if (town != nullptr && nearest <= 2.0f * town->typeRadius) {
        panel.Line(
            GAME::FillText("%s %s", {world.CampTitle(town->camp).c_str(), town->typeName.c_str()}).c_str(),
            15);
        panel.Line(GAME::FillGameText(676, {MapCoordToText(town->position)}).c_str(), 15);
    } else {
        panel.Line(GAME::FillGameText(677, {MapCoordToText(airfield.position)}).c_str(), 15);
    }
    // The default count of -1 means there is none to show, while 0 is printed.
    if (airfield.count >= 0)
        panel.Line(GAME::FillGameText(675, {airfield.count}).c_str(), 15);
}

}  // namespace MAPI
