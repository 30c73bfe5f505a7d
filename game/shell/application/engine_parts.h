#pragma once

// The engine parts the program plugs into the application's engine start,
// frame and shut-down: the capture commands ("screenshot", "slideshow",
// "savemovie" and their settings) and the per-frame capture, the lens
// flare's "lens_*" settings with its pictures, drawn while a world is loaded
// through the world's camera, and the scene explorer's "fe_*" commands.

#include "core/maths/matrix.h"

// Registers the engine parts' console items; the flare goes without its
// pictures, saying why.
void RegisterEngineParts();
void UnregisterEngineParts();
// Draws the lens flare for the sun's matrix while a world is loaded.
void DrawWorldLensFlare(const MATRIX4& sunMatrix);
// The slide-show and movie capture, after the present.
void CaptureEngineFrame();
// Installs, once before the program starts, the console's draw sink on the
// render front-end, so that the console draws its panel and lines.
void InstallEngineParts();
