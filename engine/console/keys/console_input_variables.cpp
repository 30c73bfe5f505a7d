/*
 * Exposes the input settings as console variables for as long as the console runs. A registrar
 * object listens for the console's start and shutdown events and calls the register and unregister
 * functions, which work on one shared settings object.
 */
#include "console/keys/console_input_variables.h"

#include "console/keys/input_path.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"

namespace CONSOLE {

namespace {

// Registers the variables when the console starts and removes them when it
// shuts down.
class INPUT_VARIABLES_REGISTRAR : public subscriber2<CONSOLE_INITIALIZATION_EVENT>,
                                  public subscriber2<CONSOLE_FINALIZATION_EVENT> {
public:
    // The event's pointer type alone picks the overload; its contents are not used.
    void OnEvent(CONSOLE_INITIALIZATION_EVENT*) override { RegisterInputVariables(); }
    void OnEvent(CONSOLE_FINALIZATION_EVENT*) override { UnregisterInputVariables(); }
};

WAKEUP<INPUT_VARIABLES_REGISTRAR, 0> g_registrar;

}  // namespace

// The wrappers are given addresses of fields in this object, so it must outlive their
// registration. Being static, it keeps its address, and its values remain after the variables are
// unregistered.
INPUT_VARIABLES& GetInputVariables() {
    static INPUT_VARIABLES variables;
    return variables;
}

void RegisterInputVariables() {
    INPUT_VARIABLES& v = GetInputVariables();
    RegisterVariable("m_sensitivity", "", FP_NUMERIC_WRAPPER<float>(&v.mouseSensitivity), 1, 0);
    RegisterVariable("m_rsensitivity", "", FP_NUMERIC_WRAPPER<float>(&v.mouseAxisSensitivity), 1, 0);
    RegisterVariable("m_wsensitivity", "", FP_NUMERIC_WRAPPER<float>(&v.wheelSensitivity), 1, 0);
    RegisterVariable("j_sensitivity", "", FP_NUMERIC_WRAPPER<float>(&v.joystickSensitivity), 1, 0);
    RegisterVariable("m_xsize", "", FP_NUMERIC_WRAPPER<float>(&v.cursorXSize), 1, 0);
    RegisterVariable("m_ysize", "", FP_NUMERIC_WRAPPER<float>(&v.cursorYSize), 1, 0);
    RegisterVariable("m_color", "", FRGB_WRAPPER(v.cursorColor), 1, 0);
    RegisterVariable("m_alpha", "", FP_NUMERIC_WRAPPER<float>(&v.cursorAlpha), 1, 0);
    RegisterVariable("m_fps", "", FP_NUMERIC_WRAPPER<float>(&v.cursorFps), 1, 0);
    // Has no field here: reads and writes go through the two input path functions.
    RegisterVariable("con_ipathopen", "", BIFUNCTIONAL_BOOL_WRAPPER(SetInputPathOpen, IsInputPathOpen), 0, 0);
}

void UnregisterInputVariables() {
    // Together these patterns must cover every name registered above. The first takes
    // m_sensitivity, m_rsensitivity, m_wsensitivity and j_sensitivity, the second m_xsize and
    // m_ysize; a new variable that fits none needs its own entry.
    for (const char* pattern : {"?_*sensitivity", "m_?size", "m_color", "m_alpha", "m_fps", "con_ipathopen"})
        UnregisterVariables(pattern);
}

}  // namespace CONSOLE
