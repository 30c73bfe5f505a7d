#pragma once

// The sky's star catalogue "SYS\StarCat.dat", made in code: a seeded
// synthetic catalogue of stars spread evenly over the sphere, magnitudes
// -1.5 to 6.5 with about three times as many stars per magnitude fainter.

#include <string>

namespace VEXDATA {

constexpr const char* kStarCatalogueName = "SYS\\StarCat.dat";
constexpr int kStarCount = 5000;

// The file's bytes: 24-byte records of three little-endian doubles (right
// ascension and declination in degrees, magnitude), the same every run.
std::string StarCatalogueFile();

}  // namespace VEXDATA
