#pragma once

// The scene drawers of the map views: scenes (circles on the small map),
// range rings, airfield highlight areas and airfields drawn into the map
// texture, each scene and airfield shown leaving a hover zone; and the
// icons of the big maps from the map-icon atlas (4 x 4 icons).

#include <deque>
#include <memory>

#include "hud/map_view.h"
#include "hud/map_zones.h"

class TEXTURE_ANIMATION;

namespace MAPI {

class DRAW_SCENES : public BASE_MAP_DRAWER {
public:
    DRAW_SCENES() : BASE_MAP_DRAWER(1) {}
    void DrawScenes(int big, MAP& map);
    // The first zone holding the point becomes the hovered one (with Shift
    // a scene wins over the airfields inside it).
    void HitZone(int x, int y);
    void DrawInfoPanel(MAP& map);
    MAP_ZONE* FindSceneZone(int sceneNumber);
    const std::deque<std::unique_ptr<MAP_ZONE>>& Zones() const { return zones_; }
    MAP_ZONE* Hovered() const { return hovered_; }

private:
    void DrawSceneZones(int big, MAP& map);
    void DrawRanges(MAP& map);
    void DrawAreas(MAP& map);
    void DrawAirfields(int big, MAP& map);
    void DrawSceneInfo(MAP& map, MAP_ZONE& zone, int x, int& y);
    void DrawAirfieldInfo(MAP_ZONE& zone, int x, int& y);

    std::deque<std::unique_ptr<MAP_ZONE>> zones_;
    MAP_ZONE* hovered_ = nullptr;
    int w_ = 0, h_ = 0;
};

class DRAW_SCENES_SMALL : public DRAW_SCENES {
public:
    void Draw(MAP& map) override;
};
class DRAW_SCENES_BIG : public DRAW_SCENES {
public:
    void Draw(MAP& map) override;
};
class DRAW_SCENES_BIG_DLG : public DRAW_SCENES {
public:
    void Draw(MAP& map) override;
};

class DRAW_ICONS_IN_BIG : public BASE_MAP_DRAWER {
public:
    DRAW_ICONS_IN_BIG();
    ~DRAW_ICONS_IN_BIG() override;
    void Draw(MAP& map) override;

private:
    void DrawIcon(int column, int row, float px, float py, int colour, int w, int h);
    std::unique_ptr<TEXTURE_ANIMATION> atlas_;  // loaded at the first draw
    bool atlasTried_ = false;
};

// A dashed ring (dash 5, gap 5) centred on the first point through the second.
void DrawRangeMark(const MAP& map, const VECTOR3& centre, const VECTOR3& edge, int colour, int w, int h);

// A camp's colour under the world's single-colour flag (camp 5's for all).
int SceneColour(int camp);

}  // namespace MAPI
