#pragma once

// Physics data images made with the data tool's writer, mounted in an
// archive or held in memory, and scripted random draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "gamedata/phys_data_writer.h"

namespace FLIGHT_TESTING {

// Answers the scripted words in order while it lives (then the table random again).
class SCRIPTED_DRAWS {
public:
    explicit SCRIPTED_DRAWS(std::vector<std::uint32_t> words) {
        Words() = std::move(words);
        Next() = 0;
        previous_ = FLIGHT::SetDrawSource([]() -> std::uint32_t {
            const std::size_t at = Next()++;
            return at < Words().size() ? Words()[at] : 0u;
        });
    }
    ~SCRIPTED_DRAWS() { FLIGHT::SetDrawSource(previous_); }
    SCRIPTED_DRAWS(const SCRIPTED_DRAWS&) = delete;
    SCRIPTED_DRAWS& operator=(const SCRIPTED_DRAWS&) = delete;
    static std::size_t Taken() { return Next(); }

private:
    static std::vector<std::uint32_t>& Words() {
        static std::vector<std::uint32_t> words;
        return words;
    }
    static std::size_t& Next() {
        static std::size_t next = 0;
        return next;
    }
    FLIGHT::DRAW_SOURCE previous_;
};

// The built game data mounted while it lives; unmounted however the test
// ends, so the next test starts with nothing mounted.
class BUILT_DATA {
public:
    BUILT_DATA() : mounted_(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20)) {}
    ~BUILT_DATA() { GAME::RFILE_SYSTEM::UnmountAll(); }
    BUILT_DATA(const BUILT_DATA&) = delete;
    BUILT_DATA& operator=(const BUILT_DATA&) = delete;
    // The archives mounted (1: the one the build makes).
    int Mounted() const { return mounted_; }

private:
    int mounted_;
};

inline GAMEDATA::PHYS_ELEMENT Element(std::int32_t type, std::uint16_t id, std::uint8_t hitChance = 25) {
    GAMEDATA::PHYS_ELEMENT e;
    e.type = type;
    e.id = id;
    e.hitChance = hitChance;
    return e;
}

// A type set-up accepts: the given empty mass and inertias, a 16 m2 wing of
// 10 m span, stall and cruise speeds 45 and 110 m/s, a two-point mounting.
inline GAMEDATA::PHYS_DATA_WRITER BasicType(double massAndInertias) {
    GAMEDATA::PHYS_DATA_WRITER w;
    for (const char* name : {"emptyMass", "inertiaYaw", "inertiaRoll", "inertiaPitch"})
        w.Set(name, massAndInertias);
    w.Set("wingArea", 16);
    w.Set("span", 10);
    w.Set("stallSpeed", 45);
    w.Set("cruiseSpeed", 110);
    w.SetMounting(GAMEDATA::PHYS_MOUNTING{});
    return w;
}

inline std::string Image(const GAMEDATA::PHYS_DATA_WRITER& writer) {
    std::string image, error;
    EXPECT_TRUE(writer.Write(&image, &error)) << error;
    return image;
}

inline PLN_PHYS_DATA View(const std::string& image) {
    PLN_PHYS_DATA data;
    data.bytes = reinterpret_cast<const unsigned char*>(image.data());
    data.size = image.size();
    return data;
}

// A test whose model is set up from a type the data writer makes.
class TYPE_TEST : public ::testing::Test {
protected:
    void SetUpModel(const GAMEDATA::PHYS_DATA_WRITER& writer) {
        image_ = Image(writer);
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
    }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
};

}  // namespace FLIGHT_TESTING
