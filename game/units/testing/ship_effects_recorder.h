#pragma once

// A recording SHIP_EFFECTS for tests: every call becomes a line
// ("smoke 14 #3", "stop smoke #3", "release smoke #3", "sound 519", "stop
// sound 519", "wake #1", "fade wake #1", "restart wake #1", "sinking
// C_SHIPTRAIL C_SHIP_DEMISE C_O_DEMISE 666"), installed while it lives.

#include <string>
#include <vector>

#include "units/ships/ship_effects.h"

namespace AI {

class SHIP_EFFECTS_RECORDER final : public SHIP_EFFECTS {
public:
    SHIP_EFFECTS_RECORDER() { InstallShipEffects(this); }
    ~SHIP_EFFECTS_RECORDER() { InstallShipEffects(nullptr); }
    SHIP_EFFECTS_RECORDER(const SHIP_EFFECTS_RECORDER&) = delete;
    SHIP_EFFECTS_RECORDER& operator=(const SHIP_EFFECTS_RECORDER&) = delete;

    int AddSmoke(int effect, const VECTOR3&) override {
        lines.push_back("smoke " + std::to_string(effect) + " #" + std::to_string(next_));
        return next_++;
    }
    void StopSmoke(int smoke) override { lines.push_back("stop smoke #" + std::to_string(smoke)); }
    void ReleaseSmoke(int smoke) override { lines.push_back("release smoke #" + std::to_string(smoke)); }
    void StartSound(int id, int, int, const VECTOR3&) override {
        lines.push_back("sound " + std::to_string(id));
    }
    void StopSound(int id) override { lines.push_back("stop sound " + std::to_string(id)); }
    int MakeWake(const std::uint8_t*, std::size_t bytes, const VECTOR3&, const VECTOR3&) override {
        lines.push_back("wake #" + std::to_string(next_) + " of " + std::to_string(bytes));
        return next_++;
    }
    void FadeWake(int wake) override { lines.push_back("fade wake #" + std::to_string(wake)); }
    void RestartWake(int wake) override { lines.push_back("restart wake #" + std::to_string(wake)); }
    void StartSinking(const char* a, const char* b, const char* c, int number, const VECTOR3&,
                      OBJECT*) override {
        lines.push_back(std::string("sinking ") + a + " " + b + " " + c + " " + std::to_string(number));
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    // The lines that begin with the text (a sinking's number counts up
    // through the whole program, so tests match the words before it).
    int CountStarting(const std::string& text) const {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(text, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;

private:
    int next_ = 1;
};

}  // namespace AI
