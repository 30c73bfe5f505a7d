// The weather page's readers of the wind parameter string and of a typed
// speed range (the text up to the first newline is typed, the rest is the
// string): every reader of every wind type, then the string written from
// what was read is read again and must give the same numbers (a crash, a
// read past the text or a changed value is a finding).

#include <cstdlib>
#include <string>

#include "arena_setup/options/weather_wind_string.h"
#include "fuzz_engine.h"

namespace {

void Same(double a, double b) {
    if (UI::GText(a) != UI::GText(b))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string typed = split == std::string::npos ? input : input.substr(0, split);
    const std::string parameters = split == std::string::npos ? std::string() : input.substr(split + 1);
    UI::ReadTypedSpeedRange(typed.c_str());

    const char* p = parameters.c_str();
    for (int type = UI::kConstantWind; type <= UI::kRotateWind; ++type) {
        UI::WIND_SETTINGS read;
        if (type == UI::kRotateWind) {
            const UI::SPEED_RANGE range = UI::ReadWindSpeedRange(p);
            read.lower = range.lower;
            read.upper = range.upper;
            read.swingTime = UI::ReadWindSwingTime(p);
        } else {
            read.lower = UI::ReadWindSpeed(p);
        }
        const double direction = UI::ReadWindDirection(p);
        read.direction = direction > -1e9 && direction < 1e9 ? static_cast<std::int32_t>(direction) : 0;
        read.rotationTime = UI::ReadWindRotationTime(p, type);
        UI::PeriodText(read.rotationTime);

        const std::optional<std::string> written = UI::WindSettingsText(type, read);
        if (!written.has_value())
            std::abort();
        const char* w = written->c_str();
        if (type == UI::kRotateWind) {
            const UI::SPEED_RANGE again = UI::ReadWindSpeedRange(w);
            Same(again.lower, read.lower);
            Same(again.upper, read.upper);
            if (UI::ReadWindSwingTime(w) != read.swingTime)
                std::abort();
        } else {
            Same(UI::ReadWindSpeed(w), read.lower);
        }
        if (type == UI::kConstantWind && UI::ReadWindDirection(w) != read.direction)
            std::abort();
        if (type != UI::kConstantWind && UI::ReadWindRotationTime(w, type) != read.rotationTime)
            std::abort();
    }
    return 0;
}
