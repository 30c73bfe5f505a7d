#include "render/testing/fake_renderer_resources.h"

#include <algorithm>
#include <cstdio>

#include "bitmaps/bitmap.h"
#include "render/testing/fake_renderer.h"

namespace RENDER_TESTING {

// The empty string returned while recording is off never reaches the log, as CALL_LOG::Add drops
// lines in that state too. With recording on, Call("Light.Place", {"VERTEX", "0"}) gives
// "Light.Place(VERTEX, 0)", and no arguments give "LoseDevice()".
std::string Call(const char* name, std::initializer_list<std::string> arguments) {
    if (!CallLog().Recording())
        return {};
    std::string line = std::string(name) + "(";
    bool first = true;
    for (const std::string& argument : arguments) {
        line += (first ? "" : ", ") + argument;
        first = false;
    }
    return line + ")";
}

// Pads to eight digits, so 0x15 becomes "0x00000015" and a test can match the text exactly; ten
// characters and the terminator fit in the array.
std::string Hex(std::uint32_t value) {
    if (!CallLog().Recording())
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Six significant digits hide the noise of a float widened to double: 0.1f is logged as "0.1" and
// 1.0 as "1". Large values turn to exponent form, 1000000 giving "1e+06".
std::string Number(double value) {
    if (!CallLog().Recording())
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// ---- textures ----

void FAKE_TEXTURE::LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) {
    CallLog().Add(Call("Texture.LoadFrame", {frame != nullptr ? "frame" : "null"}));
}

void FAKE_TEXTURE::Load(ITF format, const void*, int width, int height, int mip) {
    CallLog().Add(Call("Texture.Load",
                       {Hex(format), std::to_string(width), std::to_string(height), std::to_string(mip)}));
    // Only the shape is kept, not the pixels; LoadRect later checks its rectangle against these
    // values. Negative sizes become 0, so no rectangle fits.
    format_ = format;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    mip_ = mip;
}

bool FAKE_TEXTURE::LoadRect(ITF format, const void* pixels, int, int x, int y, int width, int height) {
    CallLog().Add(Call("Texture.LoadRect", {Hex(format), std::to_string(x), std::to_string(y),
                                            std::to_string(width), std::to_string(height)}));
    // The bounds are tested by subtraction because x + width could overflow an int. In a texture
    // 256 wide, x = 200 takes a width of 56 and refuses 57. A nonzero mip from Load refuses the
    // rectangle, as does a texture never given a format.
    return pixels && format == format_ && format_ != 0 && !mip_ && x >= 0 && y >= 0 && width > 0 &&
           height > 0 && width <= width_ - x && height <= height_ - y;
}

// Counts four bytes a pixel whatever the uncompressed format, and one for compressed ones: 640 x
// 480 gives 1228800 or 307200. The product is formed in 64 bits and capped, since 32768 x 32768 x
// 4 would not fit in the int returned.
int FAKE_TEXTURE::GetDeviceSize() const {
    const long long pixels = static_cast<long long>(width_) * height_;
    const long long bytes = ItfIsCompressed(format_) ? pixels : pixels * 4;
    return static_cast<int>(std::min<long long>(bytes, 0x7FFFFFFF));
}

// ---- vertex buffers ----

namespace {

// A static inside the function is built on first use, so a buffer created during static
// initialisation still finds the list ready. The pointers do not own; the constructor adds them
// and the destructor takes them out.
std::vector<FAKE_VERTEX_BUFFER*>& LiveBuffers() {
    static std::vector<FAKE_VERTEX_BUFFER*> buffers;
    return buffers;
}

}  // namespace

FAKE_VERTEX_BUFFER::FAKE_VERTEX_BUFFER(int contentType, const RENDER::VERTEX_FORMAT& format, int capacity,
                                       int isStatic)
    : format_(format), capacity_(std::max(capacity, 0)), kind_(contentType) {
    // Sized from the clamped capacity_, while the log line below shows the capacity as asked: -5
    // is logged as -5 but gives no memory. The size never changes afterwards, so pointers from
    // Lock stay good for the buffer's lifetime.
    memory_.resize(static_cast<size_t>(capacity_) * static_cast<size_t>(format.GetStride()));
    CallLog().Add(
        Call("VertexBuffer.Create", {std::to_string(contentType), std::to_string(format.GetStride()),
                                     std::to_string(capacity), std::to_string(isStatic)}));
    LiveBuffers().push_back(this);
}

FAKE_VERTEX_BUFFER::~FAKE_VERTEX_BUFFER() {
    auto& live = LiveBuffers();
    // Without this, LoseDevice would call Invalidate on a destroyed buffer.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Only the flag changes; the bytes written before the loss are still there.
void FAKE_VERTEX_BUFFER::Restore() {
    CallLog().Add(Call("VertexBuffer.Restore"));
    valid_ = true;
}

void* FAKE_VERTEX_BUFFER::Lock(int discard) {
    CallLog().Add(Call("VertexBuffer.Lock", {std::to_string(discard)}));
    // A refused lock is still logged and leaves locked_ as it was. The discard argument is logged
    // but does not clear the memory.
    if (!valid_)
        return nullptr;
    locked_ = 1;
    return memory_.data();
}

void FAKE_VERTEX_BUFFER::Unlock() {
    CallLog().Add(Call("VertexBuffer.Unlock"));
    locked_ = 0;
}

void FAKE_VERTEX_BUFFER::SetPrimitiveKind(int kind) {
    CallLog().Add(Call("VertexBuffer.SetPrimitiveKind", {std::to_string(kind)}));
    kind_ = kind;
}

void FAKE_VERTEX_BUFFER::SetCount(int count) {
    CallLog().Add(Call("VertexBuffer.SetCount", {std::to_string(count)}));
    count_ = count;
}

void LoseDevice() {
    CallLog().Add(Call("LoseDevice"));
    // Reaches the buffers alive now; one created after the loss starts valid.
    for (FAKE_VERTEX_BUFFER* buffer : LiveBuffers()) buffer->Invalidate();
}

int GetLiveVertexBufferCount() {
    return static_cast<int>(LiveBuffers().size());
}

// ---- geometrics ----

void FAKE_GEOMETRIC::ReleaseBuffer() {
    CallLog().Add(Call("Geometric.ReleaseBuffer"));
    // Moving the references to released_ keeps the buffers alive while GetVertexBuffers shows an
    // empty list.
    for (GCPTR<RENDER::VERTEX_BUFFER4>& buffer : buffers_) released_.Add(buffer);
    buffers_.Clear();
}

// Puts released buffers back after those already in the list: with A and B released and C created
// since, the list becomes C, A, B. With nothing released it just returns the current list, which
// the geometric still owns.
const RENDER::VERTEX_BUFFER_LIST* FAKE_GEOMETRIC::AcquireBuffer() {
    CallLog().Add(Call("Geometric.AcquireBuffer"));
    for (GCPTR<RENDER::VERTEX_BUFFER4>& buffer : released_) buffers_.Add(buffer);
    released_.Clear();
    return &buffers_;
}

GCPTR<RENDER::VERTEX_BUFFER4> FAKE_GEOMETRIC::CreateVertexBuffer(int contentType,
                                                                 const RENDER::VERTEX_FORMAT& format,
                                                                 int count, int, int isStatic) {
    GCPTR<RENDER::VERTEX_BUFFER4> buffer = new FAKE_VERTEX_BUFFER(contentType, format, count, isStatic);
    // As the device's: a dynamic buffer has nothing to reload it from, so
    // its geometric is kept when resources are unloaded.
    if (isStatic == 0)
        mustKeep = true;
    buffers_.Add(buffer);
    return buffer;
}

// The copy refers to the same vertex buffers, so writes through one geometric show in the other.
// Buffers set aside by ReleaseBuffer are not passed on.
RENDER::BGEOMETRIC* FAKE_GEOMETRIC::Clone() const {
    auto* copy = new FAKE_GEOMETRIC();
    copy->mustKeep = mustKeep;
    copy->description = description;
    copy->buffers_ = buffers_;
    return copy;
}

// ---- shaders ----

RENDER::SHADER* FAKE_STANDARD_SHADER::Clone() const {
    auto* copy = new FAKE_STANDARD_SHADER;
    copy->CopyFrom(*this);
    // These two fields belong to this class, not to the engine's shader, and a clone without them
    // would answer IsStageSupported and IsGlossInAlpha with the defaults.
    copy->supportedStages = supportedStages;
    copy->glossInAlpha = glossInAlpha;
    return copy;
}

void FAKE_UNIVERSAL_SHADER::OnColorBlockChanged(const RENDER::UNIVERSAL_COLOR_BLOCK& block, int flag) {
    CallLog().Add(Call("Universal.OnColorBlockChanged",
                       {Number(block.colors[0][3]), Number(block.values[1]), std::to_string(flag)}));
}

void FAKE_UNIVERSAL_SHADER::OnOptionsChanged(const RENDER::SHADER_OPTIONS& block, int flag) {
    CallLog().Add(
        Call("Universal.OnOptionsChanged",
             {std::to_string(block.depthWrite), std::to_string(block.depthCompare), std::to_string(flag)}));
}

void FAKE_UNIVERSAL_SHADER::OnPassesChanged(const RENDER::PASS_LIST& list, int flag) {
    // An empty list has no first pass to read, so both blend values are logged as 0.
    const RENDER::PASS* first = list.IsEmpty() ? nullptr : list[0].Get();
    CallLog().Add(Call("Universal.OnPassesChanged",
                       {std::to_string(list.Count()), std::to_string(first ? first->sourceBlend : 0),
                        std::to_string(first ? first->destinationBlend : 0), std::to_string(flag)}));
}

// ---- lights ----

FAKE_LIGHT::FAKE_LIGHT(FAKE_RENDERER& renderer, const RENDER::LIGHT_DESC& description) : renderer_(renderer) {
    desc = description;
}

FAKE_LIGHT::~FAKE_LIGHT() {
    if (deviceIndex_ >= 0)
        renderer_.ReleaseDeviceLight(deviceIndex_);
}

// The copy starts without a device light and claims its own in Place. Sharing the index would make
// both lights release the same one.
RENDER::LIGHT* FAKE_LIGHT::Clone() const {
    auto* copy = new FAKE_LIGHT(renderer_, desc);
    copy->transform = transform;
    copy->scaledRange = scaledRange;
    return copy;
}

void FAKE_LIGHT::Place() {
    // The index test keeps repeated placing from claiming a second light and losing track of the
    // first. The log line comes after the claim to show the index obtained; other classes show -1.
    if (desc.lightClass == "VERTEX" && deviceIndex_ < 0)
        deviceIndex_ = renderer_.ClaimDeviceLight();
    CallLog().Add(Call("Light.Place", {desc.lightClass.c_str(), std::to_string(deviceIndex_)}));
}

void FAKE_LIGHT::Apply(const RENDER::SURFACE_INFO& surface, const VECTOR3&, float radius) {
    CallLog().Add(Call("Light.Apply", {desc.lightClass.c_str(), Number(surface.power), Number(radius)}));
}

void FAKE_LIGHT::SwitchOff() {
    // Logged before the release so the line still names the light given up. Resetting the index
    // afterwards keeps the destructor from releasing it twice.
    CallLog().Add(Call("Light.SwitchOff", {desc.lightClass.c_str(), std::to_string(deviceIndex_)}));
    if (deviceIndex_ >= 0)
        renderer_.ReleaseDeviceLight(deviceIndex_);
    deviceIndex_ = -1;
}

}  // namespace RENDER_TESTING
