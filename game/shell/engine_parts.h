#pragma once

// The engine parts the program plugs into the application's engine start,
// frame and shut-down, installed once before the program starts:
//
//   - the frame hooks (frame_hooks.h): the capture commands ("screenshot",
//     "slideshow", "savemovie" and their settings) and the per-frame capture,
//     the lens flare's "lens_*" settings with its pictures, drawn while a
//     world is loaded through the world's camera, and the scene explorer's
//     "fe_*" commands;
//   - the console's draw sink on the render front-end, so that the console
//     draws its panel and lines.

void InstallEngineParts();
