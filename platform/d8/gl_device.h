#pragma once

// The OpenGL 3.3 core back-end of the device layer. A device draws into an
// off-screen frame buffer (colour texture plus a depth/stencil buffer) that
// stands for the back buffer; Present copies it to the window when there is
// one (an SDL window with its own GL context) and only flushes otherwise
// (a headless EGL context, Mesa's llvmpipe in tests and CI).
//
// The frame buffer keeps GL's orientation (row 0 at the bottom); viewports,
// clears and back-buffer locks turn the device's top-left coordinates into
// it, so locks see rows top row first.
//
// A device makes its context current when it is made and reset and expects
// it to stay current: the program keeps one device at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/d8/d8_device.h"

namespace D8 {

// The adapter over OpenGL, or null when no GL 3.3 core context can be made
// (why says what failed). Off-screen devices are window-sized 800 x 600
// (SetHeadlessSize) unless the presentation parameters give a size.
std::unique_ptr<DIRECT3D> CreateGlDirect3D(std::string* why = nullptr);

// The size of the frame buffer of a window-less device whose presentation
// parameters give none, and the client size it answers for no window:
// 800 x 600 unless set (0 restores it). Benchmarks measuring fill rate set
// it before the renderer opens; the display-mode list is not changed.
void SetHeadlessSize(int width, int height);
// That size as it stands now.
void GetHeadlessSize(int& width, int& height);

// The swap interval a device asks its context for: windowed, 1 when the
// swap effect is SWAPEFFECT_COPY_VSYNC (the renderer's VSync setting), else
// 0; full screen, 0 only for PRESENT_INTERVAL_IMMEDIATE. A window's context
// paces its swaps by it where the driver offers swap control; a headless
// context has no swaps and stays unpaced.
int SwapIntervalFor(const PRESENT_PARAMETERS& parameters);

// Sees every interval a GL device asks for, when it is made and reset
// (tests); answers the previous recorder. Null: none.
using SWAP_INTERVAL_RECORDER = void (*)(int interval);
SWAP_INTERVAL_RECORDER SetSwapIntervalRecorder(SWAP_INTERVAL_RECORDER recorder);

// While dropped, every GL device takes its draws and does nothing with them:
// the frame is cleared and presented, read back and locked as ever, but
// nothing is rasterised into it. Long deterministic program runs (tests)
// drop the draws of the frames no picture is taken of: rasterising on a
// software GL is nearly all their cost, and everything above the device runs
// the same. Off unless set.
void DropGlDraws(bool dropped);
bool GlDrawsDropped();

// Plain GL calls on the current context, for measuring the renderer against
// GL itself: waits for the pipeline, and reads the bottom-up frame buffer as
// BGRA words into `out` (width * height of them).
void FinishGl();
void ReadPixelsBgra(int width, int height, void* out);

// The texels GL holds for one level of a texture of a GL device (face -1)
// or of one face (0 to 5) of a cube, top row first, in the texture's own
// byte layout; false for another back-end's texture, a compressed one or a
// failed read.
bool ReadGlTextureLevel(BASE_TEXTURE& texture, int face, std::uint32_t level, std::vector<std::uint8_t>& out);

// What a GL device's emulated pipeline has done: draws, draws whose program
// came from the cache, programs built (distinct state keys), uniforms sent. False for a
// device of another back-end.
struct GL_PIPELINE_COUNTS {
    std::uint64_t draws = 0;
    std::uint64_t programHits = 0;
    std::uint64_t programsBuilt = 0;
    std::uint64_t uniformsSent = 0;     // uniforms sent because their value changed
    std::uint64_t programSwitches = 0;  // draws that changed the GL program
    std::uint64_t programsFailed = 0;   // programs GL would not compile or link
};
bool GetGlPipelineCounts(DEVICE& device, GL_PIPELINE_COUNTS& counts);

// The reference of the pipeline benchmarks: a triangle list of FVF 0x112
// (position, normal, one coordinate pair; 32 bytes a vertex) drawn straight
// to GL with one fixed program (a texture of its own, one directional
// light, linear fog) into the frame buffer bound now. worldViewProjection
// is the product of row-vector matrices, row by row.
void DrawGlBaseline(const void* vertices, int vertexCount, const float* worldViewProjection);

}  // namespace D8
