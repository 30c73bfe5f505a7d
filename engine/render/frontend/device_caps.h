#pragma once

// What the selected render device's name tells of it: whether it runs on
// OpenGL, whether it transforms vertices on the graphics processor ("GPU")
// and whether it is a pure device ("PURE"). Setup reads the chosen
// renderer's name; parts that scale their work by the device (the sky's
// star count) ask the flags.

namespace RENDER {

struct DEVICE_NAME_FLAGS {
    bool openGL = false;
    bool gpu = false;
    bool pure = false;
};

// Sets the flags from substrings of the name ("OpenGL", "GPU", "PURE"); a
// null name clears them.
void ParseDeviceCaps(const char* deviceName);
const DEVICE_NAME_FLAGS& GetDeviceNameFlags();

}  // namespace RENDER
