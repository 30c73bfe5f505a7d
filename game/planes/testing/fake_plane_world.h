#pragma once

// Test support: a plane world of flat ground at a set height with a surface
// type a test sets, a hand-moved clock, and the messages and reports it
// was given, recorded.

#include <string>
#include <vector>

#include "planes/core/plane_world.h"

namespace GAME_TESTING {

struct FAKE_PLANE_WORLD : PLANES::PLANE_WORLD {
    struct MESSAGE {
        int code, a, b, c;
        bool operator==(const MESSAGE&) const = default;
    };
    float ground = 0.0f;
    int surface = 3;
    VECTOR3 windAt{0.0f, 0.0f, 0.0f};  // the world's wind (x, y, z up)
    bool online = false;
    bool clouds = false;
    bool territory = false;
    bool serviceSends = false;
    std::uint32_t now = 0;
    bool tournamentStartKnown = false;
    std::uint32_t tournamentStart = 0;
    std::vector<MESSAGE> messages;
    std::vector<int> destroyed;
    // The throttles the player's controls were reset to, in order.
    std::vector<float> controlResets;
    float worldMin = -10000.0f, worldMax = 10000.0f;  // the world square
    int registered = 0;
    int serviceRequests = 0;
    bool storeReleasesHeld = false;
    std::string clock = "09:30";

    float GroundHeight(float, float) override { return ground; }
    float GroundHeightAndNormal(float, float, VECTOR3& normal) override {
        normal = VECTOR3{0.0f, 0.0f, 1.0f};
        return ground;
    }
    int SurfaceType(float, float) override { return surface; }
    bool InClouds(const VECTOR3&) override { return clouds; }
    VECTOR3 WindAt(const VECTOR3&) override { return windAt; }
    std::uint32_t GameTime() override { return now; }
    bool TournamentStart(std::uint32_t& start) override {
        start = tournamentStart;
        return tournamentStartKnown;
    }
    bool Online() override { return online; }
    bool AreSidesHostile(int a, int b) override { return a != b; }
    bool TerritoryOn() override { return territory; }
    void RegisterPlane(PLANES::PLANE&) override { ++registered; }
    void UnregisterPlane(PLANES::PLANE&) override { --registered; }
    void ReportDestroyed(PLANES::PLANE&, int code) override { destroyed.push_back(code); }
    void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) override {
        minX = minY = worldMin;
        maxX = maxY = worldMax;
    }
    void QueueSpotRequest(PLANES::PLANE&, int airfield, int sizeClass) override {
        messages.push_back({23, airfield, sizeClass, 0});
    }
    // Noted as 123: the airfield and the spot held.
    void RequestHomeAirfield(PLANES::PLANE&, int airfield, int spot) override {
        messages.push_back({123, airfield, spot, 0});
    }
    void QueueSpotRelease(int airfield, int spot, int sizeClass) override {
        messages.push_back({24, airfield, spot, sizeClass});
    }
    void SendPlaneStart(int number, int airfield, int flag) override {
        messages.push_back({55, number, airfield, flag});
    }
    void SendRepairNotice(int scene) override { messages.push_back({119, scene, 0, 0}); }
    bool StoreReleasesHeld() override { return storeReleasesHeld; }
    bool RequestAirfieldService(PLANES::PLANE&) override {
        ++serviceRequests;
        return serviceSends;
    }
    std::string ClockText() override { return clock; }
    void ResetPlayerControls(float throttle) override { controlResets.push_back(throttle); }
    // The deck's film events: +id taken onto the deck, -id - 1 released; the last place given.
    std::vector<int> deckEvents;
    VECTOR3 deckPlace{0.0f, 0.0f, 0.0f};
    int deckPlaces = 0;
    void FilmDeckPassenger(PLANES::PLANE&, int airfield, bool taken) override {
        deckEvents.push_back(taken ? airfield : -airfield - 1);
    }
    void FilmDeckPlace(PLANES::PLANE&, int, const VECTOR3& place, const VECTOR3&, const VECTOR3&) override {
        deckPlace = place;
        ++deckPlaces;
    }
};

}  // namespace GAME_TESTING
