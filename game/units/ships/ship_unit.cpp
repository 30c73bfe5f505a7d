/*
 * Runs one ship by tying its motion, damage model, guns, deck, radar, smokes and cargo together.
 * Update hands the current pose to the damage model, steps it, takes back the vertical, pitch and
 * roll rates, then calls Step, which moves the hull and passes the new pose to whatever travels
 * with it. Damage flows the other way: Hit feeds the model, whose callbacks return through
 * MY_SHIP_DAMAGE to OnBoxState and StartSinking. A network copy has no model, so its hits are
 * queued for the owner. The clock and the effects are process-wide hooks that may be null, and a
 * ship still moves and takes damage without effects.
 */
#include "units/ships/ship_unit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ai/framework/ascii_commands.h"
#include "ai/framework/hostility.h"
#include "base/events/game_clock.h"
#include "defs/cost_table.h"
#include "net/client/game_client.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_effects.h"
#include "units/ships/ship_radar.h"
#include "units/ships/ship_types.h"
#include "units/unit_life.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/world_rules.h"

namespace AI {

namespace SHIP_UNIT_LOCAL {

// GetAIQuality reads this on each call, so a change reaches ships that already exist.
int shipAIQ = 1;
int shipUseRes = 0;
STATICASCII_VAR<int> shipAIQCommand("ShipAIQ", &shipAIQ);
STATICASCII_VAR<int> shipUseResCommand("ShipUseRes", &shipUseRes);

// A function-local static exists from the first call on, whatever order the program's other
// statics are built in.
SHIP_CLOCK& Clock() {
    static SHIP_CLOCK clock = nullptr;
    return clock;
}

SHIP_EFFECTS*& Effects() {
    static SHIP_EFFECTS* effects = nullptr;
    return effects;
}

// The deck's ship as films name it: the ship's type by its network code.
int DeckShipType(const SHIPINFO& type) {
    // Only the low byte counts: a code of 0x1234 gives 0x34, which is 52.
    return type.record.NetTypeCode() & 0xFF;
}

// Shared by all ships: the first sinking shown takes 666, the next 667.
int& DemiseCounter() {
    static int counter = 666;
    return counter;
}

// Compared strictly, so a projectile with exactly 100 left does not reach the damage model.
constexpr float kMinProjectileDamage = 100.0f;
// The value a ship's hit test is given with its hole (its radius).
constexpr float kHitMarkValue = 5.0f;

}  // namespace SHIP_UNIT_LOCAL

using namespace SHIP_UNIT_LOCAL;

int ShipAIQSetting() {
    return shipAIQ;
}
void SetShipAIQSetting(int value) {
    shipAIQ = value;
}

void SetShipClock(SHIP_CLOCK clock) {
    Clock() = clock;
}
// A damage model gets its start time and its steps from this clock, so swapping the clock while
// ships live would mix two time bases in one model.
std::uint32_t ShipNow() {
    return Clock() != nullptr ? Clock()() : GAME::GAME_TIME::Now();
}

// Ships keep smoke and wake handles given out by the installed object and later return them to
// whatever is installed then, so it should not be swapped while ships hold handles.
void InstallShipEffects(SHIP_EFFECTS* effects) {
    Effects() = effects;
}
SHIP_EFFECTS* ShipEffects() {
    return Effects();
}

MY_SHIP_DAMAGE::MY_SHIP_DAMAGE(const SHIP_BOX_PARAMS& params, const SHIP_SECTIONS_DESC& desc, SHIP& ship)
    : SHIP_DAMAGE_RODO(params, desc, ShipNow()), ship_(ship) {}

void MY_SHIP_DAMAGE::OnBoxState(int state, int box, int start, const VECTOR3& point) {
    ship_.OnBoxState(state, box, start, point);
}

void MY_SHIP_DAMAGE::OnSunk() {
    ship_.StartSinking();
}

// The ship keeps a reference to its type, which must outlive it. The pose is set before the
// obstacle, deck, radar and wake are made, since each of them starts from it.
SHIP::SHIP(SHIPINFO& type, const VECTOR3& position, const VECTOR3& direction, bool replica)
    : type_(type),
      hull_(SHIP_HULL_LIMITS::From(type.hull)),
      replica_(replica),
      obstacle_(type.sections.TopHalfWidth(), type.sections.Length() * 0.5f) {
    name = type.name;
    // A country outside 0 to 4 becomes 0 here, before the deck and the radar are given the side.
    side = type.record.Country();
    if (side < 0 || side >= kCountries)
        side = 0;
    // The match is case-sensitive. In this code the flag only picks the smoke of a burning box.
    submarine_ = name.find("uboat") != std::string::npos;
    const SHIP_SECTIONS_DESC& d = type.sections;
    radius_ = d.Length() * 0.5f;
    // Middle of the hull measured from the waterline: with height 20 and draught 6 the hull
    // reaches from -6 to 14, so its centre lies at 4.
    centreHeight_ = (d.Height() - 2.0f * d.Draught()) * 0.5f;
    motion_.PlaceAt(position, direction);
    obstacle_.Place(motion_.position, motion_.forward);
    if (!replica)
        damage_ = std::make_unique<MY_SHIP_DAMAGE>(type.box, type.sections, *this);
    // Copies get guns and gunners too; only the damage model, the deck and the radar are held back
    // from them.
    MakeGuns();
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    float headingOffset = 0.0f;
    if (!replica &&
        SHIP_DECK::Describe(type.hull.AirfieldBlock(), type.hull.AirfieldBytes(), deck, headingOffset))
        deck_ = std::make_unique<SHIP_DECK>(deck, headingOffset, side, DeckShipType(type), motion_);
    // Online the radar waits for the ship's network number (TakeNetRadar).
    if (!replica && type.HasRadar() && NET::VNET::Instance() == nullptr)
        radar_ = std::make_unique<SHIP_RADAR>(RadarRange(), side, motion_.position);
    if (SHIP_EFFECTS* effects = ShipEffects(); effects != nullptr && type.wake != nullptr)
        wake_ = effects->MakeWake(type.wake, type.wakeBytes, motion_.position, motion_.forward);
}

float SHIP::RadarRange() const {
    return static_cast<float>(type_.record.RadarFactor()) * TERRAIN_WORLD::WorldRules().radarRangeMultiplier;
}

// Repeated calls change nothing once a radar exists, and a negative number means the ship has none
// yet.
void SHIP::TakeNetRadar(int number) {
    if (!type_.HasRadar() || radar_ != nullptr || number < 0)
        return;
    radar_ = std::make_unique<SHIP_RADAR>(RadarRange(), side, motion_.position, number);
    // The ship may have died before its number came, when OnBoxState had no radar to switch off.
    if (dead)
        radar_->SwitchOff();
}

void SHIP::MakeCopyDeck(int airfieldId) {
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    float headingOffset = 0.0f;
    if (!replica_ || deck_ != nullptr || airfieldId < 0 ||
        !SHIP_DECK::Describe(type_.hull.AirfieldBlock(), type_.hull.AirfieldBytes(), deck, headingOffset))
        return;
    deck_ = std::make_unique<SHIP_DECK>(deck, headingOffset, side, DeckShipType(type_), motion_, airfieldId);
    // A deck without an airfield is dropped, so Deck() stays null and a later call can try again.
    if (deck_->Airfield() == nullptr)
        deck_.reset();
}

SHIP::~SHIP() {
    deck_.reset();
    radar_.reset();
    UnregisterTarget();
    SendEvent0();
    // Gunners hold references to the guns, so they go first.
    gunners_.clear();
    guns_.clear();
    if (SHIP_EFFECTS* effects = ShipEffects()) {
        for (int i = 0; i < kSmokes; ++i)
            if (smokeHandle_[i] >= 0)
                effects->ReleaseSmoke(smokeHandle_[i]);
        // The same key that OnBoxState started the sound with: box 2 gives 519.
        for (int b = 0; b < 4; ++b)
            if (fireSound[b])
                effects->StopSound(b * 256 + 7);
        if (wake_ >= 0) {
            effects->FadeWake(wake_);
            effects->ReleaseWake(wake_);
        }
    }
}

// Each gun is pushed together with its gunner, so index i in one list matches index i in the
// other. The guns sit behind pointers, so a gunner's reference stays good when the vector grows.
void SHIP::MakeGuns() {
    for (const SHIP_GUN_GROUP& group : type_.hull.GunGroups())
        for (int m = 0; m < group.MountCount(); ++m) {
            guns_.push_back(std::make_unique<SHIPGUN>(*this, group, group.Mount(m)));
            gunners_.push_back(std::make_unique<SHIPGUNNER>(*guns_.back(), this));
        }
    for (const SHIP_GUN_GROUP& group : type_.hull.CannonGroups())
        for (int m = 0; m < group.MountCount(); ++m) {
            guns_.push_back(std::make_unique<SHIPCANNON>(*this, group, group.Mount(m)));
            gunners_.push_back(std::make_unique<SHIPCANNONER>(*guns_.back(), this));
        }
}

bool SHIP::Update(float dt) {
    if (damage_ != nullptr) {
        // The model must see this step's pose before it computes, since it does not read the
        // motion itself.
        damage_->height = motion_.position.z;
        damage_->up = motion_.up, damage_->forward = motion_.forward, damage_->right = motion_.right;
        const std::uint32_t now = ShipNow();
        // The cheap step runs on each update, and its true result asks for the full one.
        if (damage_->CheapStep(now))
            damage_->FullStep(now);
        damage_->SinkIfDue(now);
        // Flooding moves the hull only through these copied rates, so they must be set before Step
        // uses them.
        motion_.verticalSpeed = damage_->verticalSpeed;
        motion_.verticalAcceleration = damage_->verticalAcceleration;
        motion_.pitchRate = damage_->pitchRate, motion_.pitchAcceleration = damage_->pitchAcceleration;
        motion_.rollRate = damage_->rollRate, motion_.rollAcceleration = damage_->rollAcceleration;
    }
    Step(dt);
    // With a radius of 50 the ship is kept while it is above -60; at -60 this returns false.
    return motion_.position.z > -(radius_ + 10.0f);
}

void SHIP::Step(float dt) {
    motion_.Step(hull_, type_.speedFactor, dt);
    if (deck_ != nullptr)
        deck_->Follow(motion_, damage_ != nullptr && damage_->burning);
    if (radar_ != nullptr)
        radar_->Follow(motion_.position);
    // Also catches a ship whose public dead flag was set from outside, such as a copy's, without
    // passing through OnBoxState.
    if (dead)
        UnregisterTarget();
    else if (IsRegistered())
        Move(motion_.position);
    obstacle_.Place(motion_.position, motion_.forward);
    SHIP_EFFECTS* effects = ShipEffects();
    if (effects == nullptr)
        return;
    // Metres per second to km/h, so the limit of 3 below is about 0.83 m/s; a negative speed lies
    // under it too.
    const float kmh = motion_.speed * 3.6f;
    if (wake_ >= 0) {
        effects->PlaceWake(wake_, motion_.position, motion_.forward);
        if (dead || kmh < 3.0f)
            effects->FadeWake(wake_);
        else
            effects->RestartWake(wake_);
    }
}

// Moves the deck, target entry and footprint at once; the radar and the wake catch up in the next
// Step.
void SHIP::PlaceAt(const VECTOR3& position, const VECTOR3& direction) {
    motion_.PlaceAt(position, direction);
    if (deck_ != nullptr)
        deck_->Follow(motion_, damage_ != nullptr && damage_->burning);
    if (IsRegistered())
        Move(motion_.position);
    obstacle_.Place(motion_.position, motion_.forward);
}

void SHIP::MoveToFreePlace() {
    const VECTOR3 free = obstacle_.FreePlace();
    PlaceAt(VECTOR3{free.x, free.y, motion_.position.z}, motion_.forward);
}

void SHIP::RotateBy(float dPitch, float dHeading, float dRoll) {
    motion_.RotateBy(dPitch, dHeading, dRoll);
    obstacle_.Place(motion_.position, motion_.forward);
}

// Adds to the caller's values, so several ships can be totalled; start them at zero.
void SHIP::SumCargo(std::int32_t values[3]) const {
    for (int i = 0; i < 3; ++i) values[i] += cargo_[i];
}

// Adds the room left: capacity 100 with 30 loaded adds 70.
void SHIP::SumFreeCargo(std::int32_t values[3]) const {
    for (int i = 0; i < 3; ++i) values[i] += type_.record.Capacity(i) - cargo_[i];
}

void SHIP::TransferCargo(std::int32_t values[3]) {
    const std::int32_t capacity[3] = {type_.record.Capacity(0), type_.record.Capacity(1),
                                      type_.record.Capacity(2)};
    // The AI:: is needed, as the member of the same name hides the free function.
    AI::TransferCargo(cargo_, capacity, values);
}

bool SHIP::Hit(const VECTOR3& localPoint, float power, int kind, bool projectile, int hitter) {
    // Power 130 against armour 40 leaves 90: a projectile then stops at the limit of 100 yet still
    // returns true, while any other hit goes on to the model.
    const float p = power - type_.record.Armour();
    // Written as a negated test so that a NaN is refused as well.
    if (!(p >= 1.0f))
        return false;
    if (replica_) {
        SendNetHit(localPoint, p, kind, hitter);
        return true;
    }
    if (damage_ != nullptr && (!projectile || p > kMinProjectileDamage)) {
        float area = 0.0f;
        const int made = damage_->Hit(localPoint, p, kind == 1 ? 1 : 0, &area, ShipNow());
        if (projectile && kind == 1 && made != 0 && area > 0.0f)
            PlaceHitMark(localPoint, area);
    }
    return true;
}

void SHIP::PlaceHitMark(const VECTOR3& localPoint, float area) {
    auto* object = dynamic_cast<GAME_OBJECT*>(unit);
    if (object == nullptr)
        return;
    // The hit test gets its point in ship space but its direction in world space, with its length
    // left as it is.
    const VECTOR3 at = PointToWorld(localPoint);
    const VECTOR3 centre = GetPosition();
    object->HitTest(localPoint, VECTOR3{centre.x - at.x, centre.y - at.y, centre.z - at.z}, kHitMarkValue,
                    area);
}

void SHIP::SendNetHit(const VECTOR3& localPoint, float power, int kind, int hitter) const {
    const auto* object = dynamic_cast<const GAME_OBJECT*>(unit);
    NET::VNET* client = NET::VNET::Instance();
    if (hitter < 0 || object == nullptr || object->Number() < 0 || client == nullptr || client->StopSending())
        return;
    const float offset[3] = {localPoint.x, localPoint.y, localPoint.z};
    // The power already has the armour taken off and loses its fraction: 250.9 is sent as 250.
    client->Batches().QueueShipHit(hitter, object->Number(), kind,
                                   static_cast<float>(static_cast<int>(power)), offset);
}

// No armour is subtracted here, because the sending side has done it.
void SHIP::ApplyNetHit(int kind, float power, const VECTOR3& localPoint) {
    if (damage_ == nullptr || !(power > kMinProjectileDamage))
        return;
    float area = 0.0f;
    const int made = damage_->Hit(localPoint, power, kind == 1 ? 1 : 0, &area, ShipNow());
    if (kind == 1 && made != 0 && area > 0.0f)
        PlaceHitMark(localPoint, area);
}

// The old smoke is released first, or its handle would be lost. The effect number is kept even
// when no effects are installed and the handle stays -1.
void SHIP::SetSmoke(int entry, int effect, const VECTOR3& localPoint) {
    DropSmoke(entry);
    smokeEffect[entry] = effect;
    if (SHIP_EFFECTS* effects = ShipEffects())
        smokeHandle_[entry] = effects->AddSmoke(effect, PointToWorld(localPoint));
}

void SHIP::DropSmoke(int entry) {
    if (smokeHandle_[entry] >= 0)
        if (SHIP_EFFECTS* effects = ShipEffects())
            effects->ReleaseSmoke(smokeHandle_[entry]);
    smokeHandle_[entry] = -1;
    smokeEffect[entry] = 0;
}

void SHIP::OnBoxState(int state, int box, int start, const VECTOR3& localPoint) {
    // Keeps box + 4 inside the eight smoke entries and box inside the four fire sounds.
    if (box < 0 || box >= kBoxes)
        return;
    // Runs once, on the first box change after the model has set sunk, because dead then blocks
    // it.
    if (damage_ != nullptr && !dead && damage_->sunk) {
        SendEvent1();
        dead = true;
        if (radar_ != nullptr)
            radar_->SwitchOff();
        UnregisterTarget();
        // The computer host tells the server of the doomed ship at once.
        const NET::VNET* client = NET::VNET::Instance();
        if (auto* member = dynamic_cast<GAME_UNIT*>(unit);
            member != nullptr && client != nullptr && client->AiHost() && !client->StopSending())
            member->SendLossNow(GAME_UNIT::kReasonDestroyed);
    }
    SHIP_EFFECTS* effects = ShipEffects();
    // The unit's smoke entry of the box goes to the session's copies.
    auto* object = dynamic_cast<GAME_OBJECT*>(unit);
    if (start != 0 && state != 0) {
        const int effect = state == 1 ? 13 : state == 2 ? 12 : (submarine_ ? 24 : 14);
        SetSmoke(box, effect, localPoint);
        if (object != nullptr)
            object->SetSmokePoint(box, localPoint, state, GAME::GAME_TIME::GetFrameTime());
        if (state > 2) {
            if (!fireSound[box]) {
                fireSound[box] = true;
                if (effects != nullptr)
                    effects->StartSound(box * 256 + 7, 7, 144, PointToWorld(localPoint));
            }
            // Returning here keeps the fire sound going; states 1 and 2 fall through and stop it
            // below.
            return;
        }
    } else if (smokeEffect[box] != 0) {
        if (object != nullptr)
            object->ClearSmokePoint(box, GAME::GAME_TIME::GetFrameTime());
        // The ended smoke of box 1 moves to entry 5, replacing an older dying one. It is stopped
        // but not released, so it can fade out until that entry is reused or the ship is
        // destroyed.
        DropSmoke(box + 4);
        smokeEffect[box + 4] = smokeEffect[box], smokeHandle_[box + 4] = smokeHandle_[box];
        if (effects != nullptr && smokeHandle_[box + 4] >= 0)
            effects->StopSmoke(smokeHandle_[box + 4]);
        // Cleared without a release, since entry box + 4 now holds the handle; DropSmoke here
        // would release it while it is still in use.
        smokeEffect[box] = 0, smokeHandle_[box] = -1;
    }
    if (fireSound[box]) {
        fireSound[box] = false;
        if (effects != nullptr)
            effects->StopSound(box * 256 + 7);
    }
}

void SHIP::StartSinking() {
    if (sinking)
        return;
    sinking = true;
    if (SHIP_EFFECTS* effects = ShipEffects()) {
        effects->StartSinking(SHIP_EFFECTS::kWakeController, SHIP_EFFECTS::kDemiseController,
                              SHIP_EFFECTS::kModelDemiseController, DemiseCounter()++, motion_.position,
                              sceneObject);
        effects->StartSound(kSinkSound, kSinkSound, 144, motion_.position);
    }
}

std::string SHIP::StatusText(int taskKind, int groupTaskKind) const {
    char text[256];
    const std::int32_t* c = cargo_;
    // Engine and rudder print as percent, speed in km/h and turn rate in degrees: an engine of 0.5
    // shows as +050.0. A very long name cuts off the end of the line instead of overrunning the
    // buffer.
    std::snprintf(text, sizeof text,
                  "   \"%s\" C=%1i EP=%+06.1f CTRL=%+06.1f VEL=%+07.2f OMG=%+07.2f TSK=%1d(%1d) CARGO=(%d:%d "
                  "%d:%d %d:%d)",
                  name.c_str(), side, static_cast<double>(motion_.engine * 100.0f),
                  static_cast<double>(motion_.rudder * 100.0f), static_cast<double>(motion_.speed * 3.6f),
                  static_cast<double>(motion_.turnRate * 57.29577951308232f), taskKind, groupTaskKind, c[0],
                  type_.record.Capacity(0), c[1], type_.record.Capacity(1), c[2], type_.record.Capacity(2));
    return text;
}

void SHIP::RegisterTarget() {
    if (!IsRegistered() && !dead)
        Register(motion_.position);
}

// Harmless to repeat, which the death, each later Step and the destructor rely on.
void SHIP::UnregisterTarget() {
    if (IsRegistered())
        Unregister();
}

// Ship space has x to the right, y forward and z up, so (0, 10, 0) points ten units ahead.
VECTOR3 SHIP::DirToWorld(const VECTOR3& d) const {
    const SHIP_MOTION& m = motion_;
    return VECTOR3{d.x * m.right.x + d.y * m.forward.x + d.z * m.up.x,
                   d.x * m.right.y + d.y * m.forward.y + d.z * m.up.y,
                   d.x * m.right.z + d.y * m.forward.z + d.z * m.up.z};
}

// Projects onto the three axes, which undoes DirToWorld only while they stay perpendicular and of
// unit length.
VECTOR3 SHIP::DirFromWorld(const VECTOR3& d) const {
    const SHIP_MOTION& m = motion_;
    return VECTOR3{d.x * m.right.x + d.y * m.right.y + d.z * m.right.z,
                   d.x * m.forward.x + d.y * m.forward.y + d.z * m.forward.z,
                   d.x * m.up.x + d.y * m.up.y + d.z * m.up.z};
}

VECTOR3 SHIP::PointToWorld(const VECTOR3& p) const {
    const VECTOR3 d = DirToWorld(p);
    return VECTOR3{d.x + motion_.position.x, d.y + motion_.position.y, d.z + motion_.position.z};
}

VECTOR3 SHIP::PointFromWorld(const VECTOR3& p) const {
    // The shift comes off before the turn, the reverse of PointToWorld.
    return DirFromWorld(
        VECTOR3{p.x - motion_.position.x, p.y - motion_.position.y, p.z - motion_.position.z});
}

std::uint32_t SHIP::GetEnemyMask() const {
    return HostilityRow(side);
}

float SHIP::GetArmour() const {
    return type_.record.Armour();
}

// The centre is raised along the ship's own up axis, so it leans with a listing hull; GetHeight
// returns the unraised z.
VECTOR3 SHIP::GetPosition() const {
    const SHIP_MOTION& m = motion_;
    return VECTOR3{m.position.x + m.up.x * centreHeight_, m.position.y + m.up.y * centreHeight_,
                   m.position.z + m.up.z * centreHeight_};
}

int SHIP::GetValue() const {
    return ServerCostOr(type_.record.NetTypeCode(), type_.record.Cost());
}

}  // namespace AI
