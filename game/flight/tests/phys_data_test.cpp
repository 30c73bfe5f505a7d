/*
 * Checks the reading of a plane type's binary physics data and the element tree built from it.
 * Most tests describe a type with the writer, turn it into an image and read it through a
 * PLN_PHYS_DATA view, from which PLN_PHYS builds its elements by following offsets between
 * records. Others load a type by name from a mounted archive, where a missing, short or spoilt
 * file is fatal. A failed build instead reports through an error code that outlives the model, so
 * the fixture resets it around each test and loops over bad images reset it for each build.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <string>

#include "files/read_file_system.h"
#include "files/tests/fatal_catcher.h"
#include "flight/data/phys_data.h"
#include "flight/data/physics_errors.h"
#include "flight/elements/element.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"
#include "gamedata/tests/archive_fixture.h"

namespace {

using namespace FLIGHT_TESTING;
using GAMEDATA::PHYS_DATA_WRITER;
using GAMEDATA::PHYS_ELEMENT;

// A wing with a gun and a flap, the fuselage with a fuel tank, a two-point mounting.
PHYS_DATA_WRITER SmallPlane() {
    PHYS_DATA_WRITER writer;
    writer.Set("planeClass", 2);
    writer.Set("emptyMass", 2700);
    // The arguments are the type, the id and the hit chance; the first test reads the 35 back as
    // the wing's hitChance.
    PHYS_ELEMENT wing = Element(2, 1, 35);
    wing.position[0] = -2.5f;
    wing.hitPoints = 150;
    PHYS_ELEMENT gun = Element(5, 17, 10);
    gun.position[2] = 0.8f;
    gun.tail["gunClass"] = {1};
    gun.tail["muzzleVelocity"] = {870};
    gun.tail["triggerGroup"] = {1};
    // The children are copied into the parent here, so the gun has to be complete before this
    // line, and later changes to it would not reach the wing.
    wing.children = {gun, Element(6, 1)};
    PHYS_ELEMENT fuselage = Element(3, 0, 40);
    PHYS_ELEMENT tank = Element(4, 0x800);
    // A tank uses its parameter as a float, the fuel it holds, which is read back through
    // ParamFloat.
    tank.SetParamFloat(150.0f);
    fuselage.children = {tank};
    writer.AddElement(wing);
    writer.AddElement(fuselage);
    GAMEDATA::PHYS_MOUNTING mounting;
    mounting.fields["mainZ"] = {0.4};
    writer.SetMounting(mounting);
    return writer;
}

class PhysData : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override { FLIGHT::ResetPhysicsError(); }
    void TearDown() override {
        FLIGHT::ResetPhysicsError();
        SERVICES_TESTING::ARCHIVES::TearDown();
    }
    void MountImage(const std::string& path, const std::string& image) {
        GAMEDATA::ARCHIVE_WRITER archive;
        archive.AddFile(path, image);
        // A failing ASSERT ends only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(Mount("Data00.all", archive), 1);
    }
};

TEST_F(PhysData, AWingWithAGunBuildsThroughItsOffsets) {
    const std::string image = Image(SmallPlane());
    const PLN_PHYS_DATA data = View(image);
    PLN_PHYS model(&data);
    // The class comes from the header and is there before any element is built.
    EXPECT_EQ(model.planeClass, 2);
    ASSERT_TRUE(model.BuildElementTree());
    ASSERT_EQ(model.GetChildCount(), 2);
    PLN_ELEM* wing = model.FindChild(kElemWing, 1);
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->hitPoints, 150);
    EXPECT_EQ(wing->hitChance, 35);
    EXPECT_EQ(wing->position.x, -2.5f);
    EXPECT_EQ(wing->owner, &model);
    EXPECT_EQ(wing->data, &data);
    ASSERT_EQ(wing->GetChildCount(), 2);
    PLN_ELEM* gun = wing->FindChild(kElemGun, 17);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->parent, wing);
    EXPECT_FLOAT_EQ(gun->position.z, 0.8f);
    // Children keep the order in which they were written, so the flap that follows the gun is at
    // index 1.
    EXPECT_EQ(wing->children[1]->type, kElemFlap);
    PLN_ELEM* tank = model.FindDescendant(kElemFuelTank, 0x800);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->ParamFloat(), 150.0f);
    // SmallPlane sets no mounting type, so 11 is what the writer stores when none is given.
    EXPECT_EQ(data.Int32(data.MountingRecord() + PHYS_FIELD::kMountingType), 11);
    EXPECT_FLOAT_EQ(data.Float(data.MountingRecord() + 52), 0.4f);
    // 1 is the code that remains after a build without trouble.
    EXPECT_EQ(FLIGHT::PhysicsErrorCode(), 1);
}

// Every named field the writer knows reads back at its offset as its kind.
TEST_F(PhysData, WriterAndReaderAgreeOnEveryField) {
    using K = GAMEDATA::PHYS_KIND;
    // Each kind is returned as a double, which holds 32-bit integers and floats exactly, so the
    // values can be compared with EXPECT_EQ.
    const auto read = [](const PLN_PHYS_DATA& d, std::int64_t at, K kind) -> double {
        switch (kind) {
            case K::kInt32:
                return d.Int32(at);
            case K::kUint32:
                return d.Uint32(at);
            case K::kInt16:
                return d.Int16(at);
            case K::kUint16:
                return d.Uint16(at);
            case K::kInt8:
                return d.Int8(at);
            case K::kUint8:
                return d.Uint8(at);
            case K::kFloat:
                return d.Float(at);
        }
        return 0;
    };
    const auto width = [](K kind) {
        return kind == K::kInt8 || kind == K::kUint8 ? 1 : (kind == K::kInt16 || kind == K::kUint16 ? 2 : 4);
    };
    // A value of each field that its kind holds exactly and no other field shares.
    const auto value = [](K kind, int n) -> double {
        // The ranges also bring out a wrong width or sign. With n = 7 a uint16 is 40007, which a
        // signed read would turn into -25529, and a 32-bit integer is 100007, more than 16 bits
        // can hold.
        switch (kind) {
            case K::kInt8:
                return -(n % 100);
            case K::kUint8:
                return 100 + n % 100;
            case K::kInt16:
                return -1000 - n;
            case K::kUint16:
                return 40000 + n;
            case K::kFloat:
                return 0.5 + n;
            default:
                return 100000 + n;
        }
    };
    PHYS_DATA_WRITER writer;
    int n = 0;
    for (const auto& f : GAMEDATA::PhysHeaderFields()) {
        std::vector<double> values;
        for (int i = 0; i < f.count; ++i) values.push_back(value(f.kind, ++n));
        ASSERT_TRUE(writer.Set(f.name, values)) << f.name;
    }
    PHYS_ELEMENT gun = Element(5, 1);
    for (const auto& f : GAMEDATA::PhysGunFields()) gun.tail[f.name] = {value(f.kind, ++n)};
    writer.AddElement(gun);
    GAMEDATA::PHYS_MOUNTING mounting;
    mounting.type = 12;
    for (const auto& f : GAMEDATA::PhysMountingFields()) mounting.fields[f.name] = {value(f.kind, ++n)};
    writer.SetMounting(mounting);
    const std::string image = Image(writer);
    const PLN_PHYS_DATA d = View(image);
    // The count starts again, and the loops below must visit header, gun and mounting fields in
    // the order in which they were written; otherwise the expected values would shift against the
    // fields.
    n = 0;
    for (const auto& f : GAMEDATA::PhysHeaderFields())
        for (int i = 0; i < f.count; ++i)
            EXPECT_EQ(read(d, f.offset + i * width(f.kind), f.kind), value(f.kind, ++n))
                << f.name << " " << i;
    // Gun and mounting offsets count from the start of their record, header offsets from the start
    // of the image.
    const std::int32_t gunRecord = d.ElementRecord(0);
    for (const auto& f : GAMEDATA::PhysGunFields())
        EXPECT_EQ(read(d, gunRecord + f.offset, f.kind), value(f.kind, ++n)) << f.name;
    for (const auto& f : GAMEDATA::PhysMountingFields())
        EXPECT_EQ(read(d, d.MountingRecord() + f.offset, f.kind), value(f.kind, ++n)) << f.name;
    EXPECT_EQ(d.Int32(d.MountingRecord() + 80), 12);
    EXPECT_EQ(d.ElementCount(), 1);
    // The offsets of the field map, as written there.
    PHYS_DATA_WRITER spots;
    // The loops above take the offsets from the writer's own field lists, so a wrong entry there
    // could agree with itself. The checks below use literal offsets instead: the sixth station
    // word is at 620, five words of 4 bytes after the first at 600.
    spots.Set("planeClass", 5);
    spots.Set("wingArea", 16);
    spots.Set("stationLoad", {1, 2, 3, 4, 5, 6});
    spots.Set("group2Convergence", -7);
    spots.Set("spinThrustFactor", 0.25);
    const std::string spotImage = Image(spots);
    const PLN_PHYS_DATA s = View(spotImage);
    EXPECT_EQ(s.Int32(316), 5);
    EXPECT_EQ(s.Float(376), 16.0f);
    EXPECT_EQ(s.Uint32(620), 6u);
    EXPECT_EQ(s.Int16(850), -7);
    EXPECT_EQ(s.Float(884), 0.25f);
    EXPECT_EQ(s.Uint8(956), 0);
}

// Every float field the writer knows, spoilt in turn with a value no plane
// can have, is found and named; a sound value of a field is not.
TEST_F(PhysData, EveryFloatFieldWithABadNumberIsNamed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e30 and 2e9 are finite as floats, so they test the limit on size and not just the check for
    // nan and infinity.
    const double bad[] = {nan, inf, -inf, 1e30, -1e30, 2e9};
    using K = GAMEDATA::PHYS_KIND;
    enum WHERE { kHeader, kGun, kMounting, kElement };
    struct FIELD {
        WHERE where;
        std::string name;
        int count;
    };
    std::vector<FIELD> fields;
    for (const auto& f : GAMEDATA::PhysHeaderFields())
        if (f.kind == K::kFloat)
            fields.push_back({kHeader, f.name, f.count});
    for (const auto& f : GAMEDATA::PhysGunFields())
        if (f.kind == K::kFloat)
            fields.push_back({kGun, f.name, f.count});
    for (const auto& f : GAMEDATA::PhysMountingFields())
        if (f.kind == K::kFloat)
            fields.push_back({kMounting, f.name, f.count});
    fields.push_back({kElement, "position", 3});
    fields.push_back({kElement, "extent", 3});
    fields.push_back({kElement, "param", 1});
    // The unspoilt plane has to pass first, or a report below could come from something other than
    // the spoilt field.
    ASSERT_EQ(FindBadPhysValue(View(Image(SmallPlane()))), "");
    for (const FIELD& field : fields) {
        // Visits the first and the last value of a field: a count of 3 steps by 2 to indexes 0 and
        // 2, a count of 6 steps by 5 to 0 and 5. A single value would step by 0 and loop forever,
        // so it steps by 1.
        for (int index = 0; index<field.count; index += field.count - 1> 0 ? field.count - 1 : 1) {
            for (const double value : bad) {
                PHYS_DATA_WRITER writer = SmallPlane();
                GAMEDATA::PHYS_MOUNTING mounting;
                mounting.fields["mainZ"] = {0.4};
                PHYS_ELEMENT wing = Element(2, 1, 35);
                PHYS_ELEMENT gun = Element(5, 17, 10);
                PHYS_ELEMENT tank = Element(4, 0x800);
                tank.SetParamFloat(150.0f);
                // The rest of the row is 1, a sound value for these fields, which leaves the one
                // at index as the cause of the report.
                std::vector<double> row(static_cast<std::size_t>(field.count), 1.0);
                row[static_cast<std::size_t>(index)] = value;
                std::string prefix;
                if (field.where == kHeader) {
                    // A header field is spoilt in a fresh writer without SmallPlane's settings.
                    // Its prefix stays empty, since the report starts with the field name and not
                    // with a record.
                    writer = PHYS_DATA_WRITER();
                    ASSERT_TRUE(writer.Set(field.name, row)) << field.name;
                } else if (field.where == kGun) {
                    gun.tail[field.name] = row;
                    prefix = "element at ";
                } else if (field.where == kMounting) {
                    mounting.fields[field.name] = row;
                    prefix = "mounting: ";
                } else if (field.name == "param") {
                    tank.SetParamFloat(static_cast<float>(value));
                    prefix = "element at ";
                } else {
                    (field.name == "position" ? tank.position : tank.extent)[index] =
                        static_cast<float>(value);
                    prefix = "element at ";
                }
                // Outside the header case this wing comes after SmallPlane's own two elements, so
                // the bad gun or tank sits behind sound ones and the check has to look at more
                // than the first record.
                wing.children = {gun, tank};
                writer.AddElement(wing);
                writer.SetMounting(mounting);
                const std::string image = Image(writer);
                const std::string found = FindBadPhysValue(View(image));
                // rfind from position 0 can match only at the start, so this asks whether the
                // report begins with the prefix.
                EXPECT_EQ(found.rfind(prefix, 0), 0u) << field.name << " " << value << ": " << found;
                EXPECT_NE(found.find(field.name + " is "), std::string::npos)
                    << field.name << "[" << index << "] " << value << ": " << found;
            }
        }
    }
    // Masses, inertias and sizes are not negative; other fields may be.
    for (const char* name : {"emptyMass", "defaultFuel", "fuelCapacity", "inertiaRoll", "wingArea", "span"}) {
        PHYS_DATA_WRITER writer;
        writer.Set(name, -1.0);
        // The whole text is compared here, which also fixes how the number is printed and that
        // nothing else in an otherwise empty type is reported.
        EXPECT_EQ(FindBadPhysValue(View(Image(writer))), std::string(name) + " is -1") << name;
    }
    for (const char* name : {"tailArm", "zeroLiftAngle", "wingHeight", "gLimitNegative"}) {
        PHYS_DATA_WRITER writer;
        writer.Set(name, -5.2);
        EXPECT_EQ(FindBadPhysValue(View(Image(writer))), "") << name;
    }
}

// Loaded from the data, a bad number ends the program naming the type and the field.
TEST_F(PhysData, ABadNumberInTheFileIsFatal) {
    PHYS_DATA_WRITER writer = SmallPlane();
    writer.Set("defaultFuel", std::numeric_limits<double>::quiet_NaN());
    // The file name is the type name followed by _P.TXP, so loading BAD below opens this file.
    MountImage("PLANES\\PHYS\\BAD_P.TXP", Image(writer));
    // CatchFatal runs the load and hands back the message, so the test survives an error that
    // would otherwise end the program.
    const SERVICES_TESTING::FATAL_REPORT report = SERVICES_TESTING::CatchFatal([] {
        PLN_PHYS_DATA_FILE file;
        file.Load("BAD");
    });
    EXPECT_EQ(report.message, "Invalid physics data:BAD: defaultFuel is nan");
}

TEST_F(PhysData, LoadReadsTheTypesFileAndReleases) {
    const std::string image = Image(SmallPlane());
    MountImage("PLANES\\PHYS\\T_P.TXP", image);
    PLN_PHYS_DATA_FILE file;
    EXPECT_EQ(file.Data(), nullptr);
    file.Load("T");
    ASSERT_NE(file.Data(), nullptr);
    // The loaded data must be the file byte for byte, with nothing added or cut.
    EXPECT_EQ(file.Data()->size, image.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()->bytes), image.size()), image);
    file.Release();
    EXPECT_EQ(file.Data(), nullptr);
    file.Release();  // harmless
    EXPECT_EQ(file.Data(), nullptr);
}

TEST_F(PhysData, AMissingShortOrBadlyNamedTypeIsFatal) {
    MountImage("PLANES\\PHYS\\SHORT_P.TXP", std::string(956, '\0'));
    // Six ways to fail: a type with no file, a file of 956 bytes that is too short, and names with
    // a backslash, with nothing in them, with a space and with 65 characters. The message cuts the
    // last one to 64.
    const std::string names[] = {"T", "SHORT", "..\\SHORT", "", "A B", std::string(65, 'A')};
    const std::string expected[] = {
        "Invalid physics data:T",         "Invalid physics data:SHORT",
        "Invalid physics data:..\\SHORT", "Invalid physics data:",
        "Invalid physics data:A B",       "Invalid physics data:" + std::string(64, 'A')};
    for (int i = 0; i < 6; ++i) {
        const std::string& name = names[i];
        const SERVICES_TESTING::FATAL_REPORT report = SERVICES_TESTING::CatchFatal([&] {
            PLN_PHYS_DATA_FILE file;
            file.Load(name.c_str());
        });
        EXPECT_EQ(report.message, expected[i]) << name;
    }
    // Letters, digits, hyphen and underscore pass, up to 64 characters; a 65th character, a dot or
    // a null pointer does not.
    EXPECT_TRUE(IsPhysicsTypeName("FIGHTER1"));
    EXPECT_TRUE(IsPhysicsTypeName("a-b_9"));
    EXPECT_TRUE(IsPhysicsTypeName(std::string(64, 'x').c_str()));
    EXPECT_FALSE(IsPhysicsTypeName(std::string(65, 'x').c_str()));
    EXPECT_FALSE(IsPhysicsTypeName("a.b"));
    EXPECT_FALSE(IsPhysicsTypeName(nullptr));
}

// Cut inside any record, the build fails cleanly with bad source data.
TEST_F(PhysData, FixturesCutAtEachRecordFailCleanly) {
    const PHYS_DATA_WRITER writer = SmallPlane();
    const std::string image = Image(writer);
    for (const int offset : writer.RecordOffsets()) {
        if (offset == writer.RecordOffsets().back())
            continue;  // the mounting record is not part of the tree
        // Child offsets start at byte 40 of a record, so 39 ends just short of the first and 41
        // cuts into it. Sixteen offsets of 4 bytes end at 104, so 103 loses the last byte of a
        // full list.
        for (const int into : {0, 4, 39, 41, 103}) {
            FLIGHT::ResetPhysicsError();
            const std::string cut = image.substr(0, static_cast<std::size_t>(offset + into));
            const PLN_PHYS_DATA data = View(cut);
            PLN_PHYS model(&data);
            EXPECT_FALSE(model.BuildElementTree()) << offset << "+" << into;
            EXPECT_EQ(FLIGHT::PhysicsErrorCode(), FLIGHT::kInvalidSourceData) << offset << "+" << into;
        }
    }
}

TEST_F(PhysData, BadRecordsFailTheBuild) {
    // A case alters bytes of a finished image. keptChildren is the most the wing may hold after
    // the failure, not an exact count.
    struct CASE {
        const char* what;
        void (*spoil)(std::string& image, const PLN_PHYS_DATA& d);
        int keptChildren;  // of the wing
    };
    const CASE cases[] = {
        {"a child of unknown type",
         [](std::string& image, const PLN_PHYS_DATA& d) {
             // The wing's second child offset, at 44, leads to the flap. The type is at the start
             // of that record, and 13 is not one the build knows.
             const std::int32_t flap = d.Int32(d.ElementRecord(0) + 44);
             image[static_cast<std::size_t>(flap)] = 13;
         },
         2},
        {"more than 16 children",
         [](std::string& image, const PLN_PHYS_DATA& d) {
             // Byte 6 is the child count. At 17 it is over the limit of 16, and the wing must end
             // up with no children at all.
             image[static_cast<std::size_t>(d.ElementRecord(0) + 6)] = 17;
         },
         0},
        {"a record naming itself",
         [](std::string& image, const PLN_PHYS_DATA& d) {
             // Writes the wing's own offset, low byte first, over its first child offset.
             // Following it leads back to the same record, so the build has to give up by itself
             // instead of descending forever.
             const std::int32_t wing = d.ElementRecord(0);
             for (int i = 0; i < 4; ++i)
                 image[static_cast<std::size_t>(wing + 40 + i)] = static_cast<char>(wing >> (8 * i));
         },
         2},
        {"a child record beyond the file",
         [](std::string& image, const PLN_PHYS_DATA& d) {
             // This is the top byte of the first child offset; 0x40 there puts the child more than
             // a billion bytes into the file.
             image[static_cast<std::size_t>(d.ElementRecord(0) + 43)] = 0x40;
         },
         0},
    };
    for (const CASE& c : cases) {
        FLIGHT::ResetPhysicsError();
        std::string image = Image(SmallPlane());
        c.spoil(image, View(image));
        const PLN_PHYS_DATA data = View(image);
        PLN_PHYS model(&data);
        EXPECT_FALSE(model.BuildElementTree()) << c.what;
        // The wing is attached although its children fail, and the build stops there without going
        // on to the fuselage, which leaves one child.
        ASSERT_EQ(model.GetChildCount(), 1) << c.what;
        EXPECT_LE(model.children[0]->GetChildCount(), c.keptChildren) << c.what;
        // Slots past the count have to be null, so that a walk over the whole array meets no stale
        // pointer.
        for (int i = model.children[0]->GetChildCount(); i < PLN_ELEM::kMaxChildren; ++i)
            EXPECT_EQ(model.children[0]->children[i], nullptr) << c.what;
    }
    // No data: an invalid pointer.
    PLN_PHYS model(nullptr);
    EXPECT_FALSE(model.BuildElementTree());
    EXPECT_EQ(FLIGHT::PhysicsErrorCode(), FLIGHT::kInvalidPointer);
    PLN_ELEM loose(nullptr, nullptr, kElemWing);
    EXPECT_FALSE(loose.Build(960));  // no owner, no data
}

TEST_F(PhysData, TheFirstPlaneTypeLoadsFromTheBuiltData) {
    // Uses the archives in the run folder and not a fixture, so the game data has to be built
    // before this test can pass.
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    const PLN_PHYS_DATA* data = file.Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->PlaneClass(), 0);
    EXPECT_EQ(data->Float(496), 2700.0f);  // empty mass
    EXPECT_EQ(data->Float(532), 300.0f);   // fuel
    EXPECT_EQ(data->Float(376), 16.0f);    // wing area
    EXPECT_EQ(data->Uint8(326), 1);        // one engine
    EXPECT_EQ(data->Int32(data->MountingRecord() + PHYS_FIELD::kMountingType), 11);
    PLN_PHYS model(data);
    ASSERT_TRUE(model.BuildElementTree()) << FLIGHT::FormatPhysicsError();
    EXPECT_EQ(model.GetChildCount(), 3);
    int guns = 0;
    float fuel = 0.0f;
    // The array has null slots past the child count, hence the check on top. Only elements
    // directly below a top-level one are counted, which is where this type has its guns and tanks.
    for (PLN_ELEM* top : model.children)
        for (int i = 0; top != nullptr && i < top->GetChildCount(); ++i) {
            guns += top->children[i]->type == kElemGun ? 1 : 0;
            fuel += top->children[i]->type == kElemFuelTank ? top->children[i]->ParamFloat() : 0.0f;
        }
    EXPECT_EQ(guns, 4);
    // The tanks together hold the same 300 that the header gives as fuel.
    EXPECT_EQ(fuel, 300.0f);
    // Tank groups A, B and the main group D.
    EXPECT_NE(model.FindDescendant(kElemFuelTank, 0x1), nullptr);
    EXPECT_NE(model.FindDescendant(kElemFuelTank, 0x2), nullptr);
    EXPECT_NE(model.FindDescendant(kElemFuelTank, 0x0), nullptr);
}

}  // namespace
