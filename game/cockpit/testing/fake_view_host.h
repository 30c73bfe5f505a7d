/*
 * Answers the view code's questions from public fields that a test sets beforehand, and keeps what
 * the view code sends back so the test can check it afterwards. While recording is true, Film()
 * hands out the embedded film, whose writers append one byte vector per call with the opcode
 * first, and Of() picks out those of one opcode. The records, key presses and selected turrets
 * pile up in call order over the life of the host, so a test that counts them must allow for its
 * earlier calls.
 */
#pragma once

// Test support: the views' host as plain values, with the film's view
// records written as bytes (the film's own record forms).

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "cockpit/cockpit_descr.h"
#include "cockpit/view_host.h"

namespace COCKPIT_TESTING {

struct RECORDING_VIEW_FILM : COCKPIT::VIEW_FILM {
    std::vector<std::vector<std::uint8_t>> records;

    // Appends a scaled value as two bytes, low byte first. The fraction is cut off towards zero:
    // 1.0 at scale 10000 becomes 10000 (0x2710) and is stored as 0x10, 0x27. The step through a
    // signed integer lets negative values wrap in a defined way, so -0.5 gives -5000 and is stored
    // as 60536.
    static void U16(std::vector<std::uint8_t>& r, float value, float scale) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int32_t>(value * scale));
        r.push_back(static_cast<std::uint8_t>(v & 0xFF));
        r.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void WriteViewMode(int mode, int previous) override {
        records.push_back({15, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(previous)});
    }
    void WriteViewAngles(int record, float first, float second) override {
        std::vector<std::uint8_t> r{static_cast<std::uint8_t>(record)};
        U16(r, first, 10000.0f);
        U16(r, second, 10000.0f);
        records.push_back(r);
    }
    void WriteViewValue(int record, float value) override {
        std::vector<std::uint8_t> r{static_cast<std::uint8_t>(record)};
        // Record 23 keeps four decimals like the angles; the other values keep one, so 6.5 is
        // stored as 65.
        U16(r, value, record == 23 ? 10000.0f : 10.0f);
        records.push_back(r);
    }
    void WriteOrbitDistance(float) override { records.push_back({29}); }
    void WriteOrbitCentre(const float*) override { records.push_back({30}); }
    void WriteRecedeOrientation(const float*, const float*) override { records.push_back({31}); }
    void WriteTurretAim(int, int) override { records.push_back({177}); }
    // Both numbers share one byte, the first in the high half: 3 and 5 give 0x35. Values above 15
    // lose their upper bits.
    void WriteTargetSelect(int first, int second) override {
        records.push_back({178, static_cast<std::uint8_t>((first & 0x0F) << 4 | (second & 0x0F))});
    }
    // The records of one opcode.
    std::vector<std::vector<std::uint8_t>> Of(std::uint8_t opcode) const {
        // Copies in writing order, so records written later do not show up in a result already
        // taken.
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& r : records)
            if (!r.empty() && r[0] == opcode)
                out.push_back(r);
        return out;
    }
};

struct FAKE_VIEW_HOST : COCKPIT::VIEW_HOST {
    bool missionRuns = false;
    bool filmPlays = false;
    bool recording = false;
    RECORDING_VIEW_FILM film;
    bool hasCockpit = false;
    COCKPIT::COCKPIT_DESCR cockpit;
    float ground = 0.0f;
    float viewRange = 6.0f;
    float terrainExtent = 0.0f;
    bool metric = true;
    bool narrow = false;
    bool headLimited = false;
    std::set<int> held;
    std::vector<std::pair<int, int>> viewKeys;
    int worldCamera = 0;
    int stored = 0;
    COCKPIT::VIEW_SETTINGS settings{};
    int ticks = 1;
    float velocity[3] = {};
    // The film turret answered: the film plane, its turret, the gunner's eye
    // and the aim (filmTurret -1: none).
    const INTERFACE_OBJECT* filmPlane = nullptr;
    int filmTurret = -1;
    float filmTurretEye[3] = {}, filmTurretAim[3] = {0.0f, 1.0f, 0.0f};
    const PLANES::PLN_3D_TURRET_DESCR* filmTurretParts = nullptr;
    // The gunner positions the mission was asked for, and the model the
    // turret scene holds.
    std::vector<int> turretsSelected;
    OBJECT* turretScene = nullptr;

    bool MissionRuns() override { return missionRuns; }
    bool FilmPlays() override { return filmPlays; }
    // Leaves out untouched unless the answer is TURRET.
    COCKPIT::FILM_TURRET FilmTurret(const INTERFACE_OBJECT& plane, int turret,
                                    COCKPIT::FILM_TURRET_VIEW& out) override {
        // Planes are told apart by address; with filmPlane left null no plane matches.
        if (&plane != filmPlane)
            return COCKPIT::FILM_TURRET::NO_FILM_PLANE;
        // The test for a negative number is needed because filmTurret is -1 when there is none,
        // and a request for -1 would otherwise match it.
        if (turret < 0 || turret != filmTurret)
            return COCKPIT::FILM_TURRET::NO_TURRET;
        for (int i = 0; i < 3; ++i) out.eye[i] = filmTurretEye[i], out.aim[i] = filmTurretAim[i];
        out.turret = filmTurretParts;
        return COCKPIT::FILM_TURRET::TURRET;
    }
    COCKPIT::VIEW_FILM* Film() override { return recording ? &film : nullptr; }
    const COCKPIT::COCKPIT_DESCR* Cockpit() override { return hasCockpit ? &cockpit : nullptr; }
    float GroundHeight(float, float) override { return ground; }
    float ViewRangeFactor() override { return viewRange; }
    float TerrainExtent() override { return terrainExtent; }
    bool MetricUnits() override { return metric; }
    bool NarrowView() override { return narrow; }
    bool HeadMovementLimited() override { return headLimited; }
    bool KeyHeld(int code) override { return held.count(code) != 0; }
    void HandleViewKey(int mode, int kind) override { viewKeys.emplace_back(mode, kind); }
    void SelectWorldCamera(int camera) override { worldCamera = camera; }
    // The count tells a repeated store of equal settings from no store at all.
    void StoreViewSettings(const COCKPIT::VIEW_SETTINGS& s) override {
        settings = s;
        ++stored;
    }
    int FrameTicks() override { return ticks; }
    void SelectViewTurret(int index) override { turretsSelected.push_back(index); }
    void SetTurretSceneObject(OBJECT* model) override { turretScene = model; }
    // Every object moves at the same velocity.
    void ObjectVelocity(const INTERFACE_OBJECT&, float out[3]) override {
        for (int i = 0; i < 3; ++i) out[i] = velocity[i];
    }
};

}  // namespace COCKPIT_TESTING
