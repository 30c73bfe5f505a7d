#pragma once

// The console's input variables, registered when the console starts (on
// CONSOLE_INITIALIZATION_EVENT) and removed when it shuts down:
//
//   m_sensitivity   scale of mouse movement for the mouse position (1.0)
//   m_rsensitivity  scale of mouse movement for the mouse axes (1.0)
//   m_wsensitivity  extra scale of the wheel (1.0)
//   j_sensitivity   scale of the stick, throttle and rudder (1.0)
//   m_xsize, m_ysize, m_color, m_alpha, m_fps
//                   kept, listed and saved for the mouse cursor's look
//   con_ipathopen   the console input path (input_path.h), not saved
//
// All but con_ipathopen are saved by "saveall".

namespace CONSOLE {

struct INPUT_VARIABLES {
    float mouseSensitivity = 1.0f;
    float mouseAxisSensitivity = 1.0f;
    float wheelSensitivity = 1.0f;
    float joystickSensitivity = 1.0f;
    float cursorXSize = 0.12f;
    float cursorYSize = 0.15f;
    float cursorColor[3] = {1.0f, 1.0f, 1.0f};
    float cursorAlpha = 0.8f;
    float cursorFps = 3.0f;
};

// The values (they exist for the life of the process).
INPUT_VARIABLES& GetInputVariables();

// Registration and removal, as the console's start-up and shut-down run them.
void RegisterInputVariables();
void UnregisterInputVariables();

}  // namespace CONSOLE
