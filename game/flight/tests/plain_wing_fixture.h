#pragma once

// A flight model set up over a type with a plain wing, flying: 2000 kg on
// 16 m2, lift slope 5 per radian, zero lift at 0 degrees, induced drag 0.05.

#include <gtest/gtest.h>

#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace FLIGHT_TESTING {

class PLAIN_WING_FIXTURE : public ::testing::Test {
protected:
    static constexpr float kDegree = 0.017453292f;

    static GAMEDATA::PHYS_DATA_WRITER PlainWing() {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(2000);
        w.Set("liftSlope", 5.0);
        w.Set("inducedDragFactor", 0.05);
        w.Set("spinFactor", 1.0);
        return w;
    }
    // Sets the model up over the writer's type and puts it in flight.
    void SetUpOver(const GAMEDATA::PHYS_DATA_WRITER& writer) {
        image_ = Image(writer);
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        model_.flightState = 1;
    }
    void Level(int level) {
        model_.level = level;
        model_.realisticModel = level == 2 ? 1 : 0;
    }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
};

}  // namespace FLIGHT_TESTING
