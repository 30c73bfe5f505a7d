#pragma once

// The engine parts the program plugs into the application's engine start,
// frame and shut-down, installed once before the program starts:
//
//   - the console's draw sink on the render front-end, so that the console
//     draws its panel and lines.

void InstallEngineParts();
