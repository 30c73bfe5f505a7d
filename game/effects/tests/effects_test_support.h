#pragma once

// Shared pieces of the effects tests: fatal errors caught as exceptions
// (with their message), the recording renderer set up for a test, a fake
// game clock, descriptions written as text, and a world's scene list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/fatal_error.h"
#include "effects/effect_description.h"
#include "effects/particle_system.h"
#include "effects/stream_drawing.h"
#include "files/fatal_report.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace EFFECTS_TESTING {

// Fatal errors raise std::runtime_error carrying the report's message.
class CATCH_FATAL {
public:
    CATCH_FATAL() {
        hook_ = GAME::SetReportHook([](const char*, const char* text, const char*) { Message() = text; });
        handler_ = CORE::SetFatalHandler([](const char*) { throw std::runtime_error(Message()); });
    }
    ~CATCH_FATAL() {
        CORE::SetFatalHandler(handler_);
        GAME::SetReportHook(hook_);
    }
    CATCH_FATAL(const CATCH_FATAL&) = delete;
    CATCH_FATAL& operator=(const CATCH_FATAL&) = delete;
    static std::string& Message() {
        static std::string message;
        return message;
    }

private:
    GAME::REPORT_HOOK hook_;
    CORE::FATAL_HANDLER handler_;
};

// The description of the text; the fatal message, or "" when read.
inline std::string Read(const std::string& text, EFFECTS::VEX_PARTICLE_SYSTEM_PARAM& out) {
    CATCH_FATAL fatal;
    try {
        EFFECTS::ReadEffectLines(EFFECTS::SplitLines(text), "fixture.txt", out);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// A fake game clock the effects read.
inline std::uint32_t& FakeNow() {
    static std::uint32_t now = 0;
    return now;
}

// The recording renderer for one test, and the fake clock at 0.
class RENDERED : public testing::Test {
protected:
    void SetUp() override {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Effects' renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        FakeNow() = 100000;
        EFFECTS::SetEffectClock([] { return FakeNow(); });
        RENDER_TESTING::CallLog().Clear();
    }
    void TearDown() override {
        EFFECTS::SetEffectClock(nullptr);
        // Textures cached under this renderer go with it, not with a later one.
        EFFECTS::ClearEffectTextures();
        RENDER::Shutdown();
        factory_.reset();
    }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

// One local particle stream of the given extra stream-pattern lines over
// defaults: life 1, birth rate 25, generation period 1, size 1, white.
inline std::string OneStream(const std::string& extra, const char* type = "PARTICLES") {
    return std::string(
               "[Emitter pattern]\nNumber 1\nEmitterType STATIC\n[Emitter]\nNumber 1\nEmitterPattern 1\n") +
           "[Stream pattern]\nNumber 1\nStreamType " + type +
           "\nBeginGenerate 0 0\nGenerationPeriod 1\nBirthRate 25\nInstantGeneration NO\nVelocity  0 0\n"
           "ParticleLife 1 1\nSizeOriginal 1 1\nSizeModifier {0 1}\nDiffuseSteps {0 1 1 1 1}\n"
           "TextureName fx_spot.tga\nIsAddOperation YES\n" +
           extra + "[Stream]\nEmitter 1\nStreamPattern 1\n";
}

// The scene list of a world: objects in it, none deleted here.
class FAKE_OBJECT_WORLD : public OBJECT_WORLD {
public:
    std::vector<OBJECT*> listed;
    void AddCamDependedObject(OBJECT* model) override { listed.push_back(model); }
    void DeleteCamDependedObject(OBJECT* model, bool destroy) override {
        std::erase(listed, model);
        if (destroy)
            DeleteSceneObject(model);
    }
    void AddSecondSceneObject(OBJECT*) override {}
    void DeleteSecondSceneObject(OBJECT*, bool) override {}
    bool Lists(const OBJECT* o) const { return std::find(listed.begin(), listed.end(), o) != listed.end(); }
};

}  // namespace EFFECTS_TESTING
