#pragma once

// The arena's tables that the server keeps up to date while a player is in
// an arena: the camp states (5 camps of 40 words, read by the HQ, map and
// arena-reset screens, which clear the change marks), the mission groups
// of the map, the friendly objects and object places of the map, the
// plane type table, the last scene-state blob, the map marker and the
// flight's start time. One program-wide instance (ArenaTables()).

#include <array>
#include <cstdint>
#include <vector>

class ARENA_TABLES {
public:
    static constexpr int kCamps = 5;
    static constexpr int kCampWords = 40;
    static constexpr int kPlaneTypes = 128;

    struct MISSION_GROUP {
        std::int32_t sizeClass = -1;
        std::int32_t kind = 0;
        std::int32_t subKind = 0;
        std::int32_t values[2] = {};
        std::int32_t type = 0;
        std::int32_t second = 0;
        float points[2][3] = {};  // x, y and the ground height there
        std::int32_t group = -1;
    };
    struct MAP_ENTRY {
        std::int32_t iconKind = 1;  // 2 for flagged entries
        std::int32_t flag = 0;
        std::int32_t camp = 0;
        float position[3] = {};
        std::int32_t key = -1;
    };

    // Empties what belongs to one arena (camp marks, groups, the blob).
    void ClearArena();

    // Words outside the camp's record are not written.
    void SetCampWords(int camp, int first, const std::int32_t* words, int count);
    std::int32_t CampWord(int camp, int word) const;
    // The camp record read by byte offset as messages 43 and 45 fill it: a
    // 32-bit integer, a double held in two words (low word first), and
    // whether message 43 gave the camp's record (byte 148).
    static constexpr int kCampPresentWord = 37;
    std::int32_t CampInt(int camp, int byteOffset) const { return CampWord(camp, byteOffset / 4); }
    double CampDouble(int camp, int byteOffset) const;
    bool CampPresent(int camp) const { return CampWord(camp, kCampPresentWord) != 0; }

    std::vector<MISSION_GROUP>& MissionGroups() { return groups_; }
    std::vector<MAP_ENTRY>& FriendlyObjects() { return friendly_; }
    std::vector<MAP_ENTRY>& ObjectPlaces() { return places_; }

    void SetPlaneTypes(const std::uint16_t* entries, int count);
    std::uint16_t PlaneType(int index) const {
        return planeTypes_[static_cast<std::size_t>(index & (kPlaneTypes - 1))];
    }
    int PlaneTypeCount() const { return planeTypeCount_; }

    void SetSceneStates(const std::uint8_t* blob, int length);
    const std::vector<std::uint8_t>& SceneStates() const { return sceneStates_; }

    void SetMapMarker(int kind, const float position[3]);
    int MapMarkerKind() const { return markerKind_; }
    const float* MapMarker() const { return marker_; }

    void SetFlightStart(std::uint32_t time) { flightStart_ = time; }
    std::uint32_t FlightStart() const { return flightStart_; }

private:
    std::array<std::array<std::int32_t, kCampWords>, kCamps> camps_{};
    std::vector<MISSION_GROUP> groups_;
    std::vector<MAP_ENTRY> friendly_;
    std::vector<MAP_ENTRY> places_;
    std::array<std::uint16_t, kPlaneTypes> planeTypes_{};
    int planeTypeCount_ = 0;
    std::vector<std::uint8_t> sceneStates_;
    int markerKind_ = -1;
    float marker_[3] = {};
    std::uint32_t flightStart_ = 0;
};

ARENA_TABLES& ArenaTables();
