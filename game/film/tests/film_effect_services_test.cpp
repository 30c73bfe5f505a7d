#include "film/writer/film_effect_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "film/testing/film_opcodes.h"
#include "film/writer/film_writer.h"
#include "testing/scratch_folder.h"

namespace {

std::vector<int> Opcodes(const std::string& bytes) {
    return FILM_TESTING::FilmOpcodes(bytes, [](int op) { return op == 26 || op == 27; });
}

// The effects' records reach the recorder only while it records; a record
// of a wrong length is left out.
TEST(FilmEffectServices, EffectRecordsReachTheRecorderWhileItRecords) {
    TESTING::SCRATCH_FOLDER folder{"film-effects"};
    FILM::FILM_EFFECT_SERVICES services;
    EFFECT_SERVICES::SetCurrent(&services);
    const VECTOR3 point{100.0f, 200.0f, 30.0f};
    EXPECT_FALSE(services.Recording());
    OXLIN_INTERFACE::StartEffect(5, point, -1);  // no recorder: nothing, no fault
    {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/effects.Vex", 1, 0));
        FILM::SetRecorder(&writer);
        EXPECT_TRUE(services.Recording());
        OXLIN_INTERFACE::StartEffect(5, point, 12);
        OXLIN_INTERFACE::StartEffectWithParameter(point, 3, 40);
        services.RecordFilm({26, 1});
        services.RecordFilm({});
        FILM::SetRecorder(nullptr);
        OXLIN_INTERFACE::StartEffect(6, point, -1);  // after the recording: not in it
        ASSERT_TRUE(writer.Finish(""));
    }
    EFFECT_SERVICES::SetCurrent(nullptr);
    EXPECT_EQ(Opcodes(folder.Get("effects.Vex")), (std::vector<int>{26, 27}));
}

}  // namespace
