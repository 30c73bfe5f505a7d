#pragma once

// A console variable of the sky that refuses changes while a network session
// sets what every player sees (`SkySettingsLocked`), saying so.

#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "sky/sky_colours.h"

namespace SKY {

// INNER is the plain wrapper of the value (a float's, a switch's).
template <typename INNER, typename VALUE>
class SKY_LOCKED_WRAPPER
    : public CONSOLE::CLONEABLE<SKY_LOCKED_WRAPPER<INNER, VALUE>, CONSOLE::VARIABLE_WRAPPER> {
public:
    // `refusal` is what the variable's name is followed by when refused.
    SKY_LOCKED_WRAPPER(VALUE* target, const char* name, const char* refusal)
        : inner_(target), name_(name), refusal_(refusal) {}
    void Invoke(const CORE::STRING& text) override {
        if (SkySettingsLocked()) {
            CONSOLE::Printf("%s: %s\n", name_, refusal_);
            return;
        }
        inner_.Invoke(text);
    }
    void GetValue(CORE::STRING& out) const override { inner_.GetValue(out); }

private:
    INNER inner_;
    const char* name_;
    const char* refusal_;
};

inline constexpr const char* kCloudsSetBySession = "the clouds are set by the session";
inline constexpr const char* kSkySetBySession = "the sky is set by the session";

using SKY_LOCKED_FLOAT = SKY_LOCKED_WRAPPER<CONSOLE::FP_NUMERIC_WRAPPER<float>, float>;
using SKY_LOCKED_SWITCH = SKY_LOCKED_WRAPPER<CONSOLE::BOOL_WRAPPER, int>;

}  // namespace SKY
