/*
 * Decides which objects in view get a text tag or padlock brackets, and collects small squares
 * that mark distant planes and tanks. PlaceObjectTag rejects a subject by view, cloud, distance
 * and screen position before it works out the text's place; a rejected subject gets the default
 * placement. DrawObjectTag draws the text alone and returns the placement, which carries the
 * padlock flag to the caller. DISTANT_MARKERS gathers its squares through the Add calls, and Draw
 * sends them as one batch and empties the list.
 */
#include "cockpit/displays/object_tags.h"

#include <cmath>

#include "render/drawing/draw2d.h"
#include "screen2d/managers/screen_manager.h"

namespace COCKPIT {

namespace {

constexpr float kNearObjectRange = 5000.0f;
constexpr int kNearObjectKind = 15;
constexpr int kSmallPlanePixels = 5;

// The limits are inclusive and one point is tested, so an object whose point lies outside gets
// nothing even if part of it reaches into the picture.
bool InViewBox(const TAG_SUBJECT& s) {
    return std::fabs(s.viewX) <= 1.0f && std::fabs(s.viewY) <= 1.0f && s.viewZ >= 0.0f && s.viewZ <= 1.0f;
}

// Whether the text is shown and the brackets kept by the distance; false: nothing at all.
bool WithinRanges(const TAG_SUBJECT& s, const TAG_SETTINGS& settings, bool& text, bool& padlock) {
    text = true;
    if ((settings.tagFlags & kTagAnyDistance) != 0)
        return true;
    // Other objects have a single range, and beyond it the brackets go too.
    if (!s.plane)
        return s.distance <= (s.kind == kNearObjectKind ? kNearObjectRange : settings.otherTag);
    // For planes the two ranges are separate: at 3000, with planeTag 2000 and padlock 4000, the
    // text goes and the brackets stay.
    text = s.distance <= settings.planeTag;
    if (s.distance > settings.padlock)
        padlock = false;
    return text || padlock;
}

void PlaceText(const TAG_SUBJECT& s, const TAG_SETTINGS& settings, int fh, int tw, TAG_PLACEMENT& out) {
    // Half of the screen width is one view unit, so a viewScale of 0.05 on a width of 1024 gives
    // 26 pixels. Twice this is compared with the text's width.
    const int p = static_cast<int>(std::lround(s.viewScale * static_cast<float>(settings.width) * 0.5f));
    const bool ground = OnTheGround(s);
    const SCREEN_POINT2 anchor = ((2 * p >= tw && s.plane) || ground) ? s.topAnchor
                                 : p > kSmallPlanePixels              ? s.sizeAnchor
                                                                      : s.centre;
    int sx = static_cast<int>(std::lround(anchor.x));
    int sy = static_cast<int>(std::lround(anchor.y));
    out.shown = s.text;
    // An object narrower than its text has the text start at the anchor; a wider one, or one on
    // the ground, has it centred.
    if (2 * p < tw && !ground) {
        if (s.plane && p <= kSmallPlanePixels) {
            // The text points at a plane too small to see.
            out.shown = "<" + s.text;
            sx += p / 2;
            sy -= 3 + fh / 2;
        } else {
            sy += 1;
        }
    } else {
        sx -= tw / 2;
        if (!s.plane && !ground)
            sy += 1;
        else
            sy -= fh;
    }
    // A text sticking out by up to half its height is pulled back in; one further out is left cut
    // off. With a height of 12, -5 becomes 0 and -8 stays.
    if (sy < 0 && -sy <= fh / 2)
        sy = 0;
    if (sy + fh > settings.height && sy + fh - settings.height <= fh / 2)
        sy = settings.height - fh - 1;
    out.x = sx, out.y = sy;
    out.text = true;
}

}  // namespace

// The listed kinds count as grounded whatever their height; a plane does in motion state 0 or at a
// height up to and including 5.
bool OnTheGround(const TAG_SUBJECT& s) {
    switch (s.kind) {
        case 2:
        case 3:
        case 4:
        case 15:
        case 17:
            return true;
        default:
            return s.plane && (s.motionState == 0 || s.heightAboveGround <= 5.0f);
    }
}

TAG_PLACEMENT PlaceObjectTag(SCREEN_MANAGER& screen, const TAG_SUBJECT& s, const TAG_SETTINGS& settings) {
    TAG_PLACEMENT out;
    if ((s.cameraObject && settings.pilotEyeView) || s.hiddenByClouds)
        return out;
    bool padlock = settings.padlockMarker && settings.pilotEyeView && s.padlockTarget;
    // A padlock target passes even with no tag flags set, and its text is then judged by distance.
    if (settings.tagFlags == 0 && !padlock)
        return out;
    // This limit also holds for kTagAnyDistance, which is looked at later in WithinRanges.
    if (s.distance > kTagLimit)
        return out;
    bool text = true;
    if (!WithinRanges(s, settings, text, padlock))
        return out;
    // An empty text still lets the brackets through.
    if (s.text.empty() && !padlock)
        return out;
    if (!InViewBox(s))
        return out;
    out.padlock = padlock;
    if (text && !s.text.empty())
        PlaceText(s, settings, screen.GetFontHeight(settings.font),
                  screen.GetTextWidth(settings.font, s.text.c_str()), out);
    return out;
}

TAG_PLACEMENT DrawObjectTag(SCREEN_MANAGER& screen, const TAG_SUBJECT& subject,
                            const TAG_SETTINGS& settings) {
    TAG_PLACEMENT placement = PlaceObjectTag(screen, subject, settings);
    if (placement.text)
        screen.DrawText(settings.font, subject.colour, placement.x, placement.y, placement.shown.c_str());
    return placement;
}

void DISTANT_MARKERS::AddPlane(const TAG_SUBJECT& plane, bool bomber, float minViewScale,
                               const TAG_SETTINGS& settings) {
    const float range = bomber ? settings.bomberMarker : settings.fighterMarker;
    if (plane.distance > range || plane.hiddenByClouds)
        return;
    // The marker stands in for planes no larger than minViewScale; its side is minViewScale, so it
    // does not shrink with distance.
    if (plane.viewScale <= 0.0f || plane.viewScale > minViewScale)
        return;
    AddSquare(plane.viewX, plane.viewY, minViewScale / 2.0f);
}

void DISTANT_MARKERS::AddTank(const TAG_SUBJECT& tank, const TAG_SETTINGS& settings) {
    if (tank.distance > settings.tankMarker || tank.hiddenByClouds)
        return;
    // Tanks are marked while their size rounds to exactly one pixel: on a width of 1024, 0.002
    // qualifies, while 0.0009 rounds to 0 and 0.003 to 2.
    if (std::lround(tank.viewScale * static_cast<float>(settings.width) * 0.5f) != 1)
        return;
    AddSquare(tank.viewX, tank.viewY, tank.viewScale / 2.0f);
}

void DISTANT_MARKERS::AddSquare(float x, float y, float half) {
    const auto corner = [](float cx, float cy) {
        RENDER::VERTEX2D v;
        v.x = cx, v.y = cy, v.z = 0.0f;
        v.color = kMarkerColour;
        return v;
    };
    const RENDER::VERTEX2D tl = corner(x - half, y + half), tr = corner(x + half, y + half),
                           bl = corner(x - half, y - half), br = corner(x + half, y - half);
    // Two triangles sharing the edge from bl to tr, written out as six vertices because no index
    // list is used.
    const RENDER::VERTEX2D square[6] = {tl, tr, bl, bl, tr, br};
    vertices_.AppendRange(square, square + 6);
}

void DISTANT_MARKERS::Draw() {
    if (vertices_.Count() == 0)
        return;
    RENDER::DrawVertices2D(nullptr, vertices_, 0, 0, 0, 5, 6, 5);
    // Without this the squares would be drawn again with the next batch.
    vertices_.Clear();
}

}  // namespace COCKPIT
