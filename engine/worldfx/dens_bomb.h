#pragma once

// The scatter bomb ("C_DENS_BOMB") turns an object into an explosion: it
// hides the object, puts the explosion model in its place and throws the
// model's mesh and dummy children as pieces ("C_DENS_BOMB_PIECE"): gravity,
// spin, bounces on objects and terrain, smoke that stops when a piece slows
// down, an optional burst into sub-pieces at the first impact, and removal
// some seconds after landing. The bomb counts its live pieces through the
// events below and ends when none is left and its wait is over.

#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "core/runtime/events.h"

struct DENS_BOMB_CONTROLLER_BORN_DIED_EVENT {
    int bombId = 0;
    int born = 0;  // 1 born, 0 died
};
struct DENS_BOMB_CONTROLLER_MUSTDIE_EVENT {
    int bombId = 0;
};
struct DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT {
    int bombId = 0;
    float mass = 0;
    VECTOR3 position{0, 0, 0};
};

class DENS_BOMB_CONTROLLER : public OBJECTCONTROLLERQ<DENS_BOMB_CONTROLLER>,
                             public subscriber2<DENS_BOMB_CONTROLLER_BORN_DIED_EVENT>,
                             public subscriber2<DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT> {
public:
    static constexpr const char kClassName[] = "DENS_BOMB_CONTROLLER";
    static constexpr const char kTypeName[] = "C_DENS_BOMB";
    // The settings every maker of the program uses.
    static constexpr float kStandardGravityFactor = -1.0f;
    static constexpr float kStandardSpread = -1.0f;
    static constexpr double kStandardEndWait = 10.0;

    class PIECE_CONTROLLER;

    DENS_BOMB_CONTROLLER(const CORE::STRING& modelFile, const VECTOR3& position, const VECTOR3& velocity,
                         float power, float gravityFactor = kStandardGravityFactor,
                         float spread = kStandardSpread, double endWait = kStandardEndWait);

    // Takes a new bomb number; a second bomb on the object removes itself.
    // A model that does not load leaves the bomb without a body: it ends at
    // its first step.
    void Attach(OBJECT& owner) override;
    int Process(OBJECT& owner) override;
    // Tells the pieces that they may die.
    void OnDetach(OBJECT& owner) override;

    void OnEvent(DENS_BOMB_CONTROLLER_BORN_DIED_EVENT* event) override;
    void OnEvent(DENS_BOMB_CONTROLLER_ACCUMPOS_EVENT* event) override;

    int bombId = 0;
    CORE::STRING modelFile;
    VECTOR3 position{0, 0, 0};
    VECTOR3 velocity{0, 0, 0};
    float power = 0;
    float gravityFactor = kStandardGravityFactor;
    float spread = kStandardSpread;
    double endWait = kStandardEndWait;
    int active = 0;
    int startFrames = 0;
    int livePieces = 0;
    double startTime = 0;
    float massSums[4] = {0, 0, 0, 0};

private:
    void ThrowPieces(OBJECT& model);
};

class DENS_BOMB_CONTROLLER::PIECE_CONTROLLER
    : public OBJECTCONTROLLERQ<DENS_BOMB_CONTROLLER::PIECE_CONTROLLER>,
      public subscriber2<DENS_BOMB_CONTROLLER_MUSTDIE_EVENT> {
public:
    static constexpr const char kClassName[] = "DENS_BOMB_CONTROLLER::PIECE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_DENS_BOMB_PIECE";

    // Negative gravity factor and spread select 15 and 0.8.
    PIECE_CONTROLLER(int bombId, const VECTOR3& centre, const VECTOR3& baseVelocity, float power,
                     float gravityFactor, float spread);

    // Reads the piece's parameters and throws it away from the centre.
    void Attach(OBJECT& piece) override;
    int Process(OBJECT& piece) override;
    void OnDetach(OBJECT& piece) override;
    void OnEvent(DENS_BOMB_CONTROLLER_MUSTDIE_EVENT* event) override;

    int bombId = 0;
    VECTOR3 centre{0, 0, 0};
    VECTOR3 baseVelocity{0, 0, 0};
    float power = 0;
    float spread = 0.8f;
    float gravityFactor = 15.0f;
    float spinSpeed = 0;
    float bounce = 0;
    float mass = 0;
    float spreadBase[3] = {0, 0, 0};
    double restTime = 12.0;
    CORE::ARRAY<CORE::STRING> ownNames;
    double attachTime = 0;
    int mustDie = 0;
    int landed = 0;
    double lastTime = 0;
    VECTOR3 pieceVelocity{0, 0, 0};
    VECTOR3 angularVelocity{0, 0, 0};

private:
    void Move(OBJECT& piece, double dt, bool& ending);
    void Turn(OBJECT& piece, float dt);
    void Burst(OBJECT& piece);
    static void HideAllButParticles(OBJECT& object);
};

// The controller type "C_SUICIDE": registered, never made by the program.
class SUICIDE_CONTROLLER : public OBJECTCONTROLLERQ<SUICIDE_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "SUICIDE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_SUICIDE";
    int Process(OBJECT&) override { return 0; }
};
