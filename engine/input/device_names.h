#pragma once

// What the device's name says about it: the device-type word (this is where
// rudder pedals are recognised, SDL having no such kind) and the table of
// known controllers with their fixed ranges and force-feedback traits.

#include "platform/devices/input_devices.h"

namespace CORE {
class STRING;
}

namespace PERIPHERALS {

struct DEVICE;

// The device-type word of a controller: the kind SDL reports, except that a
// controller whose name contains "rudder" or "pedal" (in any letter case) is
// taken for rudder pedals (supplemental kind, subtype 13).
unsigned DeviceTypeFor(platform::JOYSTICK_KIND kind, const CORE::STRING& name);

// Clears the precise, force-wheel, ramp-effect, twin-axis and rotated flags,
// then applies the table of known controller names in its order. Usable
// flags are left as they are.
void ApplyDeviceNameTable(DEVICE& device);

}  // namespace PERIPHERALS
