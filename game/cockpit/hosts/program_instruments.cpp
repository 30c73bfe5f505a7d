/*
 * Keeps one set of on-screen gauges for the run: master models, copies of them placed in the
 * current world, and the slots that decide which copy stands where. Drawing and the slot keys both
 * go through ProgramInstruments, which drops the set when the world or the pilot record has
 * changed and makes it again while there is a player's plane. A drawn frame then installs the
 * player's plane as the gauges' source and renders the instrument pass. The slots' choices live in
 * words outside the slots, so they outlast the set.
 */
#include "cockpit/hosts/program_instruments.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "base/interfaces.h"
#include "cockpit/displays/instrument_controllers.h"
#include "cockpit/displays/on_screen_instruments.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "planes/core/player_plane.h"
#include "prefs/game_config.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/trn_world.h"

namespace COCKPIT {

namespace {

// The gauge files by kind: metric, then British.
constexpr const char* kGaugeFiles[COCKPIT::kInstrumentKinds][2] = {
    {"OBJECTS\\ON_SCREEN\\ALTIMETR\\Altimetr.o6", "OBJECTS\\ON_SCREEN\\ALTIMETR\\Altimetr.o6"},
    {"OBJECTS\\ON_SCREEN\\VARIOM\\VarMeter.o6", "OBJECTS\\ON_SCREEN\\VARIOM\\VarBrit.o6"},
    {"OBJECTS\\ON_SCREEN\\SPEED\\SpeedMeter.o6", "OBJECTS\\ON_SCREEN\\SPEED\\SpeedBrit.o6"},
    {"OBJECTS\\ON_SCREEN\\COMPASS\\Compass.o6", "OBJECTS\\ON_SCREEN\\COMPASS\\Compass.o6"},
    {"OBJECTS\\ON_SCREEN\\HORIZONT\\Horizont.o6", "OBJECTS\\ON_SCREEN\\HORIZONT\\Horizont.o6"}};

// Null both when no pilot records are installed and when none of them is current.
PILOT_FILE* CurrentRecord() {
    PILOT_RECORDS* pilots = GAME::Installed<PILOT_RECORDS>();
    return pilots != nullptr ? pilots->CurrentPilotFile() : nullptr;
}

// The player's plane as the gauges read it: the altimeter over the start
// place, the airspeed of the pilot's choice (indicated without a record).
class PLAYER_PRIBOR_SOURCE : public FS_PRIBORS::PRIBOR_SOURCE {
public:
    bool ReadPriborValues(FS_PRIBORS::PRIBOR_VALUES& v) const override {
        const PLANES::PLANE* p = PLANES::PLAYER_PLANE::Current();
        // On false the values are left untouched, so the caller must not read them.
        if (p == nullptr || !p->InWorld())
            return false;
        v.metric = GameConfig().metric != 0;
        // The height over the start place is taken before the units are converted: at 250 over a
        // start height of 100, it is 150 that gets converted. Positions carry the height in z,
        // unlike the flight model's vectors below.
        v.altitude = ConvertAltitude(p->GetPosition().z - p->StartHeight());
        // The flight model keeps its vectors as (x, up, forward).
        v.verticalSpeed = p->groundVelocity.y;
        v.steps = static_cast<int>(p->stepCount);
        v.forwardAirVelocity = p->bodyVelocity.z;
        v.airDensity = p->airDensity;
        const PILOT_FILE* record = CurrentRecord();
        v.airspeedType = record != nullptr ? record->airspeedKind : 0;
        v.heading = p->attitude.heading, v.bank = p->attitude.bank, v.pitch = p->attitude.pitchAngle;
        v.sideslip = p->sideslip;
        v.motionState = p->flightState;
        v.indicatedSpeed = p->indicatedAirspeed, v.horizontalSpeed = p->groundSpeed;
        return true;
    }
};

// The world's instrument scene holding copies of the master gauges.
class PROGRAM_INSTRUMENT_SCENE : public COCKPIT::INSTRUMENT_SCENE {
public:
    // The scene owns the masters and the placed copies and deletes both. It holds the world by
    // reference only, so it must check that the world is still current before touching it on
    // removal.
    explicit PROGRAM_INSTRUMENT_SCENE(TERRAIN_WORLD::TRN_WORLD& world) : world_(world) { LoadMasters(); }
    ~PROGRAM_INSTRUMENT_SCENE() override {
        // Each copy is withdrawn through RemoveGauge, so a world that is still current keeps no
        // pointer to a deleted gauge.
        for (int slot = 0; slot < COCKPIT::kInstrumentSlots; ++slot) RemoveGauge(slot);
        for (OBJECT*& master : masters_) {
            delete master;
            master = nullptr;
        }
    }

    bool PlaceGauge(int slot, int kind, const float position[3]) override {
        // This is tested before the old gauge is removed, so a kind whose model did not load
        // leaves the slot as it was. The slot and the kind index the arrays directly and must be
        // in range.
        if (masters_[kind] == nullptr)
            return false;
        RemoveGauge(slot);
        placed_[slot] = new OBJECT(*masters_[kind]);
        // A gauge stands just before the eye: never culled by its bounds.
        placed_[slot]->clipFlag = 0;
        // The copy gets its place before it enters the scene, so it does not appear at the
        // master's position first.
        MoveGauge(slot, position);
        world_.AddInstrumentObject(placed_[slot]);
        return true;
    }
    void RemoveGauge(int slot) override {
        // PlaceGauge and the destructor call this for slots that may be empty, so an empty slot
        // must be accepted.
        if (placed_[slot] == nullptr)
            return;
        // A world already gone took its instrument scene with it.
        if (TERRAIN_WORLD::TRN_WORLD::Current() == &world_)
            world_.RemoveInstrumentObject(placed_[slot]);
        delete placed_[slot];
        placed_[slot] = nullptr;
    }
    void MoveGauge(int slot, const float position[3]) override {
        if (placed_[slot] == nullptr)
            return;
        // The matrix starts from identity each time and its last row takes the position, so any
        // turn or scale the copy's own matrix had is replaced.
        MATRIX4 local = MATRIX4::Identity;
        for (int c = 0; c < 3; ++c) local.m[3][c] = position[c];
        placed_[slot]->SetLocalMatrix(local);
    }
    TERRAIN_WORLD::TRN_WORLD& World() const { return world_; }
    // The turn of the slot's first needle of the id about the viewing axis; 0 without one.
    float NeedleAngle(int slot, int id) const {
        OBJECT::OBJECTS found;
        if (placed_[slot] != nullptr)
            placed_[slot]->CollectById(id, found);
        if (found.IsEmpty())
            return 0.0f;
        const MATRIX4& m = found[0]->localMatrix;
        // The angle is read back from the matrix in radians, between -pi and pi. An unturned
        // needle has 0 and 1 in these elements and gives 0; with 1 and 0 it gives about 1.57.
        return std::atan2(m.m[2][0], m.m[0][0]);
    }

private:
    void LoadMasters() {
        // The units are read once for the whole set, so a gauge's model file and its controller
        // agree. The altimeter, compass and horizon name the same file for both systems.
        const bool metric = GameConfig().metric != 0;
        const int british = metric ? 0 : 1;
        MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kReloadCategory);
        for (int kind = 0; kind < COCKPIT::kInstrumentKinds; ++kind) {
            // Each kind is tried on its own. A failed load is logged and leaves a null master,
            // which PlaceGauge refuses, while the other kinds still load.
            try {
                masters_[kind] = OBJECT_MODELS::Current().Load(kGaugeFiles[kind][british],
                                                               INTERFACE_OBJECT::kReloadCategory);
                if (masters_[kind] != nullptr)
                    FS_PRIBORS::AttachGaugeController(*masters_[kind], kind, metric);
            } catch (const CORE::Exception& failure) {
                DebugLogPrintf(nullptr, "Instrument model %s not loaded: %s\n", kGaugeFiles[kind][british],
                               failure.what());
            }
        }
    }

    TERRAIN_WORLD::TRN_WORLD& world_;
    OBJECT* masters_[COCKPIT::kInstrumentKinds] = {};
    OBJECT* placed_[COCKPIT::kInstrumentSlots] = {};
};

struct INSTRUMENTS {
    // The words without a pilot record; with one, the record's.
    COCKPIT::INSTRUMENT_PREFERENCES preferences;
    // The record the slots keep their words in (null: the preferences).
    PILOT_FILE* record = nullptr;
    // Whether this is set is the test for made instruments. It is declared before the slots, so at
    // the program's end the slots are destroyed first, while the scene they were given still
    // exists.
    std::unique_ptr<PROGRAM_INSTRUMENT_SCENE> scene;
    COCKPIT::ON_SCREEN_INSTRUMENTS slots;
    unsigned drawnFrames = 0;
    int lastPrimitives = 0;
};

INSTRUMENTS& Instruments() {
    static INSTRUMENTS instruments;
    return instruments;
}

// The current record's words (160-176 the places, 180 shown, 188 large),
// the held preferences without a record.
COCKPIT::INSTRUMENT_WORDS PreferenceWords(INSTRUMENTS& instruments, PILOT_FILE* record) {
    if (record == nullptr)
        return instruments.preferences.Words();
    // The pointers lead straight into the pilot's record, so a word changed through them is
    // changed in the record itself. The record must stay alive as long as slots made from it.
    return {record->instrumentPlaces.data(), &record->instrumentsShown, &record->largeInstruments};
}

void RunSlotCommand(const CORE::STRING& text) {
    int slot = -1, kind = 0;
    // The count of numbers read tells the forms apart: "2 3" gives 2 and puts kind 3 in slot 2,
    // "2" gives 1 and steps that slot. Empty text gives a negative count and is dropped.
    const int read = std::sscanf(text.c_str(), "%d %d", &slot, &kind);
    if (read < 1 || slot < 0 || slot >= COCKPIT::kInstrumentSlots)
        return;
    INSTRUMENTS& instruments = Instruments();
    // The command only looks whether the instruments are made; unlike the slot keys it does not
    // make them. Stepping a slot then does nothing.
    COCKPIT::ON_SCREEN_INSTRUMENTS* made = instruments.scene ? &instruments.slots : nullptr;
    if (read == 1) {
        if (made != nullptr)
            made->CycleInstrumentSlot(slot);
        return;
    }
    if (kind < -1 || kind >= COCKPIT::kInstrumentKinds)
        return;
    // Before the instruments are made, the choice goes into the stored word, where 0 is empty and
    // a kind is kept one higher: kind -1 stores 0 and kind 4 stores 5. The slots take it up when
    // they are created.
    if (made == nullptr)
        PreferenceWords(instruments, CurrentRecord()).slots[slot] = kind + 1;
    else if (kind < 0)
        made->RemoveInstrument(slot, true);
    else
        made->PlaceInstrument(kind, slot);
}

}  // namespace

COCKPIT::ON_SCREEN_INSTRUMENTS* ProgramInstruments() {
    INSTRUMENTS& instruments = Instruments();
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    PILOT_FILE* record = CurrentRecord();
    // Another world, or another record holding the words: made again.
    if (instruments.scene && (&instruments.scene->World() != world || instruments.record != record))
        DestroyProgramInstruments();
    // The old set is already gone at this point, so leaving a world clears the instruments even
    // when no other world follows.
    if (world == nullptr)
        return nullptr;
    if (!instruments.scene) {
        // The plane is needed only for making the set; one already made is returned without it.
        if (PLANES::PLAYER_PLANE::Current() == nullptr)
            return nullptr;
        instruments.scene = std::make_unique<PROGRAM_INSTRUMENT_SCENE>(*world);
        // The record is remembered with the set, because the next call compares it with the
        // current one to notice a change of pilot.
        instruments.record = record;
        instruments.slots.Create(PreferenceWords(instruments, record), instruments.scene.get());
    }
    return &instruments.slots;
}

const COCKPIT::ON_SCREEN_INSTRUMENTS* MadeProgramInstruments() {
    const INSTRUMENTS& instruments = Instruments();
    return instruments.scene ? &instruments.slots : nullptr;
}

void DestroyProgramInstruments() {
    INSTRUMENTS& instruments = Instruments();
    if (!instruments.scene)
        return;
    if (instruments.slots.Placed() > 0) {
        float airspeed = 0.0f;
        // Kind 2 is the speed row of the gauge file table. With several such gauges the last
        // slot's needle is logged, and without one the angle stays 0. It must be read while the
        // scene still holds the copies.
        for (int slot = 0; slot < COCKPIT::kInstrumentSlots; ++slot)
            if (instruments.slots.GetInstrumentSlotKind(slot) == 2)
                airspeed = instruments.scene->NeedleAngle(slot, 200);
        DebugLogPrintf(nullptr,
                       "Instruments: %d placed, drawn in %u frames, %d primitives in the last, airspeed "
                       "needle %.4f\n",
                       instruments.slots.Placed(), instruments.drawnFrames, instruments.lastPrimitives,
                       static_cast<double>(airspeed));
    }
    // The slots go, their words stay for the next flight.
    instruments.slots.Destroy();
    // The slots were created with a pointer to this scene, so they had to be destroyed before it
    // goes.
    instruments.scene.reset();
    instruments.record = nullptr;
}

void DrawProgramInstruments() {
    // This call also makes the instruments when they are due, so drawing a frame is enough to
    // bring them up.
    COCKPIT::ON_SCREEN_INSTRUMENTS* slots = ProgramInstruments();
    if (slots == nullptr || !slots->Shown() || slots->Placed() == 0)
        return;
    INSTRUMENTS& instruments = Instruments();
    static const PLAYER_PRIBOR_SOURCE player;
    // The source is handed over by address, so it is a static that outlives this call. It must be
    // set before the pass that draws the gauges.
    FS_PRIBORS::SetPriborSource(&player);
    // The counter runs over the whole frame, so the difference across the pass gives the gauges'
    // share: 1200 before and 1350 after make 150.
    const int before = RENDER::GetFrameCounters()[1];
    instruments.scene->World().RenderInstrumentPass(slots->Large());
    instruments.lastPrimitives = RENDER::GetFrameCounters()[1] - before;
    ++instruments.drawnFrames;
}

bool RunInstrumentSlotCommand(int command) {
    constexpr int kFirstSlotCommand = 308;
    constexpr int kShowCommand = 313;
    if (command == kShowCommand) {
        if (COCKPIT::ON_SCREEN_INSTRUMENTS* slots = ProgramInstruments()) {
            slots->SetShown(!slots->Shown());
            DebugLogPrintf(nullptr, "Instruments shown: %d\n", slots->Shown() ? 1 : 0);
        }
        return true;
    }
    // Command 308 gives slot 0 and 310 gives slot 2, while 307 gives -1 and is refused.
    const int slot = command - kFirstSlotCommand;
    if (slot < 0 || slot >= COCKPIT::kInstrumentSlots)
        return false;
    // The command counts as handled even when no instruments can be made, for instance without a
    // world.
    if (COCKPIT::ON_SCREEN_INSTRUMENTS* slots = ProgramInstruments()) {
        slots->CycleInstrumentSlot(slot);
        DebugLogPrintf(nullptr, "Instrument slot %d: kind %d\n", slot, slots->GetInstrumentSlotKind(slot));
    }
    return true;
}

void RegisterInstrumentCommands() {
    CONSOLE::RegisterVariable(
        "instrument_slot",
        "an on-screen instrument slot: <slot 0..4> [<kind -1..4>]; the slot alone steps it",
        CONSOLE::CALL_WRAPPER1(&RunSlotCommand));
}

void UnregisterInstrumentCommands() {
    // The name must stay the same as the one registered above, or the command would remain
    // registered.
    CONSOLE::UnregisterVariables("instrument_slot");
}

}  // namespace COCKPIT
