// A played film's view on its planes: the pair modes look from one film
// plane at another, a film of one plane sees it from outside, the viewer
// stepping on in a pair mode looks from the last plane at the new one, and
// the cockpit view needs a cockpit to draw (else the pilot's eye view) and
// shows another pilot's plane's only while the film plays backwards. The
// viewer's choice of a parachuter holds the view until he is gone.

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "cockpit/testing/fake_view_host.h"
#include "cockpit/view_state.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_plane_models.h"
#include "sortie/film/film_world_replay.h"
#include "world/objects/object_models.h"

namespace {

class FilmPlaneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = GAME::IsInstalled<COCKPIT::VIEW_HOST>() ? &GAME::Use<COCKPIT::VIEW_HOST>() : nullptr;
        GAME::Remove<COCKPIT::VIEW_HOST>();
        host.filmPlays = true;
        GAME::Install<COCKPIT::VIEW_HOST>(host);
        COCKPIT::ResetView();
    }
    void TearDown() override {
        planes.Clear();
        COCKPIT::ResetView();
        GAME::Remove<COCKPIT::VIEW_HOST>();
        if (previous_ != nullptr)
            GAME::Install<COCKPIT::VIEW_HOST>(*previous_);
    }
    // Film planes of a type the game has not: tracks, no models.
    void Born(std::initializer_list<int> numbers) {
        bool player = true;
        for (const int number : numbers) {
            planes.Create(number, 999, player, {100.0f * number, 0.0f, 1000.0f});
            player = false;
        }
    }

    COCKPIT_TESTING::FAKE_VIEW_HOST host;
    SORTIE::FILM_PLANE_MODELS planes;

private:
    COCKPIT::VIEW_HOST* previous_ = nullptr;
};

TEST_F(FilmPlaneViewTest, ThePairModesLookFromTheViewedPlaneAtAnother) {
    struct CASE {
        int mode;
        bool alone;
        int mode_shown;
    };
    for (const CASE c : {CASE{3, false, 3}, CASE{4, false, 4}, CASE{5, false, 5}, CASE{6, false, 6},
                         CASE{3, true, 8}, CASE{4, true, 8}}) {
        SCOPED_TRACE(c.mode);
        COCKPIT::ResetView();
        planes.Clear();
        if (c.alone)
            Born({1});
        else
            Born({1, 4});
        planes.SetViewMode(c.mode);
        const COCKPIT::VIEW_STATE& view = COCKPIT::View();
        EXPECT_EQ(view.mode, c.mode_shown);
        EXPECT_EQ(view.target, planes.Object(1));
        EXPECT_EQ(view.second, c.alone ? nullptr : planes.Object(4));
    }
}

TEST_F(FilmPlaneViewTest, SteppingOnInAPairModeLooksFromTheLastPlaneAtTheNewOne) {
    Born({1, 4, 7});
    planes.SetViewMode(3);
    planes.Watch(7);
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    EXPECT_EQ(view.mode, 3);
    EXPECT_EQ(view.target, planes.Object(1));
    EXPECT_EQ(view.second, planes.Object(7));
    // Outside, the newly viewed plane is the view's own.
    planes.SetViewMode(8);
    EXPECT_EQ(view.target, planes.Object(7));
    planes.Watch(4);
    EXPECT_EQ(view.target, planes.Object(4));
}

TEST_F(FilmPlaneViewTest, TheCockpitViewNeedsACockpitToDraw) {
    Born({1, 4});
    planes.Watch(4);
    planes.SetViewMode(8);
    for (const bool cockpit : {false, true}) {
        SCOPED_TRACE(cockpit);
        host.hasCockpit = cockpit;
        planes.Watch(1);
        planes.SetViewMode(2);
        const COCKPIT::VIEW_STATE& view = COCKPIT::View();
        EXPECT_EQ(view.mode, cockpit ? 2 : 1);
        EXPECT_EQ(view.target, planes.Object(1)) << "from the viewed plane, not the one viewed before";
        planes.Watch(4);
        EXPECT_EQ(view.mode, 1) << "another pilot's plane: his eye view";
        EXPECT_EQ(view.target, planes.Object(4));
    }
    // Played backwards another pilot's plane shows the cockpit too.
    planes.SetPlayingForward(false);
    planes.SetViewMode(2);
    EXPECT_EQ(COCKPIT::View().mode, 2);
    EXPECT_EQ(COCKPIT::View().target, planes.Object(4));
}

// Models made in code: the parachuters are drawn.
struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

TEST_F(FilmPlaneViewTest, TheViewersParachuterHoldsTheViewUntilHeIsGone) {
    CODE_MODELS models;
    OBJECT_MODELS::SetCurrent(&models);
    SORTIE::FILM_WORLD_REPLAY replay;
    FILM_REPLAY::PLANE_BIRTH plane;
    plane.number = 1;
    plane.typeIndex = 999;
    plane.player = true;
    replay.CreatePlane(plane);
    FILM_REPLAY::PARACHUTER_BIRTH parachuter;
    parachuter.number = 3;
    replay.CreateParachuter(parachuter);
    replay.SetViewMode(8);
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    EXPECT_EQ(view.target, replay.Planes().Object(1));
    replay.ViewObject(true, 3);
    EXPECT_EQ(view.target, replay.Parachuters().Object(3));
    replay.ViewObject(true, 5);
    EXPECT_EQ(view.target, replay.Parachuters().Object(3)) << "no parachuter 5";
    replay.DestroyParachuter(3);
    EXPECT_EQ(replay.Planes().ViewedParachuter(), nullptr);
    EXPECT_EQ(view.target, replay.Planes().Object(1)) << "back to the viewed plane";
    replay.ViewObject(false, 1);
    EXPECT_EQ(view.target, replay.Planes().Object(1));
    replay.Stopped();
    OBJECT_MODELS::SetCurrent(nullptr);
}

}  // namespace
