#include "type_shapes.h"

namespace VEXDATA {

// 22 m span and 60 square metres of wing on a 3.6 m root and 2.4 m tip
// chord, 17 m long; engines 3.8 m out with 1.6 m propellers; the tail 8 m
// behind the centre of gravity; the main wheels under the nacelles 2.2 m
// down, the tail wheel 8.5 m back; the bay 3.2 m long under the wing.
PLANE_SHAPE BomberShape() {
    PLANE_SHAPE s;
    s.type = "BOMBER1";
    s.fuselage = {{7.0f, 0, 0.1f, 0.75f, 0.8f, 2.2f},   {5.5f, 0, 0.15f, 0.9f, 1.0f, 2.4f},
                  {3.0f, 0, 0.15f, 0.95f, 1.05f, 2.4f}, {0.0f, 0, 0.15f, 0.95f, 1.05f, 2.4f},
                  {-3.0f, 0, 0.2f, 0.8f, 0.9f, 2.3f},   {-6.0f, 0, 0.35f, 0.5f, 0.6f, 2.2f},
                  {-8.0f, 0, 0.5f, 0.25f, 0.35f, 2.0f}, {-9.0f, 0, 0.55f, 0.05f, 0.08f, 2.0f}};
    s.nose = {{8.1f, 0, 0.05f, 0.1f, 0.1f},
              {7.8f, 0, 0.08f, 0.45f, 0.45f},
              {7.3f, 0, 0.1f, 0.68f, 0.72f},
              {6.9f, 0, 0.1f, 0.76f, 0.81f}};
    s.canopy = {{5.9f, 0, 0.9f, 0.3f, 0.1f},
                {5.4f, 0, 0.95f, 0.55f, 0.35f},
                {4.6f, 0, 0.95f, 0.6f, 0.42f},
                {3.8f, 0, 0.9f, 0.4f, 0.2f}};
    s.wing = {0.9f, 11.0f, -0.4f, 0.06f, 1.8f, 0.6f, -1.3f, -1.8f, 0.15f, {7.5f, 10.8f}, {1.0f, 7.3f}};
    s.tailplane = {0.3f, 4.0f, 0.55f, 0.0f, -7.2f, -7.9f, -8.4f, -9.0f, 0.12f, {0, 0}, {0, 0}};
    s.fin = {0.7f, 3.4f, -6.8f, -8.0f, -8.5f, -9.1f};
    s.engines = {{-3.8f, 3.0f, -0.2f, 0.65f, 4.6f, 1.6f}};
    s.mainLeg = {-3.8f, 0.6f, -0.7f};
    s.mainDrop = 1.5f;
    s.mainWheel = 0.55f;
    s.legsFoldBack = true;
    s.tailWheel = {0.0f, -8.5f, -1.05f};
    s.tailWheelRadius = 0.22f;
    s.tailLegTop = 0.2f;
    s.turrets = {{"NoseTurret", {0.0f, 7.55f, 0.0f}, 0, 141, 142, 2, 1.0f, 0.5f, 0.9f},
                 {"DorsalTurret", {0.0f, -1.2f, 1.15f}, 144, 145, 146, 2, -1.0f, 0.55f, 1.0f}};
    s.bayFront = 1.6f;
    s.bayBack = -1.6f;
    s.bayHalfWidth = 0.55f;
    s.bayZ = -0.86f;
    s.camouflage[0] = {70, 84, 52};
    s.camouflage[1] = {98, 84, 58};
    s.under = {150, 160, 168};
    s.paintMin = {-11.0f, -9.2f, -1.0f};
    s.paintMax = {11.0f, 8.2f, 3.5f};
    s.wingRoundel = 8.0f, s.wingRoundelY = -0.1f, s.wingRoundelRadius = 0.8f;
    s.bodyRoundel = -4.0f, s.bodyRoundelZ = 0.25f, s.bodyRoundelRadius = 0.55f;
    return s;
}

// 15.5 m span and 37 square metres of wing on a 2.8 m root and 1.9 m tip
// chord, 11.5 m long; one engine with a 1.7 m propeller; the tail 6.2 m
// behind the centre of gravity; main wheels 2.4 m out, the tail wheel
// 6.8 m back; two wing guns and a rear gunner on a ring at the back of the
// long canopy; the torpedo under the fuselage.
PLANE_SHAPE TorpedoBomberShape() {
    PLANE_SHAPE s;
    s.type = "TORPEDO1";
    s.fuselage = {{3.3f, 0, 0.05f, 0.62f, 0.66f, 2.2f}, {2.0f, 0, 0.05f, 0.65f, 0.75f, 2.3f},
                  {0.0f, 0, 0.05f, 0.62f, 0.78f, 2.3f}, {-2.0f, 0, 0.1f, 0.55f, 0.7f, 2.3f},
                  {-4.0f, 0, 0.2f, 0.38f, 0.5f, 2.2f},  {-6.0f, 0, 0.3f, 0.18f, 0.3f, 2.0f},
                  {-7.2f, 0, 0.38f, 0.03f, 0.06f, 2.0f}};
    s.canopy = {{1.6f, 0, 0.8f, 0.2f, 0.1f},
                {1.1f, 0, 0.85f, 0.38f, 0.38f},
                {-0.5f, 0, 0.85f, 0.42f, 0.45f},
                {-1.6f, 0, 0.82f, 0.4f, 0.42f},
                {-2.4f, 0, 0.78f, 0.2f, 0.15f}};
    s.wing = {0.6f, 7.75f, -0.7f, 0.08f, 1.7f, 0.8f, -0.7f, -1.1f, 0.15f, {5.0f, 7.6f}, {0.7f, 4.9f}};
    s.tailplane = {0.25f, 2.6f, 0.35f, 0.0f, -5.6f, -6.1f, -6.5f, -6.9f, 0.12f, {0, 0}, {0, 0}};
    s.fin = {0.5f, 2.3f, -5.3f, -6.3f, -6.7f, -7.2f};
    s.engines = {{0.0f, 3.7f, 0.05f, 0.62f, 1.8f, 1.7f}};
    s.mainLeg = {-2.4f, 0.5f, -0.66f};
    s.mainDrop = 1.24f;
    s.mainWheel = 0.4f;
    s.tailWheel = {0.0f, -6.8f, -0.8f};
    s.tailWheelRadius = 0.17f;
    s.tailLegTop = 0.15f;
    s.turrets = {{"RearGun", {0.0f, -1.6f, 1.05f}, 148, 149, 150, 1, -1.0f, 0.35f, 0.9f}};
    s.muzzles = {{130, {-2.8f, 1.65f, -0.52f}}, {131, {2.8f, 1.65f, -0.52f}}};
    s.torpedoY = 0.3f;
    s.torpedoZ = -0.85f;
    s.camouflage[0] = {78, 92, 104};
    s.camouflage[1] = {60, 72, 84};
    s.under = {190, 196, 200};
    s.paintMin = {-7.75f, -7.3f, -1.0f};
    s.paintMax = {7.75f, 4.3f, 2.4f};
    s.wingRoundel = 5.5f, s.wingRoundelY = 0.0f, s.wingRoundelRadius = 0.55f;
    s.bodyRoundel = -3.0f, s.bodyRoundelZ = 0.2f, s.bodyRoundelRadius = 0.4f;
    return s;
}

// 29 m span and 88 square metres of wing on a 3.9 m root and 2.0 m tip
// chord, 19.5 m long; engines 5 m out with 1.7 m propellers; the tail
// 10 m behind the centre of gravity; main wheels under the nacelles, the
// tail wheel 10 m back; the cargo door on the left behind the wing.
PLANE_SHAPE TransportShape() {
    PLANE_SHAPE s;
    s.type = "TRANSPORT1";
    s.fuselage = {{8.5f, 0, -0.1f, 0.1f, 0.1f, 2.0f},   {8.0f, 0, -0.05f, 0.8f, 0.8f, 2.2f},
                  {7.0f, 0, 0.0f, 1.15f, 1.2f, 2.4f},   {5.0f, 0, 0.0f, 1.2f, 1.3f, 2.6f},
                  {0.0f, 0, 0.0f, 1.2f, 1.3f, 2.6f},    {-4.0f, 0, 0.1f, 1.1f, 1.2f, 2.5f},
                  {-7.5f, 0, 0.45f, 0.65f, 0.8f, 2.3f}, {-10.0f, 0, 0.75f, 0.28f, 0.35f, 2.1f},
                  {-11.0f, 0, 0.8f, 0.05f, 0.08f, 2.0f}};
    s.canopy = {{7.9f, 0, 0.75f, 0.3f, 0.1f},
                {7.4f, 0, 0.85f, 0.8f, 0.4f},
                {6.6f, 0, 0.9f, 0.9f, 0.5f},
                {6.0f, 0, 0.9f, 0.7f, 0.3f}};
    s.wing = {1.1f, 14.5f, -0.9f, 0.09f, 2.4f, 0.5f, -1.0f, -1.5f, 0.16f, {10.0f, 14.3f}, {1.2f, 9.8f}};
    s.tailplane = {0.3f, 4.5f, 0.8f, 0.0f, -9.0f, -9.6f, -10.3f, -10.9f, 0.12f, {0, 0}, {0, 0}};
    s.fin = {0.9f, 4.0f, -8.4f, -9.8f, -10.4f, -11.1f};
    s.engines = {{-5.0f, 3.4f, -0.5f, 0.7f, 4.5f, 1.7f}};
    s.mainLeg = {-5.0f, 0.6f, -1.0f};
    s.mainDrop = 1.3f;
    s.mainWheel = 0.6f;
    s.legsFoldBack = true;
    s.tailWheel = {0.0f, -10.0f, -0.55f};
    s.tailWheelRadius = 0.2f;
    s.tailLegTop = 0.45f;
    s.cargoFront = -3.0f, s.cargoBack = -4.6f, s.cargoBottom = -0.9f, s.cargoTop = 0.8f, s.cargoSide = -1.13f;
    s.camouflage[0] = {92, 96, 60};
    s.camouflage[1] = {80, 84, 54};
    s.under = {160, 164, 160};
    s.paintMin = {-14.5f, -11.2f, -1.4f};
    s.paintMax = {14.5f, 8.6f, 4.1f};
    s.wingRoundel = 10.5f, s.wingRoundelY = 0.0f, s.wingRoundelRadius = 0.9f;
    s.bodyRoundel = -6.0f, s.bodyRoundelZ = 0.3f, s.bodyRoundelRadius = 0.6f;
    return s;
}

std::vector<PLANE_SHAPE> TypeShapes() {
    return {BomberShape(), TorpedoBomberShape(), TransportShape()};
}

std::vector<COCKPIT_LAYOUT> TypeCockpitLayouts() {
    const auto wing = [](const char* type, VECTOR3 eye, const WING_SHAPE& w) {
        COCKPIT_LAYOUT layout;
        layout.type = type, layout.eye = eye;
        layout.wingRoot = w.root, layout.halfSpan = w.halfSpan, layout.wingZ = w.z;
        layout.leading = 0.5f * (w.rootLeading + w.tipLeading), layout.trailing = w.trailing;
        return layout;
    };
    COCKPIT_LAYOUT torpedo = wing("TORPEDO1", {0.0f, 0.8f, 1.05f}, TorpedoBomberShape().wing);
    for (const MUZZLE_SHAPE& m : TorpedoBomberShape().muzzles) torpedo.muzzles.push_back({m.id, m.at});
    return {wing("BOMBER1", {0.0f, 4.8f, 1.15f}, BomberShape().wing), torpedo,
            wing("TRANSPORT1", {0.0f, 6.9f, 1.05f}, TransportShape().wing)};
}

}  // namespace VEXDATA
