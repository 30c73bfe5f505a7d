#pragma once

// The table of enumerated game controllers, in the joystick service's order.

#include <memory>
#include <vector>

#include "input/device.h"

namespace platform {
class HAPTIC_SERVICE;
}

namespace PERIPHERALS {

class DEVICE_TABLE {
public:
    int Count() const { return static_cast<int>(devices_.size()); }
    DEVICE* At(int index) const { return devices_[index].get(); }
    // The most devices the table takes: one per joystick-service port.
    int MaximumCount() const { return maximumCount_; }

    // Drops every record (the caller has released their force feedback).
    void Release() { devices_.clear(); }
    // Lists the attached controllers: identity and capabilities, calibration
    // ranges as the devices report them, the device-name table, the scales.
    void Enumerate(platform::HAPTIC_SERVICE& haptics);

    // A record made by hand (tests and tools); it takes the next index.
    DEVICE& Add(std::unique_ptr<DEVICE> device);

private:
    std::vector<std::unique_ptr<DEVICE>> devices_;
    int maximumCount_ = 0;
};

}  // namespace PERIPHERALS
