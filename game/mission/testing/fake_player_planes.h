/*
 * Plays the world's part in starting and ending a player's flight without making or moving a real
 * plane. Acts are written as short texts with their arguments into one list, so a test can compare
 * a whole flight start or end in order; settled facts, losses and result lines are kept apart as
 * values. Success or failure comes from flags the test sets. Making and deleting change the player
 * pointer, so later questions about the object follow from earlier acts.
 */
#pragma once

// Test support: the player's planes as a record of every act the player's
// flights ask for, with the facts and answers a test sets. Texts show their
// number ("T69").

#include <string>
#include <vector>

#include "mission/player/player_flight.h"

namespace GAME_TESTING {

// Builds texts out of the numbers asked for, so a result line shows which texts were chosen and in
// what order, without the game's text table. The weapon name is empty and a described name comes
// back unchanged.
struct FAKE_PLAYER_FLIGHT_TEXTS : MISSION_LOOP::FLIGHT_END_TEXTS {
    std::string GameText(int number) override { return "T" + std::to_string(number); }
    std::string SideName(int side) override { return "S" + std::to_string(side); }
    std::string DescribedName(int, const std::string& name) override { return name; }
    bool IsAirType(int) override { return true; }
    std::string WeaponName(int) override { return {}; }
    std::string CrashReasonText(int reason) override { return "reason" + std::to_string(reason); }
};

struct FAKE_PLAYER_PLANES : MISSION_LOOP::PLAYER_PLANES {
    // The player's object (null: none); the made and replaced planes point here.
    INTERFACE_OBJECT* player = nullptr;
    // Borrowed from the test, like player, and not freed here. While it is null, making a plane
    // succeeds but leaves no player object.
    INTERFACE_OBJECT* madePlane = nullptr;
    bool isPlane = true;
    bool typeExists = true;
    bool placed = true;
    bool hasAirfield = true;
    bool onDeck = false;
    bool replaced = true;
    int cargo = 0;
    int side = 1;
    int killCredit = 20;
    // The same number for each draw; the draws themselves are recorded, so their place among the
    // acts can be checked.
    std::int32_t random = 0;
    MISSION_LOOP::FLIGHT_END_PLAYER facts;
    MISSION_LOOP::FLIGHT_KILLER killer;
    MISSION_LOOP::FLIGHT_START_FACTS start;
    FAKE_PLAYER_FLIGHT_TEXTS texts;

    std::vector<std::string> calls;
    // Holds the last settled facts only and doesn't feed back into facts, which later questions
    // still read.
    MISSION_LOOP::FLIGHT_END_PLAYER applied;
    MISSION_LOOP::PLANE_DISPOSAL disposal = MISSION_LOOP::PLANE_DISPOSAL::NONE;
    std::vector<std::string> results;
    // Of the killer only the kind is kept, enough to tell which sort of loss was reported.
    struct LOSS {
        bool store;
        int code, score, counts;
        int killerKind;
    };
    std::vector<LOSS> losses;

    bool MakePlayerPlane(int type, int planeSide) override {
        calls.push_back("make " + std::to_string(type) + " " + std::to_string(planeSide));
        // The attempt is recorded even when it fails, as "make 3 1" for type 3 and side 1, and a
        // failure leaves the earlier player object in place.
        if (!typeExists)
            return false;
        player = madePlane;
        return true;
    }
    bool PlaceForStart(bool air) override {
        calls.push_back(air ? "place air" : "place ground");
        // One flag answers for ground, air and deck placing, so a test where one fails and the
        // next works must change it in between.
        return placed;
    }
    bool HasHomeAirfield() override { return hasAirfield; }
    void SelectAirfield(int airfield, int kind) override {
        calls.push_back("select " + std::to_string(airfield) + " " + std::to_string(kind));
    }
    bool PlaceInAir(const VECTOR3& point) override {
        // The casts cut the fraction towards zero, which keeps the text short and exact to
        // compare: (120.9, -3.5, 50) reads "air at 120 -3 50".
        calls.push_back("air at " + std::to_string(static_cast<int>(point.x)) + " " +
                        std::to_string(static_cast<int>(point.y)) + " " +
                        std::to_string(static_cast<int>(point.z)));
        return placed;
    }
    void GiveStartSpeed() override { calls.push_back("start speed"); }
    bool OnDeckAirfield() override { return onDeck; }
    bool MoveToDeck(int airfield) override {
        calls.push_back("deck " + std::to_string(airfield));
        return placed;
    }
    INTERFACE_OBJECT* PlayerObject() override { return player; }
    bool PlayerIsPlane() override { return isPlane; }
    void DeletePlayerObject() override {
        calls.push_back("delete");
        // Only forgets the pointer; the object itself stays with the test.
        player = nullptr;
    }
    MISSION_LOOP::FLIGHT_END_PLAYER FlightEndPlayer() override {
        MISSION_LOOP::FLIGHT_END_PLAYER out = facts;
        // The isPlane field overrides the one in facts, so this answer and PlayerIsPlane can't
        // disagree.
        out.isPlane = isPlane;
        return out;
    }
    void ApplyFlightEnd(const MISSION_LOOP::FLIGHT_END_PLAYER& settled) override { applied = settled; }
    MISSION_LOOP::FLIGHT_KILLER KillerRecord(INTERFACE_OBJECT&) override { return killer; }
    int CargoItems() override { return cargo; }
    int PlayerSide() override { return side; }
    void RequestAirfieldService() override { calls.push_back("service"); }
    int KillCredit() override { return killCredit; }
    std::int32_t NextRandom() override {
        calls.push_back("random");
        return random;
    }
    void ReportLoss(bool store, const MISSION_LOOP::FLIGHT_KILLER& by, int code, int score,
                    int counts) override {
        // Filled in the order of LOSS's members, so a member added or moved there must be matched
        // here.
        losses.push_back({store, code, score, counts, by.kind});
    }
    void ShowResult(const std::string& text) override { results.push_back(text); }
    MISSION_LOOP::FLIGHT_END_TEXTS& Texts() override { return texts; }
    void HideCockpit() override { calls.push_back("hide cockpit"); }
    void KeepEndCamera() override { calls.push_back("end camera"); }
    bool ReplacePlayerObject(MISSION_LOOP::PLANE_DISPOSAL how) override {
        calls.push_back("replace");
        // Keeps the way of disposal from the latest call; player isn't changed by this, whatever
        // the answer.
        disposal = how;
        return replaced;
    }
    bool ChooseHomeAirfield() override {
        calls.push_back("airfield");
        // Shares its flag with HasHomeAirfield, but only this one leaves an entry in the list.
        return hasAirfield;
    }
    MISSION_LOOP::FLIGHT_START_FACTS StartFacts() override { return start; }
    void RequestMissionExit(const std::string& text) override { calls.push_back("exit " + text); }
    void RestorePlane() override { calls.push_back("restore"); }
    void ApplyPilotRecord() override { calls.push_back("pilot record"); }
    void ViewPlayer() override { calls.push_back("view"); }
    void FlushDeletedObjects() override { calls.push_back("flush"); }
};

}  // namespace GAME_TESTING
