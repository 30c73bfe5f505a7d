// A played film's trains: while the film has them the program's trains'
// world draws their cars when no mission put one in place (and goes when
// the film stops); a train whose railway place lies on no road map is not
// made, and its records name nothing.

#include <gtest/gtest.h>

#include "sortie/film/film_train_models.h"
#include "units/trains/train_world.h"

namespace {

TEST(FilmTrainModels, WithoutARoadMapNoTrainIsMadeAndTheTrainsWorldGoesWithTheFilm) {
    ASSERT_EQ(AI::CurrentTrainWorld(), nullptr);
    SORTIE::FILM_TRAIN_MODELS trains;
    FILM_REPLAY::TRAIN_BIRTH birth;
    birth.number = 2;
    birth.locomotive = 5;
    trains.Create(birth, 0);
    EXPECT_EQ(trains.Count(), 0);
    EXPECT_EQ(trains.Train(2), nullptr);
    EXPECT_NE(AI::CurrentTrainWorld(), nullptr) << "the cars' world in place while the film plays";
    FILM_REPLAY::TRAIN_TRACK track;
    track.speed = 10.0f;
    trains.SetTrack(2, track);
    trains.SetCarDamaged(2, 40, true);
    trains.Update(1000);
    trains.Clear();
    EXPECT_EQ(AI::CurrentTrainWorld(), nullptr);
}

}  // namespace
