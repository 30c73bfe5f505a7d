// The "Input devices" subscriber of the set-up events: mouse, joystick,
// rudder and throttle by name, and the force-feedback switch.

#include "console/output/console_output.h"
#include "console/window/application_window.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "input/peripherals.h"
#include "setup/input_devices_page.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/stream_fields.h"

namespace SUBSYSTEMS_SETUP {
namespace PERIPHERALS_SETUP_PAGE {

namespace {

void Report(int selected, const CORE::STRING& name, const char* role) {
    // Both formats take the name and then the role, so a stick named X gives "X selected as
    // joystick"; the mouse passes an empty role.
    CONSOLE::PrintfInfo(selected ? "%s selected%s" : "%s not selected%s", name.c_str(), role);
}

}  // namespace

// Carries the four device names and the force-feedback switch through the set-up events. The
// devices are probed first, so that the page has names to list; the names are then restored or
// edited, and INITIALIZE_EVENT selects the devices by them. From then on UPDATE_EVENT polls the
// devices until DEINITIALIZE_EVENT finalizes them.
class SD_P : public subscriber2<PREPARE_TO_INITIALIZE_EVENT>,
             public subscriber2<CREATE_SETUP_PAGES>,
             public subscriber2<SAVE_RESTORE_SETTINGS_EVENT>,
             public subscriber2<INITIALIZE_EVENT>,
             public subscriber2<UPDATE_EVENT>,
             public subscriber2<DEINITIALIZE_EVENT>,
             public subscriber2<DUMP_USER_SETTINGS> {
public:
    void OnEvent(PREPARE_TO_INITIALIZE_EVENT*) override { PERIPHERALS::ProbeDevices(); }

    void OnEvent(CREATE_SETUP_PAGES* event) override {
        if (!PageMatches(event->pattern, kInputDevicesPage))
            return;
        CHOICES& c = GetChoices();
        // The page registers itself in its constructor, so the pointer isn't kept. The names
        // belong to the shared choices, but the force-feedback switch is a PERIPHERALS global, and
        // Store writes straight into it.
        new SETUP_DIALOG::RENDER_SELECT4(c.mouse, c.joystick, c.rudder, c.throttle,
                                         PERIPHERALS::g_ForceFeedbackEnabled);
    }

    void OnEvent(SAVE_RESTORE_SETTINGS_EVENT* event) override {
        CHOICES& c = GetChoices();
        SaveRestorePageStream(
            *event, kInputDevicesPage, kInputDevicesClass,
            [&c](VFS::OSTREAM& stream) {
                // The order of these writes is the stream's layout and must match the reads below:
                // mouse, joystick, force feedback, rudder, throttle. The switch sits between the
                // names, so moving one line on one side only would make every later field read
                // wrongly.
                SETTINGS_STREAM::WriteText(stream, c.mouse);
                SETTINGS_STREAM::WriteText(stream, c.joystick);
                SETTINGS_STREAM::WriteInt32(stream, PERIPHERALS::g_ForceFeedbackEnabled);
                SETTINGS_STREAM::WriteText(stream, c.rudder);
                SETTINGS_STREAM::WriteText(stream, c.throttle);
            },
            [&c](VFS::ISTREAM& stream) {
                // All five fields are read into locals before any is assigned, so a read that
                // throws midway leaves the former choices whole instead of mixing old and new
                // devices.
                const CORE::STRING mouse = SETTINGS_STREAM::ReadText(stream);
                const CORE::STRING joystick = SETTINGS_STREAM::ReadText(stream);
                const int forceFeedback = SETTINGS_STREAM::ReadInt32(stream);
                const CORE::STRING rudder = SETTINGS_STREAM::ReadText(stream);
                const CORE::STRING throttle = SETTINGS_STREAM::ReadText(stream);
                c.mouse = mouse;
                c.joystick = joystick;
                PERIPHERALS::g_ForceFeedbackEnabled = forceFeedback;
                c.rudder = rudder;
                c.throttle = throttle;
            });
    }

    void OnEvent(INITIALIZE_EVENT*) override {
        const CHOICES& c = GetChoices();
        // The peripherals are initialised with the main window before any device is selected.
        PERIPHERALS::Initialize(APPLICATION::GetMainWindow(), 1, 0, 0, 0);
        // Each device is selected on its own. A name that can't be selected is only reported and
        // the next role is still tried, so a missing rudder doesn't cost the user the throttle.
        Report(PERIPHERALS::SelectMouse(c.mouse.c_str(), 1), c.mouse, "");
        Report(PERIPHERALS::SelectJoystick(c.joystick.c_str(), -1, -1), c.joystick, " as joystick");
        Report(PERIPHERALS::SelectRudder(c.rudder.c_str(), -1), c.rudder, " as rudder");
        Report(PERIPHERALS::SelectThrottle(c.throttle.c_str(), -1), c.throttle, " as throttle");
    }

    void OnEvent(UPDATE_EVENT*) override { PERIPHERALS::Poll(); }
    void OnEvent(DEINITIALIZE_EVENT*) override { PERIPHERALS::Finalize(); }
    void OnEvent(DUMP_USER_SETTINGS*) override {}
};

WAKEUP<SD_P, 0> g_subscriber;

}  // namespace PERIPHERALS_SETUP_PAGE
}  // namespace SUBSYSTEMS_SETUP
