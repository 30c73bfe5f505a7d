#pragma once

// The sky's models and pictures drawn in code, files of the program's
// folder: the sun's disc "OBJECTS\Sky\Sun\sun.O6" (its picture
// "Sun_Picture", a soft round disc: "Sun_Picture.bmp" with its alpha
// "Sun_Picture_a.bmp"), the moon's picture
// "OBJECTS\Sky\Moon\moon_picture.O6" ("Moon_Picture") with its phase
// pictures "Mph00.bmp" to "Mph24.bmp" (the lit part for 0, 15, ... 360
// degrees of phase angle, the lit limb at the picture's bottom) and the
// disc "moon_underlay.bmp" that is their alpha, the underlay
// "moon_underlay.o6" ("Moon_Underlay"), the hole finder
// "objects\effects\hole_finder.o6" ("HoleMesh", a ground-coloured disc of
// radius 1), the ground light "objects\effects\ground_light\GroundLight.o6"
// ("GeoSphere01", a sphere of radius 1 showing "gl.bmp"), the blackout vignette
// "OBJECTS\effects\blackout\blackout.png" with its alpha "blackout_a.png" and
// the layered deck's "OBJECTS\effects\clouds\CloudsLayerUp.o6",
// "CloudsLayerDown.o6" (flat discs showing "CloudsLayer.bmp") and
// "CloudsLayerSide.o6" (an open cylinder), each a mesh "clouds".

#include <string>
#include <vector>

namespace VEXDATA {

// The files written, relative to the program's folder ('/' separators).
std::vector<std::string> SkyModelFiles();
// Needs the engine core started (ENGINE_SESSION); false with a message.
bool WriteSkyModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
