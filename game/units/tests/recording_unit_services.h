#pragma once

// The units' damage session and event log, recording what reaches them:
// the session is online unless told otherwise; the log is on, weapon entry
// 0 is "20mm", side 0 is "US".

#include <cstdint>
#include <string>
#include <vector>

#include "units/tanks/tank_group_session.h"
#include "units/unit_damage_session.h"
#include "units/unit_event_log.h"

namespace UNITS_TESTING {

struct RECORDING_SESSION final : AI::UNIT_DAMAGE_SESSION {
    bool online = true;
    struct REPORT {
        std::uint32_t target;
        int attacker, damage;
    };
    std::vector<REPORT> reports;
    bool Online() const override { return online; }
    void ReportDamage(std::uint32_t target, int attacker, int damage) override {
        reports.push_back({target, attacker, damage});
    }
};

struct RECORDING_EVENT_LOG final : AI::UNIT_EVENT_LOG {
    struct LINE {
        int kind, text;
        std::string line;
    };
    std::vector<LINE> lines;
    bool KillLogOn() const override { return true; }
    void LogEvent(int kind, int text, const char* line) override { lines.push_back({kind, text, line}); }
    const char* WeaponName(int index) const override { return index == 0 ? "20mm" : nullptr; }
    const char* SideName(int side) const override { return side == 0 ? "US" : "other"; }
};

// The tank groups' session, online unless told otherwise: the visibility
// entries and side texts it was given; places read "<x>:<y>", side 0 "US".
struct RECORDING_GROUP_SESSION final : AI::TANK_GROUP_SESSION {
    bool online = true;
    struct SHOWN {
        int shown, number;
        bool operator==(const SHOWN&) const = default;
    };
    struct TEXT {
        std::string text;
        int side;
    };
    std::vector<SHOWN> shown;
    std::vector<TEXT> texts;
    bool Online() const override { return online; }
    void ReportVisibility(int flag, int number) override { shown.push_back({flag, number}); }
    void SendSideText(const std::string& text, int side) override { texts.push_back({text, side}); }
    std::string MapText(const VECTOR3& p) override {
        return std::to_string(static_cast<int>(p.x)) + ":" + std::to_string(static_cast<int>(p.y));
    }
    std::string SideName(int side) override { return side == 0 ? "US" : "other"; }
};

// Sets the group session for a test's life.
struct GROUP_SESSION_SET {
    explicit GROUP_SESSION_SET(AI::TANK_GROUP_SESSION* session) { AI::TankGroupSession() = session; }
    ~GROUP_SESSION_SET() { AI::TankGroupSession() = nullptr; }
};

}  // namespace UNITS_TESTING
