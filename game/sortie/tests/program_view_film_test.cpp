// The program's views write their values into the film being recorded:
// every recording gets each view value once, not only the first of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "cockpit/view_control.h"
#include "cockpit/view_host.h"
#include "cockpit/view_state.h"
#include "film/player/film_playback.h"
#include "film/testing/film_opcodes.h"
#include "film/writer/film_writer.h"
#include "mission/player/view_commands.h"
#include "mission/testing/fake_view_command_host.h"
#include "sortie/player/program_view_host.h"
#include "testing/scratch_folder.h"

namespace {

std::vector<int> ViewRecords(const std::string& bytes) {
    return FILM_TESTING::FilmOpcodes(bytes, [](int op) { return op >= 16 && op <= 23; });
}

TEST(ProgramViewFilm, EveryRecordingGetsTheViewValuesOnce) {
    TESTING::SCRATCH_FOLDER folder{"view-film"};
    FILM::FILM_PLAYBACK films;
    GAME_TESTING::FAKE_VIEW_COMMAND_HOST commandHost;
    MISSION_LOOP::VIEW_COMMANDS commands{commandHost};
    SORTIE::PROGRAM_VIEW_HOST host(films, commands, [] { return static_cast<PILOT_FILE*>(nullptr); });
    // The test binary's own view host steps aside for the program's.
    COCKPIT::VIEW_HOST* previous =
        GAME::IsInstalled<COCKPIT::VIEW_HOST>() ? &GAME::Use<COCKPIT::VIEW_HOST>() : nullptr;
    GAME::Remove<COCKPIT::VIEW_HOST>();
    GAME::Install<COCKPIT::VIEW_HOST>(host);
    const std::vector<int> everyValue{16, 17, 18, 19, 20, 21, 22, 23};
    for (const char* name : {"a.Vex", "b.Vex"}) {
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/" + name, 1, 0));
        FILM::SetRecorder(&writer);
        COCKPIT::RecordViewToFilm();
        COCKPIT::RecordViewToFilm();  // nothing changed: nothing more
        FILM::SetRecorder(nullptr);
        ASSERT_TRUE(writer.Finish(""));
        EXPECT_EQ(ViewRecords(folder.Get(name)), everyValue) << name;
    }
    GAME::Remove<COCKPIT::VIEW_HOST>();
    if (previous != nullptr)
        GAME::Install<COCKPIT::VIEW_HOST>(*previous);
    COCKPIT::View().filmMarks = COCKPIT::VIEW_FILM_MARKS{};
}

}  // namespace
