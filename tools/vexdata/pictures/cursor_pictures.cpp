#include "cursor_pictures.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>

#include "bitmaps/bmp_codec.h"
#include "picture_bytes.h"

namespace VEXDATA {
namespace {

constexpr int kSide = 32;
constexpr std::uint32_t kFill = 0xFFFFFFFFu;
constexpr std::uint32_t kOutline = 0xFF000000u;

using SHAPE = std::function<bool(int x, int y)>;

// The arrow: its tip at the top-left corner, a tail down and to the right.
bool Arrow(int x, int y) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide)
        return false;
    const bool head = y < 21 && x <= y * 2 / 3;
    const bool tail = y >= 12 && y < 30 && x >= (y - 12) / 2 + 3 && x <= (y - 12) / 2 + 7;
    return head || tail;
}

// The hand: a palm with four fingers and a thumb.
bool Hand(int x, int y) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide)
        return false;
    const bool palm = x >= 6 && x <= 25 && y >= 14 && y <= 29;
    bool finger = false;
    for (int i = 0; i < 4; ++i) {
        const int left = 6 + i * 5, top = i == 1 || i == 2 ? 3 : 6;
        finger = finger || (x >= left && x <= left + 3 && y >= top && y < 16);
    }
    const bool thumb = x >= 1 && x <= 6 && y >= 12 + (6 - x) && y <= 20;
    return palm || finger || thumb;
}

// The film's camera: a body with a lens in front and a viewfinder on top.
bool Camera(int x, int y) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide)
        return false;
    const bool body = x >= 3 && x <= 22 && y >= 10 && y <= 25;
    const bool finder = x >= 7 && x <= 14 && y >= 6 && y < 10;
    const int dx = x - 25, dy = y - 17;
    const bool lens = x > 22 && dx * dx + dy * dy <= 36;
    return body || finder || lens;
}

// The busy cursor, 13 x 22: an hourglass between its two bars.
constexpr int kBusyWidth = 13, kBusyHeight = 22;
bool Hourglass(int x, int y) {
    if (x < 0 || y < 0 || x >= kBusyWidth || y >= kBusyHeight)
        return false;
    const int dx = x < 6 ? 6 - x : x - 6;
    if (y < 2 || y >= 20)
        return true;
    const int half = y <= 10 ? 5 - (y - 2) / 2 : 1 + (y - 11) / 2;
    return dx <= half;
}

// The 3D view's turning cursor, 30 x 30: a cross with an arrowhead at each end.
constexpr int kMoveSide = 30;
bool FourWayArrow(int x, int y) {
    if (x < 0 || y < 0 || x >= kMoveSide || y >= kMoveSide)
        return false;
    const int dx = x < 15 ? 15 - x : x - 15, dy = y < 15 ? 15 - y : y - 15;
    const bool shafts = (dy <= 1 && dx <= 12) || (dx <= 1 && dy <= 12);
    const int along = std::max(dx, dy), across = std::min(dx, dy);
    const bool head = along >= 8 && across <= 14 - along;
    return shafts || head;
}

// Colour: white inside with a black edge; alpha: opaque where the shape is.
std::vector<std::uint32_t> Picture(const SHAPE& shape, int width, int height, bool alpha) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool in = shape(x, y);
            const bool edge =
                in && !(shape(x - 1, y) && shape(x + 1, y) && shape(x, y - 1) && shape(x, y + 1));
            if (alpha)
                pixels.push_back(in ? kFill : kOutline);
            else
                pixels.push_back(in && !edge ? kFill : kOutline);
        }
    return pixels;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeCursorPictures() {
    struct CURSOR {
        const char* colour;
        const char* alpha;
        bool (*shape)(int, int);
        int width = kSide, height = kSide;
    };
    static const CURSOR cursors[] = {
        {"GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", Arrow},
        {"GUI_\\HandCur.bmp", "GUI_\\HandCurA.bmp", Hand},
        // The plane-arming view's busy and turning cursors, at the sizes it shows them.
        {"GUI_\\Busy.bmp", "GUI_\\BusyA.bmp", Hourglass, kBusyWidth, kBusyHeight},
        {"GUI_\\MoveCur.bmp", "GUI_\\MoveCurA.bmp", FourWayArrow, kMoveSide, kMoveSide},
        // The film player's own two.
        {"JPG\\Camera.bmp", "JPG\\CameraA.bmp", Camera},
        {"JPG\\Hand.bmp", "JPG\\HandA.bmp", Hand},
    };
    std::vector<std::pair<std::string, std::string>> files;
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    for (const CURSOR& cursor : cursors) {
        std::vector<std::uint32_t> colour = Picture(cursor.shape, cursor.width, cursor.height, false);
        std::vector<std::uint32_t> alpha = Picture(cursor.shape, cursor.width, cursor.height, true);
        files.emplace_back(cursor.colour, EncodePicture(*writer, cursor.width, cursor.height, colour));
        files.emplace_back(cursor.alpha, EncodePicture(*writer, cursor.width, cursor.height, alpha));
    }
    return files;
}

bool MakeQuickMessages(const std::string& list, std::string* file, std::string* message) {
    std::istringstream in(list);
    std::string line;
    file->clear();
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        for (char c : line)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
                *message = "line " + std::to_string(number) + ": only printable ASCII is allowed";
                return false;
            }
        *file += line + "\r\n";
    }
    return true;
}

}  // namespace VEXDATA
