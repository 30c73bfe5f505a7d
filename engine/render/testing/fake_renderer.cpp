/*
 * Acts as a renderer for tests: most methods write one line with their arguments to the
 * process-wide CallLog() and return a fixed or configured answer, and nothing is drawn. A test
 * builds renderers from configurations, runs the code under test and then searches the log by
 * whole line, by prefix or by position. The log is shared, so lines from several renderers mix in
 * call order. The device-light slots, the scene depth and the frame buffer belong to each
 * renderer.
 */
#include "render/testing/fake_renderer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/runtime/exception.h"
#include "render/testing/fake_renderer_resources.h"

namespace RENDER_TESTING {

// ---- call log ----

CALL_LOG& CallLog() {
    // Built on the first call. The renderer's constructor writes to it, so even a renderer with
    // static storage is destroyed before the log is.
    static CALL_LOG log;
    return log;
}

bool CALL_LOG::Contains(const std::string& line) const {
    return Find(line) >= 0;
}

// Returns copies in log order. A line shorter than the prefix does not match, and an empty prefix
// matches each line.
std::vector<std::string> CALL_LOG::StartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// The search includes from, and a negative from counts as 0. With the lines A, B, A, Find(A) gives
// 0 and Find(A, 1) gives 2, so pass the last hit plus one to go on. A start past the end gives -1.
int CALL_LOG::Find(const std::string& line, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(lines_.size()); ++i)
        if (lines_[static_cast<size_t>(i)] == line)
            return i;
    return -1;
}

// ---- configuration ----

RENDER::CAPS FAKE_RENDERER_CONFIG::FullCaps() {
    // Capabilities not set here keep the defaults of CAPS.
    RENDER::CAPS caps;
    for (int* flag : {&caps.tripleBuffering, &caps.vsync, &caps.stencilBuffer, &caps.lockableBackBuffer,
                      &caps.s3tc, &caps.reflectionsAndPhong, &caps.glossiness, &caps.eyeDistanceFog})
        *flag = 1;
    caps.maxTextureSize = 2048;
    caps.maxTextureUnits = 4;
    caps.maxAnisotropy = 8.0f;
    caps.maxVertexLights = 8;
    for (int filter : {RENDER::TEXTUREFILTER_LINEAR_MIPMAP_LINEAR, RENDER::TEXTUREFILTER_LINEAR,
                       RENDER::TEXTUREFILTER_NEAREST})
        caps.filters.Add(filter);
    return caps;
}

// ---- the renderer ----

namespace {

std::string Int(int value) {
    return std::to_string(value);
}

std::string Matrix(const MATRIX4* m) {
    // Skips sixteen number conversions when nothing is being recorded; the empty text is then
    // never looked at as a matrix.
    if (!CallLog().Recording())
        return {};
    if (m == nullptr)
        return "null";
    std::string text;
    // Goes row by row, m[0][0], m[0][1] and so on. The separator is left out while the text is
    // empty, so the line has no leading space.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) text += (text.empty() ? "" : " ") + Number(m->m[r][c]);
    return text;
}

}  // namespace

FAKE_RENDERER::FAKE_RENDERER(const FAKE_RENDERER_CONFIG& config) : config_(config) {
    name = config.name;
    displayModes = config.modes;
    vertexColorFormat = config.vertexColorFormat;
    // One free slot for each vertex light. A negative count becomes 0, since the cast to size_t
    // would otherwise turn it into a huge size.
    deviceLights_.assign(static_cast<size_t>(std::max(config.caps.maxVertexLights, 0)), false);
    CallLog().Add(Call("Create", {name.c_str()}));
}

FAKE_RENDERER::~FAKE_RENDERER() {
    // The answer of the release below is ignored: if a material still holds a shared mapping, both
    // mappings simply stay.
    CallLog().Add(Call("Delete", {name.c_str()}));
    // Drops the shared mappings that its standard shaders made once no
    // material holds them, so that resource counts start afresh.
    RENDER::SHADER_STANDARD::MATERIAL::MAPPING::ReleaseShared();
}

// Takes the lowest free slot, or gives -1. The current setting caps the search: with a setting of
// 4, eight slots and 0 to 3 taken, the answer is -1 although 4 to 7 are free. Lowering the setting
// later does not take back slots already claimed.
int FAKE_RENDERER::ClaimDeviceLight() {
    const int limit =
        std::min<int>(RENDER::GetSettings().maxVertexLights, static_cast<int>(deviceLights_.size()));
    for (int i = 0; i < limit; ++i)
        if (!deviceLights_[static_cast<size_t>(i)]) {
            deviceLights_[static_cast<size_t>(i)] = true;
            return i;
        }
    return -1;
}

// An index out of range is ignored, so the -1 of a failed claim may be passed in. The check uses
// the number of slots, not the setting, so a slot claimed before the setting was lowered can still
// be freed. No owner is recorded; release a slot once.
void FAKE_RENDERER::ReleaseDeviceLight(int index) {
    if (index >= 0 && index < static_cast<int>(deviceLights_.size()))
        deviceLights_[static_cast<size_t>(index)] = false;
}

// This and the next three switches leave only their log line; no state is kept that a later query
// could return.
void FAKE_RENDERER::EnableFog(int on) {
    CallLog().Add(Call("EnableFog", {Int(on)}));
}
void FAKE_RENDERER::SetWireframe(int on) {
    CallLog().Add(Call("SetWireframe", {Int(on)}));
}
void FAKE_RENDERER::EnableZBuffer(int on) {
    CallLog().Add(Call("EnableZBuffer", {Int(on)}));
}
void FAKE_RENDERER::EnableSunLight(int on) {
    CallLog().Add(Call("EnableSunLight", {Int(on)}));
}
void FAKE_RENDERER::SetClipPlanes(const RENDER::CLIP_PLANES& planes) {
    CallLog().Add(Call("SetClipPlanes", {Int(planes.Count())}));
}

// The first logged number is the count of vertex buffers, with -1 for a null geometric to tell it
// from one with 0 buffers. The result depends on the geometric alone, so a null shader still gives
// 1.
int FAKE_RENDERER::RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) {
    CallLog().Add(
        Call("RenderGeometric", {Int(geometric != nullptr ? geometric->GetVertexBuffers().Count() : -1),
                                 shader != nullptr ? "shader" : "null"}));
    return geometric != nullptr ? 1 : 0;
}

void FAKE_RENDERER::RenderParticleSystem(RENDER::PARTICLE_SYSTEM* system) {
    CallLog().Add(Call("RenderParticleSystem", {system != nullptr ? "system" : "null"}));
}

RENDER::TEXTURE* FAKE_RENDERER::CreateTexture() {
    CallLog().Add(Call("CreateTexture"));
    return new FAKE_TEXTURE();
}

RENDER::BGEOMETRIC* FAKE_RENDERER::CreateGeometric() {
    CallLog().Add(Call("CreateGeometric"));
    return new FAKE_GEOMETRIC();
}

// Logs before choosing the class, so a request for an unknown class leaves its line even though it
// throws. Names must match exactly. The stream is read only for the standard kinds; "PODLO" is
// just told whether there was one.
RENDER::SHADER* FAKE_RENDERER::CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) {
    CallLog().Add(Call("CreateShader", {className.c_str(), stream != nullptr ? "stream" : "null"}));
    if (className == "UNIVERSAL")
        return new FAKE_UNIVERSAL_SHADER();
    if (className == "PODLO")
        return new FAKE_SHADER(className, stream != nullptr);
    for (const char* known : {"STANDARD", "STANDARD10", "STANDARD11", "TERRAIN_BLEND_STANDARD11",
                              "TERRAIN_FILTERBLEND_STANDARD11"})
        if (className == known)
            return CreateStandardShader(className, stream);
    OXLIN_THROW(CORE::ClassNotFoundException("fake renderer: no shader class " + className));
}

// The unique_ptr deletes the shader if reading the record throws; release then hands it to the
// caller.
RENDER::SHADER* FAKE_RENDERER::CreateStandardShader(const CORE::STRING& className, VFS::ISTREAM* stream) {
    // Handed over without a reference, like every created resource.
    std::unique_ptr<FAKE_STANDARD_SHADER> shader(new FAKE_STANDARD_SHADER);
    // These switches are set before the record is read, so that code run by the read, such as
    // OnMaterialChanged, already sees them.
    shader->supportedStages = config_.supportedStages;
    shader->glossInAlpha = config_.glossInAlpha;
    // FindText giving 0 means the name starts with the prefix. "TERRAIN_FILTERBLEND_STANDARD11"
    // therefore gets both flags, "TERRAIN_BLEND_STANDARD11" the first only, and "STANDARD11"
    // neither.
    shader->terrainBlend = className.FindText("TERRAIN_") == 0 ? 1 : 0;
    shader->filterBlend = className == "TERRAIN_FILTERBLEND_STANDARD11" ? 1 : 0;
    // Without a stream the shader keeps its default material.
    if (stream)
        shader->ReadRecord(className, *stream);
    return shader.release();
}

RENDER::LIGHT* FAKE_RENDERER::CreateLight(const RENDER::LIGHT_DESC& desc) {
    CallLog().Add(Call("CreateLight", {desc.lightClass.c_str()}));
    // The request is already in the log when an unknown light class throws.
    if (desc.lightClass != "VERTEX" && desc.lightClass != "SUNSPECULAR")
        OXLIN_THROW(CORE::ClassNotFoundException("fake renderer: no light class " + desc.lightClass));
    return new FAKE_LIGHT(*this, desc);
}

RENDER::PARTICLE_SYSTEM* FAKE_RENDERER::CreateParticleSystem() {
    CallLog().Add(Call("CreateParticleSystem"));
    return new FAKE_PARTICLE_SYSTEM();
}

// The format goes to the buffer but not into the log; word goes into the log but not to the
// buffer.
GCPTR<RENDER::VERTEX_BUFFER4> FAKE_RENDERER::CreateVertexBuffer4(int contentType,
                                                                 const RENDER::VERTEX_FORMAT& format,
                                                                 int count, int word, int isStatic) {
    CallLog().Add(Call("CreateVertexBuffer4", {Int(contentType), Int(count), Int(word), Int(isStatic)}));
    return new FAKE_VERTEX_BUFFER(contentType, format, count, isStatic);
}

namespace {

// Logs a query with its answer.
template <class T>
T Answer(const char* name, T answer, std::initializer_list<std::string> arguments = {}) {
    // The answer follows an arrow: a maximum texture size of 2048 ends the line with "-> 2048".
    // Booleans are written as words, which is why the callers compare integer capabilities with 0
    // first; passing the integer would log 1 instead of true.
    std::string line = Call(name, arguments) + " -> ";
    if constexpr (std::is_same_v<T, bool>)
        line += answer ? "true" : "false";
    else
        line += std::to_string(answer);
    CallLog().Add(line);
    return answer;
}

}  // namespace

bool FAKE_RENDERER::SupportsShaders() {
    return Answer("SupportsShaders", config_.supportsShaders);
}
bool FAKE_RENDERER::IsWaterEnabled() {
    return Answer("IsWaterEnabled", config_.waterEnabled);
}
bool FAKE_RENDERER::SupportsReflectionsAndLightmaps() {
    return Answer("SupportsReflectionsAndLightmaps", config_.caps.reflectionsAndPhong != 0);
}
bool FAKE_RENDERER::SupportsGlossMaps() {
    return Answer("SupportsGlossMaps", config_.caps.glossiness != 0);
}
bool FAKE_RENDERER::SupportsS3TC() {
    return Answer("SupportsS3TC", config_.caps.s3tc != 0);
}
bool FAKE_RENDERER::IsTextureFormatSupported(ITF format) {
    // The base class works out the answer before Answer writes its line, so anything logged on the
    // way comes first.
    return Answer("IsTextureFormatSupported", INTERFACE::IsTextureFormatSupported(format), {Hex(format)});
}
int FAKE_RENDERER::GetMaxTextureSize() {
    return Answer("GetMaxTextureSize", config_.caps.maxTextureSize);
}
int FAKE_RENDERER::GetMaxTextureAspect() {
    // Fixed at 8, whatever the configuration says.
    return Answer("GetMaxTextureAspect", 8);
}
void FAKE_RENDERER::GetPixelCenterOffset(VECTOR3& offset) {
    CallLog().Add(Call("GetPixelCenterOffset"));
    INTERFACE::GetPixelCenterOffset(offset);
}
bool FAKE_RENDERER::SupportsQuads() {
    return Answer("SupportsQuads", false);
}
int FAKE_RENDERER::GetMaxVertexLights() {
    return Answer("GetMaxVertexLights", config_.caps.maxVertexLights);
}
int FAKE_RENDERER::GetAvailableTextureMemory() {
    // 64 << 20 is 67108864, the number that appears in the log.
    return Answer("GetAvailableTextureMemory", 64 << 20);
}

// Loads nothing: the request is logged and the answer is always null.
RENDER::TEXTURE* FAKE_RENDERER::LoadDDSTexture(const CORE::STRING& fileName) {
    CallLog().Add(Call("LoadDDSTexture", {fileName.c_str()}));
    return nullptr;
}

// The four matrix setters accept null and log it as "null".
void FAKE_RENDERER::SetShaderMatrix(const MATRIX4* matrix) {
    CallLog().Add(Call("SetShaderMatrix", {Matrix(matrix)}));
}
void FAKE_RENDERER::SetProjectionMatrix(const MATRIX4* matrix) {
    CallLog().Add(Call("SetProjectionMatrix", {Matrix(matrix)}));
}
void FAKE_RENDERER::SetViewMatrix(const MATRIX4* matrix) {
    CallLog().Add(Call("SetViewMatrix", {Matrix(matrix)}));
}
void FAKE_RENDERER::SetWorldMatrix(const MATRIX4* matrix) {
    CallLog().Add(Call("SetWorldMatrix", {Matrix(matrix)}));
}
// The viewport must not be null, even with recording off, because its fields are read to build the
// arguments before the log is asked. The same holds for SetFog, SetSunLight, Clear and Resize.
void FAKE_RENDERER::SetViewport(const RENDER::VIEWPORT* v) {
    CallLog().Add(Call("SetViewport", {Number(v->x1), Number(v->y1), Number(v->z1), Number(v->x2),
                                       Number(v->y2), Number(v->z2)}));
}
void FAKE_RENDERER::SetFog(const RENDER::FOG* fog) {
    CallLog().Add(Call("SetFog", {Hex(fog->color), Number(fog->start), Number(fog->end), Number(fog->density),
                                  Int(fog->mode)}));
}
void FAKE_RENDERER::SetSunLight(const RENDER::SUN_LIGHT* sun) {
    CallLog().Add(
        Call("SetSunLight", {Number(sun->direction.x), Number(sun->direction.y), Number(sun->direction.z),
                             Number(sun->color.x), Number(sun->color.y), Number(sun->color.z)}));
}
void FAKE_RENDERER::SetAmbientColor(std::uint32_t color) {
    CallLog().Add(Call("SetAmbientColor", {Hex(color)}));
}
void FAKE_RENDERER::SetRenderTarget(RENDER::TEXTURE* target) {
    CallLog().Add(Call("SetRenderTarget", {target != nullptr ? "texture" : "null"}));
}

// Gives zeroed bytes. A size of 0 with a valid pointer succeeds; a null pointer or a negative size
// fails without writing.
bool FAKE_RENDERER::ReadFrameBuffer(void* out, int size) {
    CallLog().Add(Call("ReadFrameBuffer", {Int(size)}));
    if (out == nullptr || size < 0)
        return false;
    std::memset(out, 0, static_cast<size_t>(size));
    return true;
}

// Appends to the arrays without clearing them. Three points with only readColors set add three
// zeros to colors and leave depths alone, so an array matches the points by index only if it was
// empty before.
void FAKE_RENDERER::QueryBuffers(const CORE::ARRAY<RENDER::SCREEN_POINT>& points,
                                 CORE::ARRAY<std::uint32_t>& colors, CORE::ARRAY<float>& depths,
                                 int readColors, int readDepths) {
    CallLog().Add(Call("QueryBuffers", {Int(points.Count()), Int(readColors), Int(readDepths)}));
    for (int i = 0; i < points.Count(); ++i) {
        if (readColors)
            colors.Add(0u);
        if (readDepths)
            depths.Add(1.0f);
    }
}

bool FAKE_RENDERER::GetFrameBufferInfo(RENDER::FRAMEBUFFER_INFO& info) {
    // Logs the values the caller passed in, so this must come before info is overwritten. A
    // refusal leaves info as it was.
    CallLog().Add(
        Call("GetFrameBufferInfo", {Int(info.width), Int(info.height), Int(info.pitch), Hex(info.format)}));
    if (!config_.describesFrameBuffer)
        return false;
    info = config_.frameBuffer;
    return true;
}

std::uint8_t* FAKE_RENDERER::LockFrameBuffer(RENDER::FRAMEBUFFER_INFO& info) {
    CallLog().Add(Call("LockFrameBuffer"));
    // A refused lock returns null and leaves info alone. A pitch or height of 0 is refused too,
    // since there would be no bytes to point at.
    if (!config_.caps.lockableBackBuffer || config_.frameBuffer.pitch <= 0 || config_.frameBuffer.height <= 0)
        return nullptr;
    info = config_.frameBuffer;
    // A pitch of 2560 and a height of 480 give 1228800 bytes. Both are widened before multiplying
    // so that the product cannot overflow an int. With an unchanged size the resize keeps the
    // contents, so bytes written under one lock are still there at the next.
    frameBuffer_.resize(static_cast<size_t>(info.pitch) * static_cast<size_t>(info.height));
    return frameBuffer_.data();
}

void FAKE_RENDERER::UnlockFrameBuffer() {
    CallLog().Add(Call("UnlockFrameBuffer"));
}

void FAKE_RENDERER::ScreenRectPixels(int x1, int y1, int x2, int y2, int width, int height, int a, int b) {
    CallLog().Add(Call("ScreenRectPixels",
                       {Int(x1), Int(y1), Int(x2), Int(y2), Int(width), Int(height), Int(a), Int(b)}));
}

// Raises the depth that EndScene lowers, so matched pairs bring it back to where it was. Neither
// call checks the balance.
void FAKE_RENDERER::BeginScene() {
    ++sceneDepth_;
    CallLog().Add(Call("BeginScene"));
}

int FAKE_RENDERER::Clear(const RENDER::CLEAR_PARAMS* p) {
    CallLog().Add(Call("Clear", {Int(p->clearDepth), Int(p->clearTarget), Int(p->clearStencil), Hex(p->color),
                                 Number(p->depth), Int(p->stencil)}));
    return 1;
}

void FAKE_RENDERER::EndScene() {
    --sceneDepth_;
    CallLog().Add(Call("EndScene"));
}

void FAKE_RENDERER::Present() {
    CallLog().Add(Call("Present"));
}

// Fills the caller's own object and returns its address, so the pointer lives as long as that
// object. GetPixelFormat works the same way.
RENDER::CAPS* FAKE_RENDERER::GetCaps(RENDER::CAPS& caps) {
    CallLog().Add(Call("GetCaps"));
    caps = config_.caps;
    return &caps;
}

RENDER::PIXEL_FORMAT* FAKE_RENDERER::GetPixelFormat(RENDER::PIXEL_FORMAT& format) {
    CallLog().Add(Call("GetPixelFormat"));
    format = config_.pixelFormat;
    return &format;
}

void FAKE_RENDERER::GetStateStatistics(CORE::STRING& text) {
    CallLog().Add(Call("GetStateStatistics"));
    // A constant text, independent of the calls made before.
    text = "RS(0/0) TSS(0/0) TEX(0/0) MAT(0/0) TXMX(0/0)";
}

void FAKE_RENDERER::GetExtraStatistics(CORE::STRING& text) {
    CallLog().Add(Call("GetExtraStatistics"));
    text = "";
}

// The line is written before the configured failure is raised, so a failed Open can be found in
// the log while open_ stays unchanged. Null settings are logged as -1. The mode index is logged
// but not checked.
int FAKE_RENDERER::Open(int modeIndex, void* window, RENDER::SETTINGS* settings) {
    CallLog().Add(Call("Open", {Int(modeIndex), window != nullptr ? "window" : "null",
                                Int(settings != nullptr ? settings->maxTextureSize : -1)}));
    if (config_.openRaises)
        OXLIN_THROW(CORE::Exception("fake renderer: Open failed"));
    open_ = 1;
    return 1;
}

void FAKE_RENDERER::Resize(const RENDER::SCREEN_RECT* rect) {
    CallLog().Add(Call("Resize", {Int(rect->left), Int(rect->top), Int(rect->right), Int(rect->bottom)}));
}

// Makes one renderer for each configuration in list order, so their Create lines follow that
// order. Each further event makes a new set.
void FAKE_RENDERER_FACTORY::OnEvent(RENDER::ENUMERATE_INTERFACES*) {
    for (const FAKE_RENDERER_CONFIG& config : configs_) new FAKE_RENDERER(config);
}

}  // namespace RENDER_TESTING
