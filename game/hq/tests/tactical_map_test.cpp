/*
 * Drives the tactical map control and its zoom buttons through simulated mouse and wheel input. A
 * small dialog holds the control and stands in as its owner, recording the airfields and presses
 * the map reports. Input goes into the recording host and takes effect when the dialogs are
 * processed. Scale, zoom steps, open views and the blinking airfield live in the shared
 * MAPI::MapState, so a test may set or read them there. A scale is 36000 plus the level: 36001 is
 * the closest, and 36000 plus the number of steps is the whole map.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/list_box.h"
#include "dialogs/dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "hq/maps/map_zoom.h"
#include "hq/maps/tactical_map.h"
#include "hud/map_scenes.h"
#include "hud/map_view.h"
#include "hud/tests/map_test_support.h"

namespace {

using HQ::MAP_SCREEN_KIND;

// A map screen: the control, the zoom buttons and a list box, laid out in
// code as a description file would (800 x 600: units are pixels).
class MAP_SCREEN : public UI::DIALOG, public HQ::TACTICAL_MAP_OWNER {
public:
    // The order in the body matters. The view takes its place from the control's rectangle, so
    // SetRect comes before CreateView; opening the view sets the scale and the number of steps,
    // which UpdateZoomButtons then reads to enable the buttons.
    MAP_SCREEN(MAP_SCREEN_KIND kind, UI::RECT mapRect, UI::RECT dialogRect = UI::RECT{0, 0, 799, 599})
        : DIALOG(dialogRect), map(kind, *this) {
        map.SetRect(mapRect);
        zoom.plus.SetRect(UI::RECT{700, 10, 730, 40});
        zoom.minus.SetRect(UI::RECT{740, 10, 770, 40});
        list.SetRect(UI::RECT{700, 100, 790, 300});
        map.CreateView();
        zoom.UpdateZoomButtons();
    }
    // The screen passes itself along so that the zoom can see which control holds the focus.
    int OnWheelUpPost(int, int) override { return zoom.OnWheel(*this, true); }
    int OnWheelDownPost(int, int) override { return zoom.OnWheel(*this, false); }

    int SelectedAirfield() const override { return selected; }
    // Every request is noted before it is judged, so a test can tell an airfield that was refused
    // from one that was never asked for.
    int SelectAirfield(int airfield) override {
        asked.push_back(airfield);
        if (airfield != selectable)
            return 0;
        selected = airfield;
        return 1;
    }
    void OnMapPressed() override { ++presses; }

    // Built before the members below it while already holding the owner reference, so its
    // constructor must not call back into the screen: selected and asked don't exist yet.
    HQ::TACTICAL_MAP map;
    HQ::MAP_ZOOM zoom;
    UI::LIST_BOX list{"LIST"};
    // With selectable at -1 a real airfield number is refused, so a test has to name the one it
    // allows.
    int selected = -1, selectable = -1, presses = 0;
    std::vector<int> asked;
};

class TacticalMapTest : public MAP_TEST::MAP_FIXTURE {
protected:
    TacticalMapTest() {
        world.constants = {18, 1, 0.0f, 0.0f, 1.0f, 1.0f};  // 8 zoom steps
    }
    MAP_SCREEN& Open(MAP_SCREEN_KIND kind, UI::RECT rect = UI::RECT{100, 50, 611, 561}) {
        return *new MAP_SCREEN(kind, rect);  // the dialog stack owns it
    }
    // The left button through the toolkit at a point, pressed or released.
    void Button(int x, int y, int down) {
        // The pointer moves first, so that the button acts at the given point and not at the last
        // one.
        host_.MoveMouse(x, y);
        host_.Key(250, down);
        UI::ProcessDialogs();
    }
    void MoveTo(int x, int y) {
        host_.MoveMouse(x, y);
        UI::ProcessDialogs();
    }
    void Wheel(bool up) {
        // The wheel arrives as a key, 253 for up and 254 for down, pressed and released within one
        // pass of the dialogs.
        host_.Key(up ? 253 : 254, 1);
        host_.Key(up ? 253 : 254, 0);
        UI::ProcessDialogs();
    }
    static std::string CursorFile(const MAP_SCREEN& screen) { return screen.cursor.picture.file.c_str(); }

    UI_TESTING::RECORDING_HOST host_;
};

TEST_F(TacticalMapTest, ZoomStepsStayInTheDialogRangeAndRedrawEveryView) {
    const struct {
        int steps, scale;
        bool in;
        int expected;
        bool redrawn;
    } cases[] = {
        {8, 36008, true, 36007, true},    // from the whole map one step closer
        {8, 36001, true, 36001, false},   // the closest level stays
        {8, 36008, false, 36008, false},  // the whole map stays
        {8, 36003, false, 36004, true},
        {1, 36001, true, 36001, false},  // one step: the whole map is the closest level
        {1, 36001, false, 36001, false},
    };
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kArena);
    MAPI::MAP other(0, 0);  // another view shares the scale
    for (const auto& c : cases) {
        MAPI::MapState().zoomLevels = c.steps;
        MAPI::MapState().scale = c.scale;
        // Both views start undrawn-free, so a dirty flag afterwards can come only from the zoom
        // step. A step that changes nothing must leave both at zero.
        screen.map.View()->dirty = other.dirty = 0;
        c.in ? screen.zoom.ZoomIn() : screen.zoom.ZoomOut();
        EXPECT_EQ(MAPI::MapState().scale, c.expected) << c.scale << " " << c.in;
        EXPECT_EQ(screen.map.View()->dirty != 0, c.redrawn) << c.scale << " " << c.in;
        EXPECT_EQ(other.dirty != 0, c.redrawn) << c.scale << " " << c.in;
        screen.zoom.UpdateZoomButtons();
        // Plus works while a closer level exists and minus while a wider one does: with eight
        // steps 36007 enables both, and with one step 36001 enables neither.
        EXPECT_EQ(screen.zoom.plus.enabled != 0, c.expected > 36001) << c.expected;
        EXPECT_EQ(screen.zoom.minus.enabled != 0, c.expected < 36000 + c.steps) << c.expected;
    }
}

TEST_F(TacticalMapTest, TheViewOpensAtTheWholeMapWithTheZoomButtonsSetAndTheButtonsStepIt) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kHq);
    EXPECT_EQ(MAPI::MapState().zoomLevels, 8);
    EXPECT_EQ(MAPI::MapState().scale, 36008);
    EXPECT_NE(screen.zoom.plus.enabled, 0);
    EXPECT_EQ(screen.zoom.minus.enabled, 0);
    // The centre of the plus button; (755, 25) below is the centre of minus, which can act only
    // because this step has enabled it.
    host_.Click(715, 25);  // plus, acting on release
    EXPECT_EQ(MAPI::MapState().scale, 36007);
    EXPECT_NE(screen.zoom.minus.enabled, 0);
    host_.Click(755, 25);
    EXPECT_EQ(MAPI::MapState().scale, 36008);
}

TEST_F(TacticalMapTest, WorldWithOneZoomStepDisablesBothButtons) {
    // Has to be set before the screen opens, as the steps are worked out then. 0.2 x 8 is 1.6,
    // which leaves one whole step, so the closest level and the whole map are the same.
    world.constants.regionWidth = 0.2f;  // 0.2 x 8 steps: one
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kArena);
    EXPECT_EQ(MAPI::MapState().scale, 36001);
    EXPECT_EQ(screen.zoom.plus.enabled, 0);
    EXPECT_EQ(screen.zoom.minus.enabled, 0);
}

TEST_F(TacticalMapTest, TheWheelZoomsOnlyWhileNoListHoldsTheFocus) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kHq);
    MoveTo(300, 300);
    Wheel(true);
    EXPECT_EQ(MAPI::MapState().scale, 36007);
    Wheel(false);
    EXPECT_EQ(MAPI::MapState().scale, 36008);
    Wheel(false);  // already the whole map
    EXPECT_EQ(MAPI::MapState().scale, 36008);
    // The pointer is still over the map, so the focus alone must be what keeps the wheel from
    // zooming.
    ASSERT_NE(screen.SetFocus(&screen.list), 0);
    ASSERT_EQ(screen.focused, &screen.list);
    Wheel(true);
    EXPECT_EQ(MAPI::MapState().scale, 36008);
}

TEST_F(TacticalMapTest, AtTheWholeMapAPressShowsTheHandButDragsNothing) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kArena);
    const MAPI::MAP& view = *screen.map.View();
    const float x0 = view.x0, y0 = view.y0;
    MoveTo(300, 300);
    EXPECT_EQ(CursorFile(screen), "GUI_\\GameCur.bmp");
    Button(300, 300, 1);
    // The hand is feedback for the press and doesn't mean a drag: zoomMode stays 0 and the view
    // keeps its corner when the pointer moves.
    EXPECT_EQ(screen.map.HandFlag(), 1);
    EXPECT_EQ(CursorFile(screen), "GUI_\\HandCur.bmp");
    EXPECT_EQ(screen.cursor.hotX, 10);
    MoveTo(350, 340);
    EXPECT_EQ(view.x0, x0);
    EXPECT_EQ(view.y0, y0);
    EXPECT_EQ(view.zoomMode, 0);
    Button(350, 340, 0);
    EXPECT_EQ(screen.map.HandFlag(), 0);
    EXPECT_EQ(CursorFile(screen), "GUI_\\GameCur.bmp");
    // The hot point has to go back along with the picture, or later clicks would land 10 pixels
    // off.
    EXPECT_EQ(screen.cursor.hotX, 0);
}

TEST_F(TacticalMapTest, ZoomedInADragPansAndReleasingOutsideEndsIt) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kArena);
    // At the whole map a drag does nothing, so the view is first brought closer.
    screen.zoom.ZoomIn();
    screen.zoom.ZoomIn();
    MAPI::MAP& view = *screen.map.View();
    // Sets a known span of 0.5 in both directions, which makes the expected shift 50 x 0.5 / 512,
    // about 0.049.
    view.x0 = view.y0 = 0.25f;
    view.x1 = view.y1 = 0.75f;
    MoveTo(300, 300);
    Button(300, 300, 1);
    MoveTo(250, 300);  // 50 pixels left: the view moves right by 50 / 512 of its width
    EXPECT_NEAR(view.x0, 0.25f + 50.0f * 0.5f / 512.0f, 1e-6f);
    EXPECT_EQ(view.manualView, 1);
    // The control's right edge is at 611, so 650 is outside while the button is still down.
    MoveTo(650, 300);  // out of the control: the hand goes, the drag ends
    EXPECT_EQ(screen.map.HandFlag(), 0);
    Button(650, 300, 0);
    const float x0 = view.x0;
    // Coming back without the button must not pan: a drag left open by the release outside would
    // show here as a changed x0.
    MoveTo(300, 300);
    MoveTo(200, 300);
    EXPECT_EQ(view.x0, x0);
    EXPECT_EQ(view.zoomMode, 0);
}

TEST_F(TacticalMapTest, ADialogOffTheScreensCornerPlacesTheViewAndTheHandByScreenPoints) {
    // The dialog starts at (100, 50), so the control's (10, 10) to (309, 309) covers (110, 60) to
    // (409, 359) on the screen. The two points below are each inside one of these rectangles and
    // outside the other.
    auto& screen =
        *new MAP_SCREEN(MAP_SCREEN_KIND::kArena, UI::RECT{10, 10, 309, 309}, UI::RECT{100, 50, 499, 449});
    EXPECT_EQ(screen.map.View()->left, 110);
    EXPECT_EQ(screen.map.View()->top, 60);
    screen.zoom.ZoomIn();
    Button(350, 330, 1);  // on the control, though outside its rectangle in the dialog's units
    EXPECT_EQ(screen.map.HandFlag(), 1);
    EXPECT_EQ(screen.map.View()->zoomMode, 1);  // the drag started
    MoveTo(105, 55);  // left of the control, though inside its rectangle in the dialog's units
    EXPECT_EQ(screen.map.HandFlag(), 0);
    Button(105, 55, 0);
}

TEST_F(TacticalMapTest, AViewportUnder384PixelsTakesThe256PixelTexture) {
    const struct {
        UI::RECT rect;
        int texture;
    } cases[] = {
        {{100, 50, 611, 561}, 512},
        {{100, 50, 483, 433}, 512},  // 384 x 384
        {{100, 50, 482, 561}, 256},  // 383 wide
        {{100, 50, 611, 432}, 256},  // 383 high
    };
    // Edges are inclusive, so 100 to 483 is 384 pixels wide and 100 to 482 is 383. One side below
    // 384 is enough for the small texture.
    for (const auto& c : cases) {
        MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kArena, c.rect);
        const MAPI::MAP& view = *screen.map.View();
        EXPECT_EQ(view.textureWidth, c.texture) << c.rect.right << " " << c.rect.bottom;
        EXPECT_EQ(view.left, c.rect.left);
        EXPECT_EQ(view.width, c.rect.right - c.rect.left + 1);
        // Ends the view as well, so the reference above must not be used past this point.
        UI::CloseAllDialogs();
    }
}

class TacticalMapAirfieldsTest : public TacticalMapTest {
protected:
    TacticalMapAirfieldsTest() {
        world.rules.sceneDetail = 3;
        AddScene(1, {-60000, 60000, 0});  // with airfield 7
        AddScene(2, {60000, -60000, 0});  // without an airfield
        MAPI::MAP_AIRFIELD airfield;
        airfield.number = 7;
        airfield.camp = 1;
        // An index into world.scenes, not a scene number: 0 is town 1, which was added first.
        // Changing the order of the AddScene calls would move the airfield to another town.
        airfield.scene = 0;
        airfield.position = {-90000, 90000, 0};
        world.airfields = {airfield};
    }
    void AddScene(int number, VECTOR3 position) {
        MAPI::MAP_SCENE scene;
        scene.number = number;
        scene.camp = 1;
        scene.position = position;
        scene.typeRadius = 3000.0f;
        scene.typeKind = 5;
        scene.name = "Town " + std::to_string(number);
        world.scenes.push_back(scene);
    }
    // The view's scene drawer run as its texture pass would, and the centre
    // of the scene's zone.
    static void ZoneCentre(MAP_SCREEN& screen, int sceneNumber, int& x, int& y) {
        MAPI::MAP& view = *screen.map.View();
        for (auto& drawer : view.Drawers())
            if (auto* scenes = dynamic_cast<MAPI::DRAW_SCENES*>(drawer.get())) {
                // The zones are looked up after this draw, so it must come first; no texture pass
                // has run in the test at this point.
                scenes->Draw(view);
                const MAPI::MAP_ZONE* zone = scenes->FindSceneZone(sceneNumber);
                // A fatal assertion leaves this helper but not the test that called it, and needs
                // a void function, which is why the centre is returned through x and y.
                ASSERT_NE(zone, nullptr);
                x = zone->left + zone->width / 2;
                y = zone->top + zone->height / 2;
                return;
            }
        FAIL() << "no scene drawer";
    }
    void DoubleClick(int x, int y) {
        Button(x, y, 1);
        Button(x, y, 0);
        Button(x, y, 1);
        Button(x, y, 0);
    }
};

TEST_F(TacticalMapAirfieldsTest, DoubleClickingATownOnTheHqMapChoosesItsFirstAirfield) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kHq);
    screen.selectable = 7;
    int x = 0, y = 0;
    ZoneCentre(screen, 1, x, y);
    MoveTo(x, y);
    DoubleClick(x, y);
    // Two presses must lead to a single request, made for the double click and not for each press.
    EXPECT_EQ(screen.asked, std::vector<int>{7});
    EXPECT_EQ(screen.selected, 7);
    EXPECT_GE(screen.presses, 1);  // a press clears the mission lists' selections
}

TEST_F(TacticalMapAirfieldsTest, ATownWithoutAirfieldOrTheArenaMapChoosesNothing) {
    for (const auto& [kind, scene] :
         {std::pair{MAP_SCREEN_KIND::kHq, 2}, std::pair{MAP_SCREEN_KIND::kArena, 1}}) {
        MAP_SCREEN& screen = Open(kind);
        // The screen would accept airfield 7, so an unchanged selection shows that the map never
        // asked.
        screen.selectable = 7;
        int x = 0, y = 0;
        ZoneCentre(screen, scene, x, y);
        MoveTo(x, y);
        DoubleClick(x, y);
        EXPECT_TRUE(screen.asked.empty()) << scene;
        EXPECT_EQ(screen.selected, -1);
        // Both presses of the double click reach the owner on the headquarters map; the arena map
        // reports none.
        EXPECT_EQ(screen.presses, 0 + (kind == MAP_SCREEN_KIND::kHq ? 2 : 0));
        UI::CloseAllDialogs();
    }
}

TEST_F(TacticalMapAirfieldsTest, AnAirfieldOutsideTheBoxIsAskedForButNotChosen) {
    MAP_SCREEN& screen = Open(MAP_SCREEN_KIND::kHq);
    screen.selectable = -1;  // not in the box
    int x = 0, y = 0;
    ZoneCentre(screen, 1, x, y);
    MoveTo(x, y);
    DoubleClick(x, y);
    // The map asks and leaves the decision to the owner, whose refusal keeps the selection at -1.
    EXPECT_EQ(screen.asked, std::vector<int>{7});
    EXPECT_EQ(screen.selected, -1);
}

TEST_F(TacticalMapAirfieldsTest, TheHqMapBlinksItsSelectionTheArenaMapNeverAndClosingStopsIt) {
    MAP_SCREEN& hq = Open(MAP_SCREEN_KIND::kHq);
    hq.selected = 7;
    // The blinking airfield follows the owner's selection when the dialogs are processed, not when
    // the selection is set.
    UI::ProcessDialogs();
    EXPECT_EQ(MAPI::MapState().blinkAirfield, 7);
    UI::CloseAllDialogs();
    // The blink is shared state that outlives the screen, so closing must reset it; that also lets
    // the arena check below start from -1.
    EXPECT_EQ(MAPI::MapState().blinkAirfield, -1);
    EXPECT_TRUE(MAPI::MapState().views.empty());
    MAP_SCREEN& arena = Open(MAP_SCREEN_KIND::kArena);
    arena.selected = 7;
    UI::ProcessDialogs();
    EXPECT_EQ(MAPI::MapState().blinkAirfield, -1);
}

}  // namespace
