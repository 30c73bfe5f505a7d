/*
 * Checks what PLN_PHYS::Setup builds from a type's data: the element tree, engines, mounting,
 * undercarriage times and fuel groups, and the error code left when the data is refused. Tests
 * describe a type with a writer, turn it into a byte image and set a model up over a view of that
 * image, so the image has to stay alive with the model. Some tests patch bytes of the image to
 * reach states the writer cannot produce or to cut the element list short. Copies, repair and the
 * arena that holds the tree are checked on models set up the same way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/read_file_system.h"
#include "files/tests/fatal_catcher.h"
#include "flight/data/phys_data.h"
#include "flight/data/physics_errors.h"
#include "flight/elements/fuel_tank.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;
using GAMEDATA::PHYS_DATA_WRITER;
using GAMEDATA::PHYS_ELEMENT;

// A type with what set-up divides by, two wings (ids 1 and 2) and a fuselage.
PHYS_DATA_WRITER Type(int engines = 1, int mountingType = 11) {
    PHYS_DATA_WRITER w;
    for (const char* name : {"emptyMass", "inertiaYaw", "inertiaRoll", "inertiaPitch"}) w.Set(name, 2000);
    w.Set("wingArea", 16);
    w.Set("span", 10);
    w.Set("length", 9);
    w.Set("stallSpeed", 45);
    w.Set("cruiseSpeed", 110);
    w.Set("engineCount", engines);
    w.Set("engineSpan", 2);
    w.Set("engineY", 0.3);
    w.Set("engineZ", 1.5);
    w.Set("enginesOnWings", engines > 1 ? 1 : 0);
    // A gear time of 230 is taken as it stands, with the fixed rate and no random draws, so tests
    // that are not about the undercarriage set up the same way every time.
    w.Set("gearTime", 230);
    w.Set("gearRateFixed", 0.25);
    // The order matters: EnginesByTheirCount cuts the element count to 2 to lose the fuselage,
    // which works because the wings come first.
    w.AddElement(Element(2, 1));
    w.AddElement(Element(2, 2));
    w.AddElement(Element(3, 0));
    GAMEDATA::PHYS_MOUNTING mounting;
    mounting.type = mountingType;
    mounting.fields["mainZ"] = {0.4};
    mounting.fields["noseWheelZ"] = {2.5};
    w.SetMounting(mounting);
    return w;
}

PHYS_ELEMENT Tank(std::uint16_t id, float capacity) {
    PHYS_ELEMENT tank = Element(4, id);
    tank.SetParamFloat(capacity);
    return tank;
}

class PlaneSetup : public ::testing::Test {
protected:
    void SetUp() override { FLIGHT::ResetPhysicsError(); }
    void TearDown() override { FLIGHT::ResetPhysicsError(); }
    // Sets a model up from the writer's image (kept for the model's life).
    bool SetUpFrom(PLN_PHYS& model, const PHYS_DATA_WRITER& writer) {
        // There is room for one image at a time. A second call replaces the first, so checks on
        // one model belong before the next set-up. The view is made only after the image is in its
        // final place.
        image_ = Image(writer);
        data_ = View(image_);
        return model.Setup(&data_);
    }
    std::string image_;
    PLN_PHYS_DATA data_;
};

TEST_F(PlaneSetup, ErrorCodesOfAFailedSetUp) {
    struct CASE {
        const char* what;
        PHYS_DATA_WRITER writer;
        int code;
    };
    PHYS_DATA_WRITER mountingKind = Type(1, 13);
    PHYS_DATA_WRITER elementKind = Type();
    // Type 11 is a mounting and cannot stand in the element list. The set-up reports it as not
    // enough memory, not as invalid source data.
    elementKind.AddElement(Element(11, 0));
    PHYS_DATA_WRITER manyEngines = Type();
    manyEngines.Set("engineCount", 5);
    PHYS_DATA_WRITER noMass = Type();
    noMass.Set("emptyMass", 0);
    PHYS_DATA_WRITER negativeInertia = Type();
    negativeInertia.Set("inertiaRoll", -1);
    PHYS_DATA_WRITER noCruise = Type();
    noCruise.Set("cruiseSpeed", 0);
    PHYS_DATA_WRITER unknownClass = Type();
    unknownClass.Set("planeClass", 6);
    PHYS_DATA_WRITER manyElements = Type();
    // Type() already holds three elements, so 14 more make 17, one above the writer's limit. The
    // count byte in the image is therefore patched in the loop below.
    for (int i = 0; i < 14; ++i) manyElements.AddElement(Element(6, static_cast<std::uint16_t>(i)));
    const CASE cases[] = {
        {"mounting type 13", mountingKind, FLIGHT::kInvalidArgument},
        {"an element of type 11 in the list", elementKind, FLIGHT::kNotEnoughMemory},
        {"five engines", manyEngines, FLIGHT::kInvalidSourceData},
        {"no empty mass", noMass, FLIGHT::kInvalidSourceData},
        {"a negative inertia", negativeInertia, FLIGHT::kInvalidSourceData},
        {"no cruise speed", noCruise, FLIGHT::kInvalidSourceData},
        {"plane class 6", unknownClass, FLIGHT::kInvalidSourceData},
        {"17 top-level elements", manyElements, FLIGHT::kInvalidSourceData},
    };
    for (const CASE& c : cases) {
        FLIGHT::ResetPhysicsError();
        PLN_PHYS model;
        std::string image = Image(c.writer);
        if (std::string(c.what) == "17 top-level elements")
            image[956] = 17;  // the writer writes at most 16
        const PLN_PHYS_DATA data = View(image);
        EXPECT_FALSE(model.Setup(&data)) << c.what;
        EXPECT_EQ(FLIGHT::PhysicsErrorCode(), c.code) << c.what;
        // A failed set-up must not leave a mounting behind, whichever check refused the data.
        EXPECT_EQ(model.Mounting(), nullptr) << c.what;
    }
    PLN_PHYS model;
    EXPECT_FALSE(model.Setup(nullptr));
    EXPECT_EQ(model.GetErrorText(), "Invalid pointer ");
    // The same model is set up again with no reset in between, so a successful Setup also has to
    // clear the error of the failed one.
    ASSERT_TRUE(SetUpFrom(model, Type()));
    EXPECT_EQ(model.GetErrorText(), "No errors found, OK.");
    ASSERT_NE(model.Mounting(), nullptr);
    EXPECT_EQ(model.Mounting()->type, kElemTwoPointMounting);
    EXPECT_FLOAT_EQ(model.Mounting()->recordValues[13], 0.4f);  // mainZ
    PLN_PHYS threePoint;
    ASSERT_TRUE(SetUpFrom(threePoint, Type(1, 12)));
    EXPECT_EQ(threePoint.Mounting()->type, kElemThreePointMounting);
    EXPECT_FLOAT_EQ(threePoint.Mounting()->noseWheelZ, 2.5f);
}

TEST_F(PlaneSetup, EnginesByTheirCount) {
    struct ENGINE {
        std::uint16_t id;
        float x;
        std::int32_t parentType;  // 18: the model itself
        std::uint16_t parentId;
    };
    const float s = 2.0f;
    // The outer index is the engine count, the inner one the slot. Odd counts put engine 0 in the
    // middle on the fuselage; the others come in pairs, left on wing 1 and right on wing 2. The
    // outer pair of four engines sits at 2 * 2 + 0.2 = 4.2 from the middle.
    const std::vector<std::vector<ENGINE>> expected = {
        {},
        {{0, 0.0f, kElemFuselage, 0}},
        {{1, -s, kElemWing, 1}, {2, s, kElemWing, 2}},
        {{0, 0.0f, kElemFuselage, 0}, {1, -s, kElemWing, 1}, {2, s, kElemWing, 2}},
        {{1, -s, kElemWing, 1},
         {2, s, kElemWing, 2},
         {5, -(2 * s + 0.2f), kElemWing, 1},
         {6, 2 * s + 0.2f, kElemWing, 2}},
    };
    for (int count = 0; count <= 4; ++count) {
        PLN_PHYS model;
        ASSERT_TRUE(SetUpFrom(model, Type(count))) << count;
        EXPECT_EQ(model.engineCount, count);
        for (int k = 0; k < 4; ++k) {
            PLN_ELEM* engine = model.engines[k];
            // Slots past the count must be null.
            if (k >= count) {
                EXPECT_EQ(engine, nullptr);
                continue;
            }
            ASSERT_NE(engine, nullptr) << count << " " << k;
            const ENGINE& e = expected[static_cast<std::size_t>(count)][static_cast<std::size_t>(k)];
            EXPECT_EQ(engine->type, kElemEngine);
            EXPECT_EQ(engine->id, e.id) << count << " " << k;
            EXPECT_FLOAT_EQ(engine->position.x, e.x) << count << " " << k;
            EXPECT_FLOAT_EQ(engine->position.y, 0.3f);
            EXPECT_FLOAT_EQ(engine->position.z, 1.5f);
            EXPECT_EQ(engine->parent->type, e.parentType) << count << " " << k;
            EXPECT_EQ(engine->parent->id, e.parentId) << count << " " << k;
            EXPECT_EQ(model.FindDescendant(kElemEngine, e.id), engine);
        }
        // A copy's slots hold its own engines in the order they were made
        // (a tree walk would give 1, 5, 2, 6 with four).
        std::unique_ptr<PLN_ELEM> copy(model.Clone(nullptr, nullptr));
        // The copy must point at its own engines, owned by the copy; slots still holding the
        // source's pointers would dangle once the source is gone.
        const auto& copied = static_cast<const PLN_PHYS&>(*copy);
        for (int k = 0; k < count; ++k) {
            ASSERT_NE(copied.engines[k], nullptr) << count << " " << k;
            EXPECT_NE(copied.engines[k], model.engines[k]);
            EXPECT_EQ(copied.engines[k]->owner, &copied);
            EXPECT_EQ(copied.engines[k]->id, model.engines[k]->id) << count << " " << k;
            EXPECT_EQ(copied.engines[k]->parent->id, model.engines[k]->parent->id) << count << " " << k;
        }
    }
    // Three engines: the type's shared data keeps its value.
    PLN_PHYS three;
    // With three engines the model turns its own enginesOnWings from 1 into 2. The change must
    // stay in the model, because the type's data can serve other models too.
    ASSERT_TRUE(SetUpFrom(three, Type(3)));
    EXPECT_EQ(data_.Uint8(327), 1);
    EXPECT_EQ(three.enginesOnWings, 2);
    // Without a fuselage or wing the engine hangs on the model.
    PHYS_DATA_WRITER bare = Type(1);
    PLN_PHYS lone;
    image_ = Image(bare);
    // The fuselage is the third element, so a count of 2 cuts it off and keeps both wings. The
    // single engine then takes the model as its parent, not a wing.
    image_[956] = 2;  // the wings only
    data_ = View(image_);
    ASSERT_TRUE(lone.Setup(&data_));
    EXPECT_EQ(lone.engines[0]->parent, &lone);
}

int TreeSize(const PLN_ELEM& element) {
    int count = 1;
    // Child slots can be null and are skipped.
    for (const PLN_ELEM* child : element.children)
        if (child != nullptr)
            count += TreeSize(*child);
    return count;
}

// The tree below the model, its engines and its mounting live in the
// model's arena; a set-up again carves the same room.
TEST_F(PlaneSetup, TheTreeLivesInTheModelsArena) {
    PLN_PHYS model;
    ASSERT_TRUE(SetUpFrom(model, Type(2)));
    // The two counts agree because one difference cancels the other: TreeSize counts the model,
    // which is not in the arena, and misses the mounting, which is. Two wings, a fuselage and two
    // engines make 5, and either the model or the mounting makes it 6.
    const std::size_t blocks = model.ElementArena().LiveBlocks();
    const std::size_t bytes = model.ElementArena().ChunkBytes();
    // The model itself is not one of them, the mounting is.
    EXPECT_EQ(blocks, static_cast<std::size_t>(TreeSize(model)));
    // Setting up again has to free the old tree first: the live blocks would grow if it stayed,
    // and the chunk bytes if its room were not used again.
    ASSERT_TRUE(model.Setup(&data_));
    EXPECT_EQ(model.ElementArena().LiveBlocks(), blocks);
    EXPECT_EQ(model.ElementArena().ChunkBytes(), bytes);
    PLN_ELEM* wing = model.FindDescendant(2, 1);
    ASSERT_NE(wing, nullptr);
    ASSERT_FALSE(model.DetachChild(wing));
    // A plain delete has to give the block back to the arena. The check asks for fewer blocks, not
    // exactly one fewer, because this wing carries an engine.
    delete wing;
    EXPECT_LT(model.ElementArena().LiveBlocks(), blocks);
}

TEST_F(PlaneSetup, UndercarriageTimesSpreadByDraws) {
    struct CASE {
        int gearTime;
        std::vector<std::uint32_t> draws;
        std::int16_t times[3];
    };
    // Each draw is masked to 7, 15, 31 or 63 for gear times of 45, 70, 100 and 150. The first two
    // legs take the time less half the mask, rounded down, plus the draw; the third takes the time
    // less the whole mask plus the draw. For 100 and draws of 31, 0, 0 that is 100 - 15 + 31 =
    // 116, 100 - 15 = 85 and 100 - 31 = 69.
    const CASE cases[] = {
        {45, {0, 0, 0}, {42, 42, 38}},           {45, {7, 7, 7}, {49, 49, 45}},
        {45, {0x100, 0xFF3, 0x2}, {42, 45, 40}},  // only the mask's bits count
        {70, {15, 0, 8}, {78, 63, 63}},          {100, {31, 0, 0}, {116, 85, 69}},
        {150, {63, 0, 63}, {182, 119, 150}},     {3, {0, 0, 0}, {1, 1, 1}},  // at least one step
    };
    for (const CASE& c : cases) {
        PHYS_DATA_WRITER w = Type();
        w.Set("gearTime", c.gearTime);
        // The script has to be in place before the set-up, which takes one draw for each leg.
        SCRIPTED_DRAWS draws(c.draws);
        PLN_PHYS model;
        ASSERT_TRUE(SetUpFrom(model, w));
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(model.gearTimes[i], c.times[i]) << c.gearTime << " leg " << i;
            EXPECT_FLOAT_EQ(model.gearRates[i], 1.0f / static_cast<float>(c.times[i]));
        }
    }
    // These times are not spread: no draw is taken, the three legs share the time, and the rate is
    // the type's gearRateFixed, not one over the time. This also keeps 0 from being divided by.
    for (const int t : {0, 230, 255}) {
        PHYS_DATA_WRITER w = Type();
        w.Set("gearTime", t);
        SCRIPTED_DRAWS draws({});
        PLN_PHYS model;
        ASSERT_TRUE(SetUpFrom(model, w));
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 0u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(model.gearTimes[i], t);
            EXPECT_EQ(model.gearRates[i], 0.25f);
        }
    }
}

TEST_F(PlaneSetup, FuelGroupsMatchTheCapacity) {
    struct CASE {
        const char* what;
        std::vector<PHYS_ELEMENT> tanks;
        float capacity;
        float fuelLoad;
        float groups[4];  // A, B, D, C after set-up
        float fuel;
    };
    // Tank id 1 feeds group A, 2 feeds B, 0 feeds D and 0x800 feeds C. A and B are first made
    // equal, then an excess over the type's capacity is taken off A and B, C or D. In the second
    // row 25 + 25 + 100 is 10 above 140, so A and B lose 5 each; in the fourth, 150 against 120
    // leaves C with 50 - 30 = 20.
    const CASE cases[] = {
        {"A and B equal the larger",
         {Tank(1, 100), Tank(2, 120), Tank(0, 100)},
         340,
         340,
         {120, 120, 100, 0},
         340},
        {"an excess of 10 from A and B",
         {Tank(1, 25), Tank(2, 25), Tank(0, 100)},
         140,
         140,
         {20, 20, 100, 0},
         140},
        {"an excess of 0.04 is left",
         {Tank(1, 25), Tank(2, 25), Tank(0, 100.04f)},
         150,
         150,
         {25, 25, 100.04f, 0},
         150},
        {"C takes what A and B cannot", {Tank(0, 100), Tank(0x800, 50)}, 120, 120, {0, 0, 100, 20}, 120},
        {"D takes the rest", {Tank(0, 100)}, 80, 80, {0, 0, 80, 0}, 80},
        {"fuel load 0 takes the default", {Tank(0, 100)}, 100, 0, {0, 0, 100, 0}, 60},
        {"a load above the capacity takes it", {Tank(0, 100)}, 100, 500, {0, 0, 100, 0}, 100},
    };
    for (const CASE& c : cases) {
        PHYS_DATA_WRITER w = Type();
        w.Set("fuelCapacity", c.capacity);
        w.Set("defaultFuel", 60);
        PHYS_ELEMENT body = Element(3, 7);
        body.children = c.tanks;
        w.AddElement(body);
        PLN_PHYS model;
        // The wanted load is set before Setup, which replaces 0 by the default and limits the rest
        // to the capacity.
        model.fuelLoad = c.fuelLoad;
        ASSERT_TRUE(SetUpFrom(model, w)) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(model.fuelGroupCapacity[i], c.groups[i]) << c.what << " " << i;
        EXPECT_FLOAT_EQ(model.fuelLoad, c.fuel) << c.what;
        EXPECT_NEAR(model.fuelInTanks, c.fuel, 0.02f) << c.what;  // the spread divides by the groups + 0.01
    }
}

TEST_F(PlaneSetup, MassAndFuelBookkeeping) {
    PHYS_DATA_WRITER w = Type();
    w.Set("fuelCapacity", 200);
    PHYS_ELEMENT body = Element(3, 7);
    body.children = {Tank(1, 50), Tank(2, 50), Tank(0, 100)};
    w.AddElement(body);
    PLN_PHYS model;
    model.fuelLoad = 200;
    ASSERT_TRUE(SetUpFrom(model, w));
    EXPECT_EQ(model.fuelTankCount, 3);
    EXPECT_EQ(model.fuelLayout, 3);
    // After set-up the mass equals the type's empty mass of 2000; the 200 of fuel is not in it.
    EXPECT_FLOAT_EQ(model.mass, 2000.0f);
    EXPECT_FLOAT_EQ(model.inverseMass, 0.0005f);
    EXPECT_FLOAT_EQ(model.yawInertia, 800.0f);  // 0.4 of the data's
    EXPECT_FLOAT_EQ(model.leftWingArea, 8.0f);
    EXPECT_FLOAT_EQ(model.sectionValues[0], -5.1f);
    EXPECT_FLOAT_EQ(model.sectionValues[7], -9.0f);
    // The fuel is held between 1 and the capacity: 0.5 becomes 1 here, and 900 becomes 200 further
    // down. Group D is filled first, so a small rest lies entirely in D.
    model.fuel = 0.5f;
    model.UpdateMassAndFuel();
    EXPECT_EQ(model.fuel, 1.0f);
    EXPECT_FLOAT_EQ(model.fuelGroupContent[kFuelGroupD], 1.0f);
    EXPECT_EQ(model.fuelGroupContent[kFuelGroupA], 0.0f);
    // D takes 100, and the remaining 50 is split evenly, 25 each.
    model.fuel = 150.0f;  // D full, the rest over A and B
    model.UpdateMassAndFuel();
    EXPECT_FLOAT_EQ(model.fuelGroupContent[kFuelGroupD], 100.0f);
    EXPECT_NEAR(model.fuelGroupContent[kFuelGroupA], 25.0f, 0.01f);
    EXPECT_NEAR(model.fuelInTanks, 150.0f, 0.02f);
    model.fuel = 900.0f;
    model.UpdateMassAndFuel();
    EXPECT_EQ(model.fuel, 200.0f);

    // Damage and repair; a copy shares nothing.
    model.children[0]->ApplyHit(40.0f, 0, nullptr);
    // The flag is set by hand so that the repair has something to clear besides the damage.
    model.stateFlags = 0x80;
    ASSERT_TRUE(model.IsDamaged());
    std::unique_ptr<PLN_ELEM> copy(model.Clone(nullptr, nullptr));
    auto& copied = static_cast<PLN_PHYS&>(*copy);
    EXPECT_EQ(copied.fuelTankCount, 3);
    // The tank and engine slots are checked as well as the tree, since they are separate pointers
    // that a copy has to aim at its own elements.
    EXPECT_NE(copied.fuelTanks[0], model.fuelTanks[0]);
    EXPECT_EQ(copied.fuelTanks[0]->owner, &copied);
    EXPECT_NE(copied.engines[0], model.engines[0]);
    EXPECT_EQ(copied.engines[0]->owner, &copied);
    ASSERT_NE(copied.Mounting(), nullptr);
    EXPECT_NE(copied.Mounting(), model.Mounting());
    model.Repair(1);
    EXPECT_FALSE(model.IsDamaged());
    EXPECT_EQ(model.stateFlags, 0u);
    EXPECT_EQ(model.condition, 100.0f);
}

TEST_F(PlaneSetup, AGroupDCannotAbsorbIsFatal) {
    PHYS_DATA_WRITER w = Type();
    w.Set("fuelCapacity", -10);
    PHYS_ELEMENT body = Element(3, 7);
    body.children = {Tank(0, 5)};
    w.AddElement(body);
    // With a capacity of -10 the one tank of 5 is 15 too much. Groups A, B and C are empty and D
    // holds only 5, so nothing can absorb it. This ends in a fatal report, not in an error code,
    // and CatchFatal is needed to read the message.
    const SERVICES_TESTING::FATAL_REPORT report = SERVICES_TESTING::CatchFatal([&] {
        PLN_PHYS model;
        SetUpFrom(model, w);
    });
    EXPECT_EQ(report.message, "Invalid data on fuel masses");
}

TEST_F(PlaneSetup, TheFirstPlaneTypeSetsUp) {
    // Declared first, so the mounted data outlives the file and the model that use it.
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    PLN_PHYS model;
    ASSERT_TRUE(model.Setup(file.Data())) << model.GetErrorText();
    EXPECT_EQ(model.engineCount, 1);
    EXPECT_EQ(model.engines[0]->parent->type, kElemFuselage);
    EXPECT_EQ(model.fuelTankCount, 3);
    EXPECT_FLOAT_EQ(model.fuelLoad, 300.0f);
    // Groups A and B are kept equal, so 75 + 75 + 150 makes up the full load of 300.
    EXPECT_FLOAT_EQ(model.fuelGroupCapacity[kFuelGroupA], 75.0f);
    EXPECT_FLOAT_EQ(model.fuelGroupCapacity[kFuelGroupD], 150.0f);
    EXPECT_EQ(model.Mounting()->type, kElemTwoPointMounting);
    EXPECT_EQ(model.crewAlive, 1);
}

}  // namespace
