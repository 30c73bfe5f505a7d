#include "render_d8/shaders/d8_podlo_shader.h"

#include "console/output/performance_counters.h"
#include "core/runtime/wakeup.h"
#include "render/shaders/podlo_settings.h"

namespace RENDER {

namespace {

int& LiveCount() {
    static int count = 0;
    return count;
}

// The first live shader enters the shared settings' console entries.
void AddShader() {
    if (LiveCount()++ == 0)
        RegisterPodloShaderVariables();
}

}  // namespace

D8_PODLO_SHADER::D8_PODLO_SHADER() {
    AddShader();
}

D8_PODLO_SHADER::D8_PODLO_SHADER(const D8_PODLO_SHADER& other)
    : SHADER(other), D8_SHADER_FLAVOUR(other), value(other.value) {
    AddShader();
}

D8_PODLO_SHADER::~D8_PODLO_SHADER() {
    // The last one takes the entries out and drops the noise texture.
    if (--LiveCount() == 0)
        UnregisterPodloShaderVariables();
}

int D8_PODLO_SHADER::Render(BGEOMETRIC&) {
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_APPLY_PODLO_SHADER));
    return 0;
}

int GetPodloShaderCount() {
    return LiveCount();
}

namespace {

class D8_PODLO_SHADER_FACTORY : public D8_SHADER_FACTORY {
public:
    const CORE::STRING& GetClassName() const override {
        static const CORE::STRING name("PODLO");
        return name;
    }
    SHADER* Create(D8_INTERFACE&, VFS::ISTREAM*) override { return new D8_PODLO_SHADER; }
};

WAKEUP<D8_PODLO_SHADER_FACTORY, 0> podloFactory;

}  // namespace

}  // namespace RENDER
