#pragma once

// The plane-arming page over the data's plane types: the planes' fixture
// (the run folder's types, models that load nothing), the types' table as
// the program's, every type offered to camp 0, the "T<n>" texts, the
// toolkit on a recording host and a pilot record with its plane entries.

#include <string>

#include "base/testing/scoped_interface.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "planes/tests/plane_fixture.h"
#include "prefs/game_config.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"

namespace HQ_TESTING {

class ARMING_FIXTURE : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        PLANES::PLANE_TYPE_TABLE::SetCurrent(&table_);
        PLANES_TESTING::LoadStoreTables(table_);
        GAME::LoadGameTexts();
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
        UI::ResetHqGlobals();
        for (int type = 0; table_.ByIndex(type) != nullptr; ++type)
            CurrentGameDef()->planes[type].campMask = 1;
        pilot.side = 0;
        pilots.currentPilot = [this] { return &pilot; };
        pilots.currentPilotFile = [this] { return &pilot; };
        GameConfig().metric = 1;
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        UI::DestroyDynamicMissions();
        UI::ResetHqGlobals();
        UI::ResetScreenSession();
        GameConfig().metric = 0;
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
    // The data's types in list order.
    static constexpr int kFighter = 0, kBomber = 1;
    // The page opened from the arena with the type chosen for camp 0.
    UI::PLANE_HQ_DIALOG& OpenPage(int type) {
        pilot.planes[0] = type;
        auto* page = new UI::PLANE_HQ_DIALOG(1);
        Settle(*page);
        return *page;
    }
    // The 3D view's two idle calls after a choice: the busy pass and the build.
    static void Settle(UI::PLANE_HQ_DIALOG& page) {
        page.model.OnIdle(-1, -1);
        page.model.OnIdle(-1, -1);
    }

    PILOT_FILE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    UI_TESTING::RECORDING_HOST host;
};

}  // namespace HQ_TESTING
