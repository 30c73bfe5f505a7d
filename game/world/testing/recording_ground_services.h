/*
 * Becomes the current ground-object services while it exists and turns the calls that act on the
 * world into text lines, kept in call order. The two queries, NetworkGame and PlayerAttacker,
 * answer from fields the test sets and leave no line.
 */
#pragma once

// Ground-object services that record every call as a line: "damage a n d",
// "effect kind x y parameter", "smoke x y seconds kind", "film destroyed n
// on", "film burning n on", "player destroyed n".

#include <string>
#include <vector>

#include "world/terrain_world/ground_object.h"

class RECORDING_GROUND_SERVICES : public TERRAIN_WORLD::GROUND_OBJECT_SERVICES {
public:
    bool network = false;
    // Null until a test sets it; the pointer is only handed out, so its object must outlive its
    // use.
    TERRAIN_WORLD::GROUND_ATTACKER* player = nullptr;
    std::vector<std::string> calls;

    RECORDING_GROUND_SERVICES() { SetCurrent(this); }
    // Sets null instead of bringing back an earlier service, so tests should hold one recorder at
    // a time.
    ~RECORDING_GROUND_SERVICES() override { SetCurrent(nullptr); }
    // A copy's destructor would clear the current services while the first recorder is still in
    // use.
    RECORDING_GROUND_SERVICES(const RECORDING_GROUND_SERVICES&) = delete;
    RECORDING_GROUND_SERVICES& operator=(const RECORDING_GROUND_SERVICES&) = delete;

    bool NetworkGame() override { return network; }
    void QueueDamage(int attacker, int number, int damage) override {
        calls.push_back("damage " + std::to_string(attacker) + " " + std::to_string(number) + " " +
                        std::to_string(damage));
    }
    void ObjectEffect(int kind, const VECTOR3& point, int parameter) override {
        calls.push_back("effect " + std::to_string(kind) + " " + Point(point) + " " +
                        std::to_string(parameter));
    }
    // The line is "hit effect kind hitKind ownSide"; the object and the point are not recorded.
    void HitEffect(INTERFACE_OBJECT&, int kind, int hitKind, const VECTOR3&, int ownSide) override {
        calls.push_back("hit effect " + std::to_string(kind) + " " + std::to_string(hitKind) + " " +
                        std::to_string(ownSide));
    }
    void SmokeEffect(const VECTOR3& point, int seconds, int kind) override {
        calls.push_back("smoke " + Point(point) + " " + std::to_string(seconds) + " " + std::to_string(kind));
    }
    void FilmDestroyed(int number, int on) override {
        calls.push_back("film destroyed " + std::to_string(number) + " " + std::to_string(on));
    }
    void FilmBurning(int number, int on) override {
        calls.push_back("film burning " + std::to_string(number) + " " + std::to_string(on));
    }
    void PlayerDestroyed(TERRAIN_WORLD::TRN_OBJECT& object) override {
        calls.push_back("player destroyed " + std::to_string(object.Number()));
    }
    // Written as "burning sound n on" or "burning sound n off", with the object's number.
    void BurningSound(TERRAIN_WORLD::TRN_OBJECT& object, bool on) override {
        calls.push_back("burning sound " + std::to_string(object.Number()) + (on ? " on" : " off"));
    }
    TERRAIN_WORLD::GROUND_ATTACKER* PlayerAttacker() override { return player; }

private:
    // Whole units keep the lines easy to compare. The cast cuts toward zero, so 12.9 and -3.7 give
    // "12 -3", and the height is left out.
    static std::string Point(const VECTOR3& p) {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }
};
