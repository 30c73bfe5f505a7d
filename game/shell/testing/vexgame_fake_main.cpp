// vexgame on the recording renderer: the whole program (entry, data mount,
// engine start, loop, shut-down) without a graphics device, for the tests'
// headless start. The OpenGL renderer is switched off ("-xd8render"). With
// VEXGAME_CALL_LOG set, the renderer's calls are written to that file, one
// a line, when the program ends; without it none are recorded (formatting
// every call of a long run cost about half its time).

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/storage/whole_files.h"

#include "core/runtime/wakeup.h"
#include "render/testing/fake_renderer.h"
#include "shell/application/program_entry.h"

namespace {

class FAKE_RENDERERS : public RENDER_TESTING::FAKE_RENDERER_FACTORY {
public:
    FAKE_RENDERERS() : FAKE_RENDERER_FACTORY({Config()}) {}

private:
    // Answers as the Direct3D 8 interface, as the OpenGL renderer does.
    static RENDER_TESTING::FAKE_RENDERER_CONFIG Config() {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Fake renderer (DirectX 8)";
        return config;
    }
};

WAKEUP<FAKE_RENDERERS, 0> fakeRenderers;

}  // namespace

int main(int argc, char** argv) {
    const char* callLogPath = std::getenv("VEXGAME_CALL_LOG");
    RENDER_TESTING::CallLog().SetRecording(callLogPath != nullptr);
    std::vector<char*> arguments(argv, argv + argc);
    char noGlRenderer[] = "-xd8render";
    arguments.push_back(noGlRenderer);
    arguments.push_back(nullptr);
    const int code = VexMain(argc + 1, arguments.data());
    if (callLogPath != nullptr) {
        std::string lines;
        for (const std::string& line : RENDER_TESTING::CallLog().Lines()) lines += line + "\n";
        platform::ReplaceWholeFile(callLogPath, lines.data(), lines.size());
    }
    return code;
}
