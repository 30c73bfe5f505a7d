#pragma once

// Shared pieces of the input suites: a recording force-feedback service, a
// hand-driven clock, a scratch folder for the calibration file, event
// recorders and a fixture that runs the module against virtual controllers.

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/window/application_window.h"
#include "core/runtime/events.h"
#include "input/force_feedback.h"
#include "input/joy_calibration_file.h"
#include "input/peripheral_events.h"
#include "input/peripherals.h"
#include "platform/devices/haptics.h"
#include "testing/scratch_folder.h"

namespace input_test {

// One SetEffect call as the device received it.
struct SENT_EFFECT {
    int effect;
    platform::HAPTIC_EFFECT parameters;
    unsigned changes;
};

// A force-feedback device that keeps what it is told.
class RECORDING_HAPTIC_DEVICE final : public platform::HAPTIC_DEVICE {
public:
    bool Acquire() override {
        ++acquired;
        return true;
    }
    void Unacquire() override { ++unacquired; }
    bool SetAutoCenter(bool on) override {
        autoCenter = on ? 1 : 0;
        return true;
    }
    int CreateEffect(const platform::HAPTIC_EFFECT& effect) override {
        created.push_back(effect.kind);
        live.insert(static_cast<int>(created.size()) - 1);
        return static_cast<int>(created.size()) - 1;
    }
    bool SetEffect(int effect, const platform::HAPTIC_EFFECT& parameters, unsigned changes) override {
        sent.push_back({effect, parameters, changes});
        return true;
    }
    platform::HAPTIC_STATUS GetEffectStatus(int) override { return platform::HAPTIC_STATUS::STOPPED; }
    void ReleaseEffect(int effect) override { live.erase(effect); }
    platform::SAFETY_SWITCH GetSafetySwitch() override { return platform::SAFETY_SWITCH::UNKNOWN; }

    // The calls sent to effects of one kind, in order.
    std::vector<SENT_EFFECT> SentTo(platform::HAPTIC_KIND kind) const {
        std::vector<SENT_EFFECT> found;
        for (const SENT_EFFECT& call : sent) {
            if (created[call.effect] == kind)
                found.push_back(call);
        }
        return found;
    }

    std::vector<platform::HAPTIC_KIND> created;  // by effect handle
    std::set<int> live;                          // effects not released
    std::vector<SENT_EFFECT> sent;
    int acquired = 0;
    int unacquired = 0;
    int autoCenter = -1;
};

// Every controller has force feedback; the devices opened stay inspectable
// (`last`) after the module has released them.
class RECORDING_HAPTIC_SERVICE final : public platform::HAPTIC_SERVICE {
public:
    bool HasForceFeedback(int) override { return forceFeedback; }
    std::unique_ptr<platform::HAPTIC_DEVICE> Open(int) override {
        auto device = std::make_unique<RECORDING_DEVICE_HANDLE>(*this);
        return device;
    }

    bool forceFeedback = true;
    std::shared_ptr<RECORDING_HAPTIC_DEVICE> last;

private:
    // Forwards to a shared recording device so tests see it after release.
    class RECORDING_DEVICE_HANDLE final : public platform::HAPTIC_DEVICE {
    public:
        explicit RECORDING_DEVICE_HANDLE(RECORDING_HAPTIC_SERVICE& service)
            : device_(std::make_shared<RECORDING_HAPTIC_DEVICE>()) {
            service.last = device_;
        }
        bool Acquire() override { return device_->Acquire(); }
        void Unacquire() override { device_->Unacquire(); }
        bool SetAutoCenter(bool on) override { return device_->SetAutoCenter(on); }
        int CreateEffect(const platform::HAPTIC_EFFECT& effect) override {
            return device_->CreateEffect(effect);
        }
        bool SetEffect(int effect, const platform::HAPTIC_EFFECT& parameters, unsigned changes) override {
            return device_->SetEffect(effect, parameters, changes);
        }
        platform::HAPTIC_STATUS GetEffectStatus(int effect) override {
            return device_->GetEffectStatus(effect);
        }
        void ReleaseEffect(int effect) override { device_->ReleaseEffect(effect); }
        platform::SAFETY_SWITCH GetSafetySwitch() override { return device_->GetSafetySwitch(); }

    private:
        std::shared_ptr<RECORDING_HAPTIC_DEVICE> device_;
    };
};

// The force-feedback clock, moved by hand (forward only).
inline double g_now = 100.0;
inline double FakeNow() {
    return g_now;
}

// Collects the events of one type while it exists.
template <class EVENT>
class EVENT_LOG : public subscriber2<EVENT> {
public:
    void OnEvent(EVENT* event) override { events.push_back(*event); }
    std::vector<EVENT> events;
};

// The module running against virtual controllers, the recording force
// feedback and the hand clock, with the calibration file in a scratch folder.
class PERIPHERALS_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        g_now += 1000.0;  // the clock never goes back: the send throttle is program-wide
        previousClock_ = PERIPHERALS::SetForceClock(FakeNow);
        previousService_ = PERIPHERALS::SetHapticService(&haptics);
        PERIPHERALS::SetCalibrationFolder(scratch.Path().c_str());
        APPLICATION::SetApplicationWindow(&window_);
        haptics.forceFeedback = false;
    }
    void TearDown() override {
        PERIPHERALS::Finalize();
        PERIPHERALS::SetForceClock(previousClock_);
        PERIPHERALS::SetHapticService(previousService_);
        PERIPHERALS::SetCalibrationFolder("");
        APPLICATION::SetApplicationWindow(nullptr);
    }

    // Initialize as the setup code does, with the application's window (a
    // stand-in token here).
    int Start() { return PERIPHERALS::Initialize(APPLICATION::GetMainWindow(), 1, 0, 0, 0); }

    RECORDING_HAPTIC_SERVICE haptics;
    TESTING::SCRATCH_FOLDER scratch;

private:
    int window_ = 0;
    PERIPHERALS::FORCE_CLOCK previousClock_ = nullptr;
    platform::HAPTIC_SERVICE* previousService_ = nullptr;
};

// The texts of a name list.
std::vector<std::string> Names(const CORE::ARRAY<CORE::STRING>& list);

}  // namespace input_test
