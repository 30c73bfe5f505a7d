/*
 * Stands in for the services that hit code asks and reports to, and for the shot itself. Queries
 * return the public fields unchanged, while notifications append to vectors that keep call order,
 * so a test sets fields, runs the code and then reads what was recorded. No method empties a
 * record, so an instance used for two hits holds the entries of both.
 */
#pragma once

// Test support: hit services with switches a test sets, recording the hit
// messages, the reports queued, the clients hit, the force-feedback
// effects, the debris bursts and the last-target text.

#include <string>
#include <utility>
#include <vector>

#include "planes/damage/plane_hits.h"

namespace GAME_TESTING {

struct FAKE_PLANE_HIT_SERVICES : PLANES::PLANE_HIT_SERVICES {
    bool gunnerQuality = true;
    bool aaQuality = true;
    int friendlyDamage = 0;
    bool hitToMe = true;
    bool hitToTarget = true;
    int localClient = -1;
    // Holds the section argument of each call and drops the rest.
    std::vector<int> hitToMeTexts;
    std::vector<int> hitToTargetColours;
    std::vector<PLANES::PLANE_HIT_REPORT> reports;
    // Repeats are kept: two hits by client 3 leave {3, 3}.
    std::vector<int> clientsHit;
    bool forceFeedback = false;
    // Each force-feedback effect: {strength, direction}, {-1, -1} a strong hit.
    std::vector<std::pair<float, float>> feedback;
    std::vector<int> debrisTypes;
    std::string lastTarget;

    bool GunnerQuality() override { return gunnerQuality; }
    bool AaQuality() override { return aaQuality; }
    int FriendlyDamagePercent() override { return friendlyDamage; }
    bool HitToMeReport() override { return hitToMe; }
    bool HitToTargetReport() override { return hitToTarget; }
    int LocalClient() override { return localClient; }
    // Records even when hitToMe is false: the switch is only an answer to HitToMeReport, and
    // acting on it is left to the caller.
    void ShowHitToMe(int, GAME_OBJECT*, int, int section, float) override { hitToMeTexts.push_back(section); }
    void ShowHitToTarget(PLANES::PLANE&, int colour, int, int) override {
        hitToTargetColours.push_back(colour);
    }
    void QueueHitReport(const PLANES::PLANE_HIT_REPORT& report) override { reports.push_back(report); }
    void AddClientHit(int client, int) override { clientsHit.push_back(client); }
    bool ForceFeedbackOn() override { return forceFeedback; }
    void ForceFeedbackHit(float strength, float direction) override {
        feedback.emplace_back(strength, direction);
    }
    // Shares the vector with ordinary effects so that their relative order can be checked too.
    void ForceFeedbackStrongHit() override { feedback.emplace_back(-1.0f, -1.0f); }
    void AddDebrisHit(PLANES::PLANE&, int type, const VECTOR3&) override { debrisTypes.push_back(type); }
    // Overwrites, so only the latest text remains.
    void SetLastTarget(const std::string& text) override { lastTarget = text; }
};

// A shot with the values a test sets.
struct FAKE_PLANE_SHOT : PLANES::PLANE_SHOT {
    int kind = PLANES::SHOT_KIND::kBullet;
    // Not owned: the object a test points to must outlive the shot's use.
    GAME_OBJECT* shooter = nullptr;
    int sourceClass = 1;
    bool gunner = false;
    int camp = 0;
    int ammunition = 3;
    int ordnance = 0;
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity{0.0f, 800.0f, 0.0f};
    bool explosive = false;
    float damageAt = 0.0f;
    float energy = 0.0f;
    int notified = 0;

    int Kind() const override { return kind; }
    GAME_OBJECT* Shooter() const override { return shooter; }
    int SourceClass() const override { return sourceClass; }
    bool FromGunner() const override { return gunner; }
    int Camp() const override { return camp; }
    int AmmunitionId() const override { return ammunition; }
    int OrdnanceId() const override { return ordnance; }
    VECTOR3 Position() const override { return position; }
    VECTOR3 Velocity() const override { return velocity; }
    bool Explosive() const override { return explosive; }
    // The same figure whatever the arguments, so damage does not vary with them; it is 0 until a
    // test sets it.
    float DamageAt(float, bool) const override { return damageAt; }
    float HitEnergy(const VECTOR3&) const override { return energy; }
    void NotifyHit(PLANES::PLANE&) override { ++notified; }
};

}  // namespace GAME_TESTING
