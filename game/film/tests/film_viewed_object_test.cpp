/*
 * Steps the choice of viewed object through planes and parachuters and checks which view modes a
 * choice allows. A set of kind and number pairs plays the world; NextViewedObject asks it through
 * a callback and returns the new choice, with an optional flag for whether one was found.
 */
#include "film/replay/film_viewed_object.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using FILM::VIEWED_KIND;
using FILM::VIEWED_OBJECT;

struct WORLD {
    std::set<std::pair<VIEWED_KIND, int>> objects;
    // The callback holds a pointer to this WORLD, so the WORLD must outlive it.
    FILM::OBJECT_EXISTS Exists() const {
        return [this](VIEWED_KIND kind, int n) { return objects.count({kind, n}) != 0; };
    }
};

TEST(FilmViewedObject, NextAndPreviousCrossBetweenPlanesAndParachuters) {
    const WORLD world{{{VIEWED_KIND::kPlane, 0}, {VIEWED_KIND::kParachuter, 3}}};
    for (const bool next : {true, false}) {
        VIEWED_OBJECT viewed;
        viewed = FILM::NextViewedObject(viewed, next, 0, world.Exists());
        EXPECT_EQ(viewed.kind, VIEWED_KIND::kParachuter);
        EXPECT_EQ(viewed.number, 3);
        viewed = FILM::NextViewedObject(viewed, next, 0, world.Exists());
        EXPECT_EQ(viewed.kind, VIEWED_KIND::kPlane);
        EXPECT_EQ(viewed.number, 0);
    }
}

TEST(FilmViewedObject, SecondPassAndNothingAtAll) {
    const WORLD planes{{{VIEWED_KIND::kPlane, 2}, {VIEWED_KIND::kPlane, 7}}};
    bool found = false;
    VIEWED_OBJECT viewed{VIEWED_KIND::kPlane, 7};
    // Nothing exists above plane 7, so the search wraps and meets plane 2 first.
    EXPECT_EQ(FILM::NextViewedObject(viewed, true, 0, planes.Exists(), &found).number, 2) << "round again";
    EXPECT_TRUE(found);
    EXPECT_EQ(FILM::NextViewedObject(viewed, true, 6, planes.Exists(), &found).number, 0)
        << "pass 6: no round";
    EXPECT_FALSE(found);
    viewed.number = 2;
    EXPECT_EQ(FILM::NextViewedObject(viewed, false, 0, planes.Exists()).number, 7);
    const WORLD empty;
    // With no object at all the number falls to 0 instead of staying 9; only the found flag tells
    // this from a real plane 0.
    viewed.number = 9;
    EXPECT_EQ(FILM::NextViewedObject(viewed, true, 0, empty.Exists(), &found).number, 0);
    EXPECT_FALSE(found);
    viewed.number = 254;
    EXPECT_EQ(FILM::NextViewedObject(viewed, true, 0, planes.Exists()).number, 2) << "past the last number";
}

TEST(FilmViewedObject, CockpitViewOnlyForPlanesAndForwardsOnlyThePlayers) {
    struct CASE {
        int mode;
        VIEWED_OBJECT viewed;
        bool forward, allowed;
    };
    // In mode 2 the third argument, 0, is the player's plane: plane 5 is refused forwards but
    // allowed backwards, and a parachuter is refused even backwards.
    const CASE cases[] = {
        {2, {VIEWED_KIND::kParachuter, 0}, false, false}, {2, {VIEWED_KIND::kPlane, 5}, true, false},
        {2, {VIEWED_KIND::kPlane, 5}, false, true},       {2, {VIEWED_KIND::kPlane, 0}, true, true},
        {7, {VIEWED_KIND::kParachuter, 1}, true, true},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(FILM::ViewModeAllowed(c.mode, c.viewed, 0, c.forward), c.allowed)
            << c.mode << " " << c.viewed.number << " " << c.forward;
}

}  // namespace
