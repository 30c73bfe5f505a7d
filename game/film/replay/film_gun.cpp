/*
 * Turns gun records into an aim, held as sine and cosine pairs, and into a fire state that runs on
 * film time. ApplyGunRecord sets the aim first and then calls FireOnce, StartFiring or StopFiring.
 * The two firing calls join the active list and run Update at once; from then on
 * ACTIVE_GUNS::Update drives the gun until Stop takes it off the list. Forwards, a gun that has
 * ceased fire stays listed until its sound has run for fireInterval_, while backwards StopFiring
 * ends everything immediately.
 */
#include "film/replay/film_gun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FILM {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSineSteps = 8192;

VEC3 Cross(const VEC3& a, const VEC3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Length(const VEC3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The sine of a step of the 8192-step table.
float TableSine(int step) {
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * (step & (kSineSteps - 1)) / kSineSteps));
}

// The mask wraps negative angles into one turn, which works because 8192 is a power of two: -pi/2
// gives -2048, which becomes 6144, the step whose sine is -1.
int TableStep(float angle) {
    return static_cast<int>(std::lround(angle / (2.0f * kPi) * kSineSteps)) & (kSineSteps - 1);
}

float CosineOf(float sine) {
    return std::sqrt(std::max(0.0f, 1.0f - sine * sine));
}

}  // namespace

void ACTIVE_GUNS::Join(FILM_GUN* gun) {
    if (!Contains(gun))
        guns_.push_back(gun);
}

void ACTIVE_GUNS::Leave(FILM_GUN* gun) {
    std::erase(guns_, gun);
}

bool ACTIVE_GUNS::Contains(const FILM_GUN* gun) const {
    return std::find(guns_.begin(), guns_.end(), gun) != guns_.end();
}

void ACTIVE_GUNS::Update(std::int32_t filmTime, bool forward) {
    // A gun may leave while it updates: walk a copy.
    const std::vector<FILM_GUN*> guns = guns_;
    // Contains compares pointers only, so a gun destroyed earlier in this pass is skipped without
    // being touched. Guns that join during the pass wait for the next one.
    for (FILM_GUN* gun : guns)
        if (Contains(gun))
            gun->Update(filmTime, forward);
}

FILM_GUN::FILM_GUN(FILM_GUN_OWNER& owner, ACTIVE_GUNS& active, const GUN_DESCRIPTION& description)
    : owner_(owner),
      active_(active),
      index_(owner.gunCount++),
      model_(description.model.empty() ? "gun" : description.model),
      offset_(description.offset),
      sound_(description.sound),
      fireInterval_(description.fireInterval) {
    // Builds the gun's axes in the owner's frame: a x b normalised, a x that, and a itself as
    // given, so a should have unit length. The defaults give (0,1,0), (-1,0,0) and (0,0,1). With a
    // and b parallel the product is about zero, and the division is skipped.
    VEC3 first = Cross(description.a, description.b);
    const float length = Length(first);
    if (length >= 0.00001f)
        for (float& c : first) c /= length;
    axes_ = {first, Cross(description.a, first), description.a};
}

// The owner and the active list are held by reference and used here, so both must outlive the gun.
FILM_GUN::~FILM_GUN() {
    if (soundPlaying_)
        owner_.StopGunSound(index_);
    active_.Leave(this);
}

void FILM_GUN::SetAngles(float horizontal, float vertical) {
    const int h = TableStep(horizontal), v = TableStep(vertical);
    hSin_ = TableSine(h);
    // The cosine is the sine a quarter turn, 2048 steps, further on.
    hCos_ = TableSine(h + kSineSteps / 4);
    vSin_ = TableSine(v);
    vCos_ = TableSine(v + kSineSteps / 4);
}

// The horizontal angle is measured from the second axis towards the first: (3, 4, 12) has length
// 13, giving a vertical sine of 12/13, a horizontal sine of 0.6 and a cosine of 0.8.
void FILM_GUN::SetAimVector(const VEC3& v) {
    VEC3 d = v;
    const float length = Length(d);
    if (length >= 0.00001f)
        for (float& c : d) c /= length;
    vSin_ = d[2];
    const float flat = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    vCos_ = flat;
    // Straight up or down there is no horizontal direction, so the previous one stays.
    if (flat > 0.00001f) {
        hSin_ = d[0] / flat;
        hCos_ = d[1] / flat;
    }
}

// In the first byte, bits 0 to 5 are the size of the vertical sine, bit 6 its sign and bit 7 the
// sign of the horizontal cosine. The vertical cosine is never negative. The second byte is signed
// and scaled by 127 / pi: 20 gives a sine of about 0.495, and from 41 on the clamp holds it at 1.
void FILM_GUN::SetAimPacked(std::uint8_t a, std::uint8_t b) {
    vSin_ = static_cast<float>(a & 63) / 63.0f;
    if ((a & 0x40) != 0)
        vSin_ = -vSin_;
    vCos_ = CosineOf(vSin_);
    hSin_ = std::clamp(static_cast<float>(static_cast<std::int8_t>(b)) * kPi / 127.0f, -1.0f, 1.0f);
    hCos_ = CosineOf(hSin_);
    if ((a & 0x80) != 0)
        hCos_ = -hCos_;
}

void FILM_GUN::SetAimPacked16(std::uint16_t first, std::int16_t second) {
    vSin_ = static_cast<float>(first & 16383) / 16383.0f;
    if ((first & 0x4000) != 0)
        vSin_ = -vSin_;
    vCos_ = CosineOf(vSin_);
    // The second field is the horizontal sine scaled by 32767 / pi; bit 15
    // of the first gives its cosine's side. A sine beyond -1..1 (a damaged
    // record) is held to the range.
    hSin_ = std::clamp(static_cast<float>(second) * kPi / 32767.0f, -1.0f, 1.0f);
    hCos_ = CosineOf(hSin_);
    if ((first & 0x8000) != 0)
        hCos_ = -hCos_;
}

void FILM_GUN::FireOnce(std::int32_t filmTime, bool forward) {
    firing_ = true;
    continuous_ = false;
    // Lets Update notice that backward play has passed to before the shot.
    pendingShot_ = filmTime;
    active_.Join(this);
    Update(filmTime, forward);
}

void FILM_GUN::StartFiring(std::int32_t filmTime, bool forward) {
    firing_ = true;
    continuous_ = true;
    active_.Join(this);
    Update(filmTime, forward);
}

// Forwards the gun stays in the active list so that Update can let the sound run out; clearing
// lastShot_ ends the flash in either direction.
void FILM_GUN::StopFiring(bool forward) {
    firing_ = false;
    if (!forward) {
        if (soundPlaying_)
            owner_.StopGunSound(index_);
        soundPlaying_ = false;
        active_.Leave(this);
        pendingShot_ = -1;
    }
    lastShot_ = -1;
}

void FILM_GUN::Stop() {
    if (soundPlaying_)
        owner_.StopGunSound(index_);
    soundPlaying_ = false;
    active_.Leave(this);
    firing_ = false;
    pendingShot_ = -1;
    lastShot_ = -1;
}

void FILM_GUN::Update(std::int32_t filmTime, bool forward) {
    if (firing_ && forward) {
        if (sound_ >= 0 && !soundPlaying_)
            soundPlaying_ = owner_.StartGunSound(index_, sound_, MuzzleToWorld({}));
        // Continuous fire moves both times on at each forward update, so the interval counts from
        // the last update before the stop. A single shot sets them once and stops firing here.
        lastShot_ = fireStart_ = filmTime;
        if (!continuous_)
            firing_ = false;
        return;
    }
    // With a single shot at 5000 and an interval of 300, forward play keeps the gun at 5299 and
    // stops it at 5300; backward play keeps it down to 5000 and stops it at 4999.
    if (pendingShot_ < 0 || filmTime >= pendingShot_) {
        if (!forward || filmTime - fireStart_ < fireInterval_) {
            if (soundPlaying_)
                owner_.MoveGunSound(index_, MuzzleToWorld({}));
            return;
        }
    }
    Stop();
}

// The point is given along the gun's own axes, and an empty one gives the mount. The aim is not
// applied here.
VEC3 FILM_GUN::MuzzleToWorld(const VEC3& point) const {
    VEC3 local = offset_;
    for (int axis = 0; axis < 3; ++axis)
        for (int c = 0; c < 3; ++c) local[c] += point[axis] * axes_[axis][c];
    return owner_.PointToWorld(local);
}

VEC3 FILM_GUN::DirectionToWorld(const VEC3& direction) const {
    VEC3 local{};
    for (int axis = 0; axis < 3; ++axis)
        for (int c = 0; c < 3; ++c) local[c] += direction[axis] * axes_[axis][c];
    return owner_.DirectionToWorld(local);
}

// The lower bound hides the flash once the film is back before the shot. Stop clears lastShot_, so
// an interval shorter than 40 ms can end the flash sooner.
bool FILM_GUN::FlashShown(std::int32_t filmTime) const {
    return firing_ || (lastShot_ >= 0 && filmTime >= lastShot_ && filmTime - lastShot_ <= 40);
}

bool ApplyGunRecord(FILM_GUN& gun, std::span<const std::uint8_t> record, std::int32_t filmTime,
                    bool forward) {
    if (record.empty() || record[0] < 163 || record[0] > 176)
        return false;
    const int op = record[0];
    const bool aimed = op >= 169;
    if (record.size() != (aimed ? 5u : 3u))
        return false;
    if (aimed)
        gun.SetAimPacked(record[3], record[4]);
    // The kind of each opcode: 0 fire once, 1 start, 2 stop, 3 aim only.
    static constexpr int kKinds[14] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 3};
    // Opcode 170, for example, is entry 7: start firing, with aim bytes.
    const int kind = kKinds[op - 163];
    // The aim is already set at this point. A stop record read backwards does not start the fire
    // again.
    if (!forward) {
        if (kind == 0 || kind == 1)
            gun.StopFiring(false);
        return true;
    }
    if (kind == 0)
        gun.FireOnce(filmTime, true);
    else if (kind == 1)
        gun.StartFiring(filmTime, true);
    else if (kind == 2)
        gun.StopFiring(true);
    return true;
}

}  // namespace FILM
