#pragma once

// The HQ map's "AIRFIELD_CONDITION_LIST_BOX": the condition of the chosen
// airfield's scene. Line 1 its name; online line 2 its state (text 1562
// with the percentage, or 1563 while not known) and, in a game of type m,
// lines 3 and 4 its production (1564 and 1568, each followed by 1566 when
// the figure reaches 10000, 1565 below, 1567 while not known). Online the
// scene's state and production are asked of the server (69, 71) whenever
// the shown scene changes; offline the production comes from the scene's
// own summary and there is no state line.

#include <cstdint>

#include "dialogs/controls/list_box.h"

namespace HQ {

class AIRFIELD_CONDITION_LIST_BOX : public UI::LIST_BOX {
public:
    static constexpr int kStateRecord = 3;
    static constexpr int kProductionRecord = 41;

    AIRFIELD_CONDITION_LIST_BOX();

    // The scene of the airfield (its number), or Reset without one.
    void SetAirfield(int id);
    void SetScene(int scene);
    void Reset();
    void Rebuild();
    // Records of the server's answers (3 and 41 bytes each).
    void OnSceneStates(int count, const std::uint8_t* records);
    void OnSceneProduction(int count, const std::uint8_t* records);

    int Scene() const { return scene_; }

private:
    int scene_ = -1;
    int statePercent = -1;
    bool stateKnown = false;
    bool productionKnown = false;
    std::int32_t triples[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
};

}  // namespace HQ
