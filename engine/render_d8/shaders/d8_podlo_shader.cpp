#include "render_d8/shaders/d8_podlo_shader.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/performance_counters.h"
#include "core/runtime/wakeup.h"

namespace RENDER {

namespace {

struct PODLO_VARIABLES {
    float translate = 0.0f;
    float scale = 1.0f;
    CORE::STRING noiseTextureName;
};

PODLO_VARIABLES& Variables() {
    static PODLO_VARIABLES variables;
    return variables;
}

int& LiveCount() {
    static int count = 0;
    return count;
}

void AddShader() {
    if (LiveCount()++ != 0)
        return;
    PODLO_VARIABLES& v = Variables();
    CONSOLE::RegisterVariable("podloshader_translate", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.translate),
                              1);
    CONSOLE::RegisterVariable("podloshader_scale", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&v.scale), 1);
    CONSOLE::RegisterVariable("podloshader_noisetexname", "", CONSOLE::STRING_WRAPPER(&v.noiseTextureName),
                              1);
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
    if (--LiveCount() == 0)
        CONSOLE::UnregisterVariables("podloshader_*");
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
