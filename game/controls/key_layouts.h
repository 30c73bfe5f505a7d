#pragma once

// What the transitions ask of the key layouts and the input devices between
// games (the layouts' loading, the device's acquiring, the device report),
// which are still to come: the shell installs their interface at start.

struct KEY_LAYOUTS {
    static constexpr const char* kInterfaceName = "KEY_LAYOUTS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~KEY_LAYOUTS();

    virtual void LoadKeyLayouts() = 0;
    virtual void ReacquireInputDevice() = 0;
    // The report of the input devices written before a mission starts.
    virtual void WriteInputDeviceReport() = 0;
};
