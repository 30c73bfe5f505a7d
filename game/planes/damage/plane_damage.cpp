// PLANE::ApplyDamage: the one routine every hit ends in. It scales the
// strength, keeps friendly fire off (a friendly hit by the player's plane
// hurts the player's plane instead, by the game definition's share), picks
// the flight-model element by the section code and damages it, wounds the
// pilot and crew, records the attacker, tells the player and, for the copy
// of another client's plane, reports the hit to its owner.

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/damage/plane_hits.h"
#include "planes/damage/plane_parts.h"
#include "planes/weapons/plane_gunners.h"
#include "world/objects/game_object.h"

namespace PLANES {

namespace {

// Counted in the units of PlaneWorld().GameTime(). RecordAttacker tests it with a strict
// greater-than, so an entry exactly this old still adds up; RenumberAttacker keeps entries for the
// same span through its own constant.
constexpr std::uint32_t kAttackerLifetime = 300000;

// Cut state: the sections' bits and their places in the section arrays.
constexpr std::uint16_t kLeftWingCut = 0x1, kRightWingCut = 0x2, kLeftHalfCut = 0x4, kRightHalfCut = 0x8;
// Each cut bit is 1 shifted by the section's slot in pendingSectionValues: 0x80 goes with slot 7
// and 0x100 with slot 8. The fin bits have no names here; SectionDamage forms them as 0x10 << j,
// which are slots 4 to 6.
constexpr std::uint16_t kRearFuselageCut = 0x80, kFrontFuselageCut = 0x100;
// Slots of cutPositions_, where the place of the latest hit on a section is kept. Front and rear
// fuselage hits share slot 7 there, while their limits are held apart in slots 7 and 8 of
// pendingSectionValues.
constexpr int kLeftWing = 0, kRightWing = 1, kLeftHalf = 2, kRightHalf = 3, kFin0 = 4, kFuselage = 7;
constexpr int kRearLimit = 7, kFrontLimit = 8;

bool Hostile(int a, int b) {
    return PlaneWorld().AreSidesHostile(a, b);
}

// In the default rounding mode nearbyint sends halves to the even number, so 98.5 becomes 98 and
// 99.5 becomes 100.
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// Pilot health runs down from 100, so the injury is what is missing: a health of 73.6 rounds to 74
// and gives 26.
int PLANE::GetInjuryPercent() const {
    return 100 - RoundToInt(pilotHealth);
}

// Uses the health stored by ApplyDamage after the last hit that counted, so it is the total loss
// up to that hit and not that hit's share alone.
int PLANE::GetLastHitDamage() const {
    return 100 - RoundToInt(healthAtLastHit_);
}

// Returns the text code of the section hit, or 0 when the hit is refused. Nothing is recorded,
// shown or reported for a 0, so every helper below must answer 0 only when the hit is to leave no
// trace.
int PLANE::ApplyDamage(int weapon, int sourceClass, GAME_OBJECT* shooter, int camp, int section,
                       float strength, const VECTOR3* point) {
    float x = strength;
    if (pilot_ != nullptr && pilot_->IsManeuver())
        x *= 1.3f;  // one unit: 1.3 - (1 - 1) x 0.15
    // Each plane class step takes 4 percent off: a strength of 10 on class 3 becomes 8.8. Whatever
    // is then below 1 is dropped before any side effect, so the helpers can count on a strength of
    // at least 1.
    x *= 1.0f - static_cast<float>(planeClass) * 0.04f;
    if (x < 1.0f)
        return 0;
    PLANE_HIT_SERVICES* services = PlaneHitServices();
    // A plane's hit on itself skips the friendly-fire rules. The call below depends on this: it
    // runs on the player's plane with that same plane as shooter, so it goes on to the damage and
    // cannot call itself again.
    if (!Hostile(Side(), camp) && shooter != this) {
        if (shooter != nullptr && shooter == PLAYER_PLANE::Current()) {
            const int percent = services != nullptr ? services->FriendlyDamagePercent() : 0;
            // With a strength of 20 and a share of 25 percent the player's plane is hit at 5. That
            // call scales the value once more by the player's own class. The friendly target
            // itself stays unhurt whatever the share.
            const float y = x * static_cast<float>(percent) * 0.01f;
            if (y >= 1.0f)
                static_cast<PLANE*>(PLAYER_PLANE::Current())
                    ->ApplyDamage(weapon, sourceClass, shooter, camp, section, y, point);
            return 0;
        }
        if (sourceClass != 4 && sourceClass != 8 && sourceClass != HIT_CLASS::kShip)
            return 0;
    }
    VECTOR3 local{0.0f, 0.0f, 0.0f};
    const VECTOR3* lp = nullptr;
    if (point != nullptr) {
        // Turns the point into the frame all section tests use: x across with left negative, y up,
        // z along the plane with the front positive. The point's y and z therefore change places,
        // each less its reference from the hit geometry.
        local = VECTOR3{point->x, point->z - HitGeometry().verticalReference,
                        point->y - HitGeometry().longitudinalReference};
        lp = &local;
    }
    // An invulnerable plane is still hurt when the shooter has an owner other than this plane's.
    // Hits without a shooter, or from a shooter without an owner, do not count against it.
    const bool counts =
        !invulnerable || (shooter != nullptr && shooter->Owner() != nullptr && shooter->Owner() != Owner());
    const bool wasInvulnerable = invulnerable;
    // The flag holds this hit's verdict while the section is damaged and gets its old value back
    // before the return. A return added in between would leave the plane with the wrong flag.
    invulnerable = !counts;
    // The strength goes in by reference, because crew and gunner hits lower it. A gunner hit of 10
    // is therefore recorded, shown and reported as 5.
    const int text = SectionDamage(weapon, section, x, lp, !IsRemote() && counts);
    if (text != 0) {
        if (counts)
            healthAtLastHit_ = static_cast<float>(RoundToInt(pilotHealth));
        // Must come before TellPlayer, which compares and copies the lastHitInfo_ filled here.
        if (shooter != this)
            RecordAttacker(shooter, sourceClass, camp, x);
        TellPlayer(shooter, sourceClass, camp, section, text, x, point != nullptr);
        ReportHitOnCopy(shooter, weapon, sourceClass, section, x, point);
    }
    invulnerable = wasInvulnerable;
    return text;
}

// The section's damage; the section text, 0 when refused. A section that
// does not apply (a copy, or a hit that does not count) damages nothing but
// still answers its text.
int PLANE::SectionDamage(int weapon, int section, float& x, const VECTOR3* lp, bool applies) {
    // A section counts as gone from the moment its cut is pending, not only once it has broken
    // off.
    const std::uint16_t cuts = pendingSectionMask | brokenSectionMask;
    if (section == 0)
        section = 1;
    if (section >= 1 && section <= 10)
        return FuselageHit(weapon, section, x, lp, applies);
    // Code 12 is the pilot on class 0 planes; on other classes it falls through to the crew range
    // below.
    if (section == 11 || (section == 12 && planeClass == 0))
        return PilotHit(x, applies);
    if (section >= 12 && section <= 20) {
        // A crew member is lost only if the first draw is 0, the strength is above 6 and a second
        // draw is 8, about one hit in 16384 with even draws. The second number is drawn only when
        // the first two tests pass, so reordering them changes how many random numbers are used
        // up.
        if (applies && HitGeometry().crew > 2 && crewAlive > 2 && (GAME::TABLE_RANDOM::Next() & 0x7F) == 0 &&
            x > 6.0f && (GAME::TABLE_RANDOM::Next() & 0x7F) == 8) {
            --crewAlive;
            x *= 0.25f;
        }
        return SECTION_TEXT::kCrew;
    }
    if (section >= 21 && section <= 40) {
        const bool left = section <= 30;
        if (applies) {
            const int s = left ? kLeftWing : kRightWing;
            if (lp != nullptr) {
                // The limit is where the wing was cut. With the left wing cut at -3, a hit at -4
                // meets the missing part and is refused, while one at -2 still strikes the stump.
                // The right wing mirrors this.
                const float limit = pendingSectionValues[s];
                if (left ? lp->x < limit && (cuts & kLeftWingCut) != 0
                         : lp->x > limit && (cuts & kRightWingCut) != 0)
                    return 0;
                // Hits within 0.3 of the centre line do not move the stored position. It is
                // written before the blast is applied and stays even if the element then refuses
                // the hit.
                if (left ? lp->x < -0.3f : lp->x > 0.3f)
                    cutPositions_[s] = lp->x;
            }
            PLN_ELEM* wing = FindDescendant(kElemWing, left ? 1 : 2);
            if (wing == nullptr || !wing->ApplyBlast(x, weapon, lp))
                return 0;
        }
        return left ? SECTION_TEXT::kLeftWing : SECTION_TEXT::kRightWing;
    }
    if (section >= 41 && section <= 50) {
        // The fins and the stabiliser go with the rear fuselage, so once that is cut both ranges
        // refuse every hit.
        if ((cuts & kRearFuselageCut) != 0)
            return 0;
        if (applies) {
            const int fins = HitGeometry().fins;
            // Picks the fin element, 0 being the only fin. On a plane with two fins section 46
            // gives 2, whose limit is in slot 6 and whose cut bit is 0x10 << 2, or 0x40. The fin's
            // cut is measured by height, so hits above the limit are refused.
            const int j = fins < 2 ? 0 : (fins == 2 ? (section >= 45 ? 2 : 1) : (section < 49 ? 2 : 1));
            if (lp != nullptr) {
                if (lp->y > pendingSectionValues[kFin0 + j] && (cuts & (0x10 << j)) != 0)
                    return 0;
                cutPositions_[kFin0 + j] = lp->y;
            }
            PLN_ELEM* fin = FindDescendant(kElemVerticalTail, static_cast<std::uint16_t>(j));
            if (fin == nullptr || !fin->ApplyBlast(x, weapon, nullptr))
                return 0;
        }
        return SECTION_TEXT::kFin;
    }
    if (section >= 51 && section <= 60) {
        if ((cuts & kRearFuselageCut) != 0)
            return 0;
        return StabiliserHit(weapon, section, x, lp, applies);
    }
    if (section >= 61 && section <= 80) {
        if (applies) {
            // This test has to come before the clamp, whose upper bound would otherwise be -1,
            // below its lower bound, which std::clamp does not allow.
            if (engineCount == 0)
                return 0;
            // Five codes go to each engine: 61 to 65 are engine 0, 66 to 70 engine 1. Codes past
            // the last engine fall on it, so 72 on a twin gives 2 and is clamped to 1.
            const int e = std::clamp((section - 61) / 5, 0, engineCount - 1);
            if (engines[e] == nullptr || !engines[e]->ApplyBlast(x, weapon, nullptr))
                return 0;
        }
        return SECTION_TEXT::kEngine;
    }
    // Gunner positions: the position's gun element takes the hit, at half strength after.
    if (section >= kFirstGunnerSection && section <= kLastGunnerSection) {
        PLN_GUN* gun = gunners_->ElementForSection(section);
        if (gun == nullptr || !gun->ApplyHit(x, weapon, nullptr))
            return 0;
        x *= 0.5f;
        return SECTION_TEXT::kGunner;
    }
    if (section >= 99 && section <= 101)
        return GearHit(weapon, section, x, lp, lp);
    if (section >= 102 && section <= kLastSectionCode)
        return RackHit(weapon, section, x, lp);
    return 0;
}

int PLANE::FuselageHit(int weapon, int section, float x, const VECTOR3* lp, bool applies) {
    if (!applies)
        return SECTION_TEXT::kFuselage;
    const std::uint16_t cuts = pendingSectionMask | brokenSectionMask;
    const int n = HitGeometry().fuselages;
    int f = -1;
    if (lp != nullptr) {
        // The sign of z splits the fuselage at the reference point. A plane with no front-cut
        // range is treated as rear part over its whole length, so its front limit is never
        // consulted.
        if (HitGeometry().frontCutRange == 0.0f || lp->z < 0.0f) {
            // The rear part (every part without a front-cut range).
            if (lp->z < pendingSectionValues[kRearLimit] && (cuts & kRearFuselageCut) != 0)
                return 0;
            if (n >= 2) {
                // With two or more fuselages a rear hit must lie near a boom. For an offset of
                // 2.5, x from 1.9 up is element 2, x down from -1.9 is element 1, and anything
                // between passes through the gap.
                const float b = HitGeometry().boomOffset;
                if (lp->x >= b - 0.6f)
                    f = 2;
                else if (lp->x <= 0.6f - b)
                    f = 1;
                else
                    return 0;
            }
        } else {
            if (lp->z > pendingSectionValues[kFrontLimit] && (cuts & kFrontFuselageCut) != 0)
                return 0;
            f = 0;
        }
        cutPositions_[kFuselage] = lp->z;
    }
    // Reached without a point, or by a rear hit on a single fuselage. The code alone then decides:
    // section 6 is element 2 on a plane with two fuselages, but element 1 on one with three.
    if (f < 0) {
        if (n == 2)
            f = section <= 4 ? 1 : 2;
        else if (n > 2)
            f = section <= 4 ? 0 : (section <= 7 ? 1 : 2);
        else
            f = 0;
    }
    PLN_ELEM* body = FindDescendant(kElemFuselage, static_cast<std::uint16_t>(f));
    if (body == nullptr || !body->ApplyBlast(x, weapon, lp))
        return 0;
    return SECTION_TEXT::kFuselage;
}

int PLANE::PilotHit(float x, bool applies) {
    if (!applies)
        return SECTION_TEXT::kCrew;
    if ((stateFlags & (PLN_STATE::kPilotDead | PLN_STATE::kBurnOutSparesPilot)) != 0 || x <= 1.0f) {
        pilotHealth = 0.0f;
        if ((stateFlags & PLN_STATE::kPilotDead) != 0)
            condition = 0.0f;
        return SECTION_TEXT::kCrew;
    }
    // Half the hits miss the pilot but still answer the crew text, so ApplyDamage records and
    // reports them like the others.
    if ((GAME::TABLE_RANDOM::Next() & 1u) != 0)
        return SECTION_TEXT::kCrew;  // missed
    // The chance is a fraction scaled to 1024 steps and compared with a draw from 0 to 1023. The
    // limit itself counts as lethal: a chance of 0.25 gives 256, so 257 of the 1024 draws are
    // lethal.
    const std::uint32_t lethal = static_cast<std::uint32_t>(HitGeometry().lethalChance * 1024.0f);
    const std::uint32_t u = GAME::TABLE_RANDOM::Next() & 0x3FFu;
    // Lower classes lose the full strength, or everything on a lethal draw. From class 3 up the
    // pilot is better protected: at condition 80 a strength of 20 leaves 70, a lethal draw leaves
    // 40, and a second lethal draw, now below 50, leaves 0.
    if (planeClass < 3) {
        if (u > lethal)
            condition -= x;
        else
            condition = 0.0f;
    } else if (u > lethal) {
        condition -= x * 0.5f;
    } else if (condition < 50.0f) {
        condition = 0.0f;
    } else {
        condition *= 0.5f;
    }
    // Anything under 2 counts as death. The pilot is also one of the crew, so crewAlive drops with
    // him, though never below 0.
    if (condition < 2.0f) {
        stateFlags |= PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead;
        crewAlive = static_cast<std::int16_t>(std::max(0, crewAlive - 1));
        pilotKilled_ = 1;
        condition = 0.0f;
        pilotHealth = 0.0f;
    } else {
        stateFlags |= PLN_STATE::kPilotWounded;
    }
    condition = std::max(condition, 0.0f);
    // Health follows the condition down but is never raised by it.
    pilotHealth = std::max(0.0f, std::min(pilotHealth, condition));
    return SECTION_TEXT::kCrew;
}

int PLANE::StabiliserHit(int weapon, int section, float x, const VECTOR3* lp, bool applies) {
    if (!applies)
        return SECTION_TEXT::kStabiliser;
    const std::uint16_t cuts = pendingSectionMask | brokenSectionMask;
    // First choice by code alone: 51 to 54 left half, 55 to 58 right half, 59 and 60 element 0. A
    // point, when given, overrides it below.
    int s = section <= 54 ? 1 : (section <= 58 ? 2 : 0);
    if (lp != nullptr) {
        const bool booms = HitGeometry().fuselages >= 2;
        // Half-width of the middle zone. On planes with booms a hit between them strikes element
        // 0; on others the zone is only 0.05 wide each way and a hit there is refused.
        const float middle = booms ? HitGeometry().boomOffset : 0.05f;
        if (lp->x < -middle) {
            if (lp->x < pendingSectionValues[kLeftHalf] && (cuts & kLeftHalfCut) != 0)
                return 0;
            cutPositions_[kLeftHalf] = lp->x;
            s = 1;
        } else if (lp->x > middle) {
            if (lp->x > pendingSectionValues[kRightHalf] && (cuts & kRightHalfCut) != 0)
                return 0;
            cutPositions_[kRightHalf] = lp->x;
            s = 2;
        } else if (booms) {
            s = 0;
        } else {
            return 0;
        }
    }
    PLN_ELEM* half = FindDescendant(kElemHorizontalTail, static_cast<std::uint16_t>(s));
    // A plane may have no separate element for this half; element 0 then takes the hit.
    if (half == nullptr)
        half = FindDescendant(kElemHorizontalTail, 0);
    if (half == nullptr || !half->ApplyBlast(x, weapon, lp))
        return 0;
    return SECTION_TEXT::kStabiliser;
}

int PLANE::GearHit(int weapon, int section, float x, const VECTOR3* lp, const VECTOR3* point) {
    const int leg = section - 99;
    // The shift relies on the three lost-leg flags being neighbouring bits in leg order.
    if ((stateFlags & (PLN_STATE::kGearLeg1Lost << leg)) != 0)
        return 0;
    // A leg can be hit only when at least three quarters out. With a time of 40, an extension of
    // 30 is enough and 28 is not. A time of zero or less is replaced by 1 to keep the division
    // valid.
    const float times = gearTimes[leg] > 0 ? static_cast<float>(gearTimes[leg]) : 1.0f;
    if (static_cast<float>(gearLegExtension[leg]) / times < 0.75f)
        return 0;
    const std::uint16_t id = leg < 2 ? static_cast<std::uint16_t>(leg + 1)
                                     : static_cast<std::uint16_t>(HitGeometry().noseLeg ? 0x400 : 0x800);
    PLN_ELEM* element = FindDescendant(kElemGearLeg, id);
    if (element == nullptr && leg == 2)
        element = FindDescendant(kElemGearLeg, 0);
    if (element == nullptr)
        return 0;
    // Without a point there is no position to check, and the part carrying the leg takes no share.
    if (lp == nullptr)
        return element->ApplyHit(x, weapon, nullptr) ? SECTION_TEXT::kGear : 0;
    const bool inside = leg == 0 ? lp->x <= -0.1f : (leg == 1 ? lp->x >= 0.1f : std::fabs(lp->x) <= 0.35f);
    if (!inside || !element->ApplyHit(x, weapon, lp))
        return 0;
    // The part holding the leg takes a quarter of the strength, so 12 passes on 3. The third leg
    // passes it only to a fuselage. Whether the carrier accepts it does not change the answer.
    PLN_ELEM* carrier = element->parent;
    if (carrier != nullptr && (carrier->type == kElemFuselage || (leg < 2 && carrier->type == kElemWing)))
        carrier->ApplyHit(std::max(x * 0.25f, 0.25f), weapon, point);
    return SECTION_TEXT::kGear;
}

int PLANE::RackHit(int weapon, int section, float x, const VECTOR3* lp) {
    // Codes name the left-wing, right-wing and fuselage racks; the stations
    // are numbered left wing, fuselage, right wing.
    static constexpr int kStation[3] = {0, 2, 1};
    // Codes repeat in threes: 102 to 104 are the other stores, those from 105 the rockets. Code
    // 106 gives (106 - 102) % 3 = 1, which the table turns into station 2, the right-wing rockets.
    const bool rockets = section >= 105;
    const int station = kStation[(section - 102) % 3];
    PLN_BAY_OR_RACK* rack = racks[station];
    if (rack == nullptr)
        return 0;
    if (rockets) {
        if (rack->rocketCount == 0)
            return 0;
        if (lp != nullptr) {
            const bool inside =
                station == 0 ? lp->x <= -0.35f : (station == 2 ? lp->x >= 0.35f : std::fabs(lp->x) <= 0.75f);
            if (!inside)
                return 0;
        }
    } else if (rack->bombCount == 0 && rack->torpedoCount == 0 && rackLoadMass[station] == 0.0f) {
        return 0;
    }
    return rack->ApplyHit(x, weapon, lp) ? SECTION_TEXT::kStores : 0;
}

// Carries the records over when an attacker's object gets a new number, so that later hits,
// matched by owner client and number, still add to the same entry. Expired entries are dropped
// first.
void PLANE::RenumberAttacker(int owner, int oldNumber, int newNumber) {
    constexpr std::uint32_t kAttackerKept = 300000;
    if (lastHitInfo_.ownerClient == owner && lastHitInfo_.number == oldNumber)
        lastHitInfo_.number = newNumber;
    const std::uint32_t now = PlaneWorld().GameTime();
    std::erase_if(attackers_,
                  [now](const PLANE_ATTACKER& attacker) { return now - attacker.time > kAttackerKept; });
    for (PLANE_ATTACKER& attacker : attackers_)
        if (attacker.ownerClient == owner && attacker.number == oldNumber)
            attacker.number = newNumber;
}

void PLANE::RecordAttacker(GAME_OBJECT* shooter, int sourceClass, int camp, float x) {
    lastHitInfo_.sourceClass = sourceClass;
    lastHitInfo_.camp = camp;
    // lastHitInfo_ is filled before the early return below, so TellPlayer can use it offline too.
    // Without a shooter the ids are all -1, which makes such hits look like one attacker there.
    if (shooter == nullptr) {
        lastHitInfo_.number = -1;
        lastHitInfo_.ownerClient = -1;
        lastHitInfo_.ownerValue = -1;
        lastHitInfo_.ownerName.clear();
        lastHitInfo_.ownerText.clear();
    } else {
        lastHitInfo_.Fill(*shooter);
    }
    PLANE_WORLD& world = PlaneWorld();
    const std::uint32_t now = world.GameTime();
    // The fraction is cut off, not rounded: a strength of 7.9 is entered as 7.
    const int amount = static_cast<int>(x);
    if (sourceClass < 0 || !HIT_CLASS::ListsAttackers(sourceClass) || !world.Online() || shooter == nullptr ||
        shooter->Number() < 0 || IsRemote())
        return;
    // The kill credit of the game object follows the same hits.
    DAMAGE_RECORD record;
    record.time = now;
    record.amount = amount;
    // The listed classes are all fired by planes: a plane's report class
    // unless the shooter names its own.
    const int type = GAME_OBJECT::ReportType(shooter->GetObjectType());
    record.attacker.type = type != -1 ? type : GAME_OBJECT::ReportType(1);
    record.attacker.Fill(*shooter);
    AddDamage(record);
    for (PLANE_ATTACKER& attacker : attackers_) {
        if (attacker.ownerClient != lastHitInfo_.ownerClient || attacker.number != lastHitInfo_.number)
            continue;
        // After a gap longer than the lifetime the sum starts again from this hit instead of
        // adding to the old total.
        attacker.sum = now - attacker.time > kAttackerLifetime ? amount : attacker.sum + amount;
        attacker.time = now;
        ++attacker.count;
        return;
    }
    attackers_.push_back(PLANE_ATTACKER{now, amount, lastHitInfo_.ownerClient, lastHitInfo_.number,
                                        lastHitInfo_.ownerValue, sourceClass, 1, camp, lastHitInfo_.ownerName,
                                        lastHitInfo_.ownerText});
}

namespace {

// The direction a hit on the player's plane shakes the stick from: the
// tail from ahead, the wings from their sides, the rest at 45 degrees.
float ForceFeedbackDirection(int section) {
    if (section >= 51 && section <= 60)
        return 0.0f;
    if (section >= 21 && section <= 30)
        return 90.0f;
    if (section >= 31 && section <= 40)
        return 270.0f;
    return 45.0f;
}

constexpr std::uint32_t kForceFeedbackRead = 0x10;

}  // namespace

void PLANE::TellPlayer(GAME_OBJECT* shooter, int sourceClass, int camp, int section, int text, float x,
                       bool withPoint) {
    PLANE_HIT_SERVICES* services = PlaneHitServices();
    PLAYER_PLANE* player = PLAYER_PLANE::Current();
    if (player != nullptr && this == player) {
        if (services != nullptr && withPoint && services->ForceFeedbackOn()) {
            services->ForceFeedbackHit(x * 0.01f, ForceFeedbackDirection(section));
            if (x > 60.0f || (stateFlags & kForceFeedbackRead) != 0)
                services->ForceFeedbackStrongHit();
        }
        if (services != nullptr && sourceClass >= 0 && services->HitToMeReport())
            services->ShowHitToMe(sourceClass, shooter, camp, text, x);
        if (shooter != this) {
            const std::uint32_t now = PlaneWorld().GameTime();
            // Only an unbroken run of hits by one attacker is summed. For hits by A, A, B, A the
            // first two become one record, which is reported when B strikes, and B's is reported
            // when A returns.
            const bool same = hitBy_.count > 0 && hitBy_.ownerClient == lastHitInfo_.ownerClient &&
                              hitBy_.number == lastHitInfo_.number;
            // Another attacker's record is shown before this one takes its place.
            if (!same && hitBy_.count > 0)
                player->ReportFlightHits();
            if (same) {
                hitBy_.sum += static_cast<int>(x);
                hitBy_.time = now;
                ++hitBy_.count;
            } else {
                hitBy_ = PLANE_ATTACKER{now,
                                        static_cast<int>(x),
                                        lastHitInfo_.ownerClient,
                                        lastHitInfo_.number,
                                        lastHitInfo_.ownerValue,
                                        sourceClass,
                                        1,
                                        camp,
                                        lastHitInfo_.ownerName,
                                        lastHitInfo_.ownerText};
            }
        }
    }
    // Also runs when the target is another client's copy: nothing was damaged here, but the
    // section text was answered, so the player sees the hit at once.
    if (player != nullptr && shooter == player && this != player) {
        if (services != nullptr && services->HitToTargetReport())
            services->ShowHitToTarget(*this, Hostile(Side(), player->Side()) ? 10 : 4, sourceClass, text);
        if (services != nullptr)
            services->SetLastTarget(PlayerHitName(Side(), GetOwnerField(false), GetOwnerName()));
        player->AddHit(*this, x);
    }
}

void PLANE::ReportHitOnCopy(GAME_OBJECT* shooter, int weapon, int sourceClass, int section, float x,
                            const VECTOR3* point) {
    PLANE_HIT_SERVICES* services = PlaneHitServices();
    if (!IsRemote() || shooter == nullptr || services == nullptr || !PlaneWorld().Online())
        return;
    // Only the client that owns the shooter sends the report. Without this test each client
    // holding a copy of the target could report the same hit again. A shooter without an owner
    // counts as client -1.
    const int shooterClient = shooter->Owner() != nullptr ? shooter->Client() : -1;
    if (shooterClient != services->LocalClient() || Number() < 0 || shooter->Number() < 0)
        return;
    // The zero vector only fills the field when there is no point; the flag before it tells the
    // two cases apart.
    PLANE_HIT_REPORT report{Number(),         shooter->Number(),
                            weapon,           sourceClass,
                            section,          x,
                            point != nullptr, point != nullptr ? *point : VECTOR3{0.0f, 0.0f, 0.0f}};
    services->QueueHitReport(report);
    if (shooter == PLAYER_PLANE::Current())
        services->AddClientHit(Owner() != nullptr ? Client() : -1, Number());
}

}  // namespace PLANES
