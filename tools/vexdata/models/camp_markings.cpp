/*
 * Supplies each camp's colours and roundel, and the names, list and encoded frames of a plane's
 * paint. PaintList takes its lines from PaintFrameName, so the list and the frame files agree as
 * long as both use that method.
 */
#include "camp_markings.h"

#include <cctype>
#include <cmath>
#include <fstream>

#include "bitmaps/jpeg_codec.h"
#include "vexdata/pictures/picture_bytes.h"

namespace VEXDATA {

CAMP_COLORS CampColors(int camp) {
    static const CAMP_COLORS kColors[kCamps] = {
        {{226, 224, 214}, {48, 56, 88}}, {{226, 224, 214}, {128, 40, 36}}, {{222, 204, 96}, {40, 40, 40}},
        {{226, 224, 214}, {42, 96, 54}}, {{232, 160, 60}, {76, 44, 96}},
    };
    // A camp outside the table gets the colours of camp 0.
    return kColors[camp >= 0 && camp < kCamps ? camp : 0];
}

bool CampRoundel(int camp, float da, float db, float radius, COLOR* out) {
    // The distance is a share of the radius, which must not be 0: with radius 10, an offset of 6
    // gives 0.6 and is dark, 9.5 is pale rim.
    const float r = std::sqrt(da * da + db * db) / radius;
    if (r > 1.0f)
        return false;
    const CAMP_COLORS colors = CampColors(camp);
    *out = r < 0.4f || r > 0.9f ? colors.pale : colors.dark;
    return true;
}

std::string PaintListName(const std::string& type) {
    return type + "_SKIN.ifl";
}

std::string PaintFrameName(const std::string& type, int camp) {
    return camp == 0 ? type + "_SKIN.bmp" : type + "_SKIN" + std::to_string(camp) + ".jpg";
}

std::string PaintList(const std::string& type) {
    std::string text;
    for (int camp = 0; camp < kCamps; ++camp) text += PaintFrameName(type, camp) + "\r\n";
    return text;
}

std::string PaintFrameFile(int camp, int side, std::vector<std::uint32_t> pixels) {
    if (camp == 0)
        return PictureFile(side, side, std::move(pixels));
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    return EncodePicture(*writer, side, side, pixels);
}

void WriteLowerCase(const std::string& folder, const std::string& name, const std::string& bytes) {
    std::string lower = name;
    // tolower is undefined for negative values, hence the unsigned cast. The folder's own case is
    // kept.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::ofstream(folder + "/" + lower, std::ios::binary) << bytes;
}

}  // namespace VEXDATA
