/*
 * Builds the controller list in three passes: one record per joystick found, then its ranges and
 * name-table entries, then the scales. Enumerate first empties the table, so DEVICE pointers taken
 * earlier are no longer valid afterwards.
 */
#include "input/device_table.h"

#include "input/device_names.h"
#include "platform/devices/haptics.h"

namespace PERIPHERALS {

void DEVICE::ComputeScales() {
    for (AXIS& axis : axes) axis.ComputeScale();
}

// Takes ownership. The index is read before the push and so equals the position; the returned
// reference survives later growth, because the vector moves the pointers and not the devices.
DEVICE& DEVICE_TABLE::Add(std::unique_ptr<DEVICE> device) {
    device->index = Count();
    devices_.push_back(std::move(device));
    return *devices_.back();
}

void DEVICE_TABLE::Enumerate(platform::HAPTIC_SERVICE& haptics) {
    Release();
    maximumCount_ = platform::kJoystickPortCount;
    for (const platform::JOYSTICK_DESCRIPTION& found : platform::EnumerateJoysticks()) {
        if (Count() >= maximumCount_)
            break;
        auto device = std::make_unique<DEVICE>();
        device->name = found.name.empty() ? "Noname" : found.name.c_str();
        device->deviceType = DeviceTypeFor(found.kind, device->name);
        device->instance = found.instance;
        device->joystickNumber = found.port;
        device->buttonCount = found.buttonCount;
        device->hatCount = found.hatCount;
        device->forceFeedback = haptics.HasForceFeedback(found.port) ? 1 : 0;
        Add(std::move(device));
    }
    for (auto& device : devices_) {
        if (device->joystickNumber >= maximumCount_)
            break;
        platform::JOYSTICK_RANGES ranges;
        // A device without ranges keeps its zero ranges and misses the name table, so its scales
        // become 0.
        if (!platform::GetJoystickRanges(device->joystickNumber, ranges))
            continue;
        for (int axis = 0; axis < kAxisCount; ++axis) {
            device->axes[axis].minimum = ranges.minimum[axis];
            device->axes[axis].maximum = ranges.maximum[axis];
            device->axes[axis].usable = ranges.maximum[axis] != ranges.minimum[axis] ? 1 : 0;
        }
        ApplyDeviceNameTable(*device);
    }
    // Runs last, since the name table may have replaced the ends the scale is computed from.
    for (auto& device : devices_) device->ComputeScales();
}

}  // namespace PERIPHERALS
