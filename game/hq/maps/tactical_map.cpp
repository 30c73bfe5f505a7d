/*
 * Puts a map view inside a dialog control and turns mouse input into dragging and airfield choice.
 * The hand cursor's flag is also the drag state: pressing sets it, and releasing or leaving the
 * control clears it. Drawing is split in two: the dialog's BeforeDraw calls DrawWorldLayer for
 * layer 1, and Process draws layer 0. CreateView must run before there is anything to drag or
 * draw; until then the view is null and those steps are skipped.
 */
#include "hq/maps/tactical_map.h"

#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/units.h"
#include "hud/map_scenes.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "render/frontend/render_frontend.h"

namespace HQ {

namespace {

struct CURSOR_LOOK {
    const char* file;
    const char* alpha;
    int hotX, hotY;
};
// The hand's picture is its own alpha picture.
constexpr CURSOR_LOOK kHandCursor{"GUI_\\HandCur.bmp", "GUI_\\HandCur.bmp", 10, 10};
// Unlike the hand, the arrow has a separate alpha picture and its hot spot at the corner.
constexpr CURSOR_LOOK kGameCursor{"GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", 0, 0};

// The first airfield of the scene of the world's list (its scene index).
const MAPI::MAP_AIRFIELD* FirstAirfieldOf(const MAPI::MAP_SCENE& scene) {
    const MAPI::MAP_WORLD& world = MAPI::MAP_WORLD::Current();
    const std::vector<MAPI::MAP_SCENE>& scenes = world.Scenes();
    // The index is found by address, so the scene must be an element of the world's own list; a
    // copy gives null.
    if (scenes.empty() || &scene < scenes.data() || &scene >= scenes.data() + scenes.size())
        return nullptr;
    // The third scene gives 2, the number its airfields carry in their scene field.
    const int index = static_cast<int>(&scene - scenes.data());
    for (const MAPI::MAP_AIRFIELD& airfield : world.Airfields())
        if (airfield.scene == index)
            return &airfield;
    return nullptr;
}

}  // namespace

TACTICAL_MAP::TACTICAL_MAP(MAP_SCREEN_KIND kind, TACTICAL_MAP_OWNER& owner)
    : PICTURE("TACTICAL_MAP"), kind_(kind), owner_(owner) {}

TACTICAL_MAP::~TACTICAL_MAP() {
    // The blinking airfield is shared by all maps, so it must not outlast this screen. The view is
    // destroyed before the reset, which then reaches only the remaining maps.
    MAPI::MapState().blinkAirfield = -1;
    view_.reset();
    MAPI::ResetAllMaps(1);
}

void TACTICAL_MAP::CreateView() {
    view_ = std::make_unique<MAPI::MAP>(0, 0);
    // The rectangle's right and bottom edges are inclusive, hence the + 1: left 10 and right 109
    // make a width of 100.
    const UI::RECT r = ScreenRect();
    view_->SetScreenRect(UI::UnitsToPixelsX(r.left), UI::UnitsToPixelsY(r.top),
                         UI::UnitsToScreenWidth(r.right - r.left + 1),
                         UI::UnitsToScreenHeight(r.bottom - r.top + 1));
}

void TACTICAL_MAP::SetHandCursor(int on) {
    // Reduced to 0 or 1 so that it compares with hand_, and an unchanged state does not rebuild
    // the cursor.
    on = on != 0 ? 1 : 0;
    if (on == hand_)
        return;
    // Set before looking for the dialog, since dragging depends on it even when there is no cursor
    // to change.
    hand_ = on;
    UI::DIALOG* dialog = GetDialog();
    if (dialog == nullptr)
        return;
    const CURSOR_LOOK& look = on != 0 ? kHandCursor : kGameCursor;
    dialog->cursor.picture = UI::TEXTURE_DESC(look.file, look.alpha, 0.0f, 0.0f, 1.0f, 1.0f, 255);
    dialog->cursor.width = dialog->cursor.height = 20;
    dialog->cursor.hotX = look.hotX;
    dialog->cursor.hotY = look.hotY;
}

bool TACTICAL_MAP::Inside(int x, int y) const {
    return ContainsPoint(ScreenToClientX(x), ScreenToClientY(y)) != 0;
}

void TACTICAL_MAP::SetZoomPoint(int x, int y, int drag, int start) {
    if (view_)
        view_->SetZoomPoint(UI::UnitsToPixelsX(x), UI::UnitsToPixelsY(y), drag, start);
}

int TACTICAL_MAP::OnMouseMove(int x, int y) {
    // Moving outside ends a drag, even with the button still held.
    if (!Inside(x, y)) {
        SetHandCursor(0);
        return 1;
    }
    // With the hand on, the move continues the drag; otherwise the point is only noted as a new
    // start.
    if (hand_ != 0) {
        SetZoomPoint(x, y, 1, 0);
    } else {
        SetHandCursor(0);
        SetZoomPoint(x, y, 0, 1);
    }
    return 1;
}

int TACTICAL_MAP::OnMouseLeave(int, int) {
    SetHandCursor(0);
    return 1;
}

int TACTICAL_MAP::OnLeftButtonUp(int, int) {
    SetHandCursor(0);
    return 1;
}

int TACTICAL_MAP::OnLeftButtonDown(int x, int y) {
    if (Inside(x, y)) {
        // Starts a drag at this point. On the HQ map a pending centring on a mission is withdrawn
        // too, and the owner clears the mission choice that caused it.
        SetZoomPoint(x, y, 1, 1);
        if (kind_ == MAP_SCREEN_KIND::kHq) {
            if (view_)
                view_->centreRequest = 0;
            owner_.OnMapPressed();
        }
    }
    SetHandCursor(1);
    return 1;
}

int TACTICAL_MAP::OnDoubleClick(int x, int y) {
    // Only the HQ map chooses airfields; on the arena map a double click has no effect.
    if (kind_ == MAP_SCREEN_KIND::kHq && Inside(x, y))
        ChooseHoveredAirfield();
    return 1;
}

void TACTICAL_MAP::ChooseHoveredAirfield() {
    if (!view_ || view_->hoveredScenes == nullptr)
        return;
    const MAPI::MAP_ZONE* zone = view_->hoveredScenes->Hovered();
    if (zone == nullptr)
        return;
    // A floating airfield's carrier, or a scene by its first airfield.
    const MAPI::MAP_AIRFIELD* airfield = zone->airfield;
    // The zone's own airfield comes first; a plain scene is chosen through its first airfield, and
    // one without airfields chooses nothing.
    if (airfield == nullptr && zone->scene != nullptr)
        airfield = FirstAirfieldOf(*zone->scene);
    if (airfield != nullptr)
        owner_.SelectAirfield(airfield->number);
}

void TACTICAL_MAP::Process(int flag) {
    if (!visible)
        return;
    PICTURE::Process(flag);
    // Tested again because the base class's processing may have hidden the control.
    if (!visible)
        return;
    // Written on every pass, so the blink follows the owner's choice; -1 means none.
    MAPI::MapState().blinkAirfield = kind_ == MAP_SCREEN_KIND::kHq ? owner_.SelectedAirfield() : -1;
    // Sprites batched so far are drawn now, so that they lie beneath the map and not over it.
    UI::FlushSpriteBatch();
    if (view_)
        view_->DrawLayer(0);
    UI::RequestRedraw(kind_ == MAP_SCREEN_KIND::kHq ? 1 : 0);
}

void TACTICAL_MAP::DrawWorldLayer() {
    // Without a renderer (screens driven without a device) there is no
    // texture to draw the map into.
    UI::DIALOG* dialog = GetDialog();
    // A control without a dialog counts as visible.
    if (view_ && visible && (dialog == nullptr || dialog->visible) && RENDER::GetInterface() != nullptr)
        view_->DrawLayer(1);
}

}  // namespace HQ
