/*
 * Provides a renderer for mesh tests that records calls in the shared call log instead of drawing.
 * Shaders are made from two-byte records, and the tag read there is what a later draw logs, so a
 * test can check draw order by letters. Quiet renderers still count draws but skip the draw and
 * matrix logging. The console variables are shared by all live renderers.
 */
#include "scene/testing/mesh_test_renderer.h"

#include <string>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "vfs/streams/streams.h"

namespace SCENE_TESTING {

void MESH_TEST_GEOMETRIC::LoadDeprecatedGeometry(const RENDER::DEPRECATED_GEOMETRY& data, int flag) {
    deprecatedFaces = data.faces.Count();
    // Coordinates are counted in pairs: 6 values give 3.
    deprecatedCoordinates = data.coordinates.Count() / 2;
    deprecatedFlag = flag;
    RENDER_TESTING::CallLog().Add(RENDER_TESTING::Call("LoadDeprecatedGeometry", {std::to_string(flag)}));
}

namespace {

int& LiveRenderers() {
    static int count = 0;
    return count;
}

}  // namespace

MESH_TEST_RENDERER::MESH_TEST_RENDERER(bool quiet, const RENDER_TESTING::FAKE_RENDERER_CONFIG& config)
    : FAKE_RENDERER(config), quiet_(quiet) {
    // The old count is tested, so only the first live renderer registers the variables; a second
    // one finds 1 and leaves them alone.
    if (LiveRenderers()++ == 0) {
        RENDER::RENDER_VARIABLES& v = RENDER::GetRenderVariables();
        CONSOLE::RegisterVariable("kludge_nopc", "no SCENE::ProcessControllers",
                                  CONSOLE::BOOL_WRAPPER(&v.kludgeNopc));
        CONSOLE::RegisterVariable("kludge_norm", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&v.kludgeNorm));
    }
}

MESH_TEST_RENDERER::~MESH_TEST_RENDERER() {
    // The last renderer to go removes both names; while another lives, they stay registered.
    if (--LiveRenderers() == 0)
        CONSOLE::UnregisterVariables("kludge_*");
}

RENDER_TESTING::FAKE_RENDERER_CONFIG MESH_TEST_RENDERER::DefaultConfig() {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.name = "Mesh test renderer";
    return config;
}

RENDER::SHADER* MESH_TEST_RENDERER::CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) {
    // Logged like the fake's own shaders; the record is the two-byte test form.
    RENDER_TESTING::CallLog().Add(
        RENDER_TESTING::Call("CreateShader", {className.c_str(), stream != nullptr ? "stream" : "null"}));
    // Without a stream these defaults stand, giving an opaque shader tagged '?'. With one, both
    // bytes are overwritten.
    char record[2] = {0, '?'};
    if (stream != nullptr)
        stream->ReadExactly(record, 2);
    return new MESH_TEST_SHADER(className, stream != nullptr, record[0] != 0, record[1]);
}

RENDER::BGEOMETRIC* MESH_TEST_RENDERER::CreateGeometric() {
    RENDER_TESTING::CallLog().Add(RENDER_TESTING::Call("CreateGeometric"));
    return new MESH_TEST_GEOMETRIC();
}

int MESH_TEST_RENDERER::RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) {
    // Counted before the quiet test, so draws is right in both modes.
    ++draws;
    if (quiet_)
        return geometric != nullptr ? 1 : 0;
    // A null shader or one of another class fails the cast and is logged as '?'.
    const auto* tagged = dynamic_cast<const MESH_TEST_SHADER*>(shader);
    RENDER_TESTING::CallLog().Add(RENDER_TESTING::Call("Draw", {std::string(1, tagged ? tagged->tag : '?')}));
    return geometric != nullptr ? 1 : 0;
}

void MESH_TEST_RENDERER::SetProjectionMatrix(const MATRIX4* matrix) {
    // When quiet, the base class is not called at all, so it never sees the matrix.
    if (!quiet_)
        FAKE_RENDERER::SetProjectionMatrix(matrix);
}

void MESH_TEST_RENDERER::SetViewMatrix(const MATRIX4* matrix) {
    if (!quiet_)
        FAKE_RENDERER::SetViewMatrix(matrix);
}

void MESH_TEST_RENDERER::SetWorldMatrix(const MATRIX4* matrix) {
    if (!quiet_)
        FAKE_RENDERER::SetWorldMatrix(matrix);
}

// The factory is not used here; taking it by reference makes the caller have one before interfaces
// are enumerated and the renderer is chosen by its configured name.
void SetUpMeshTestRenderer(MESH_TEST_RENDERER_FACTORY&) {
    RENDER::EnumerateInterfaces();
    RENDER::Setup(MESH_TEST_RENDERER::DefaultConfig().name, -1, nullptr, RENDER::SETTINGS());
}

}  // namespace SCENE_TESTING
