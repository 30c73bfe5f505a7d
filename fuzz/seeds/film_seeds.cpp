// Seeds of the film reader: films made by the film writer (world header,
// views, placed camera, scene sides, sounds, clocks, texts and captions,
// turret aim, gun fire, planes born, moving, working their control surfaces
// and undercarriage and dying, tanks, soldiers and
// road cars turning, holding their heading and changing speed), one of
// ships, floating airfields, parachuters, trains and weapons (bullets,
// rockets, bombs, drop tanks, torpedoes) beside them, one cut off
// inside a record and one with a viewer's comment saved into it; and the
// cockpit records: the planes film's records played each way, and one of
// every cockpit record written by hand.

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "film/reader/film_reader.h"
#include "film/stream/record_stream.h"
#include "film/testing/every_family_film.h"
#include "film/writer/film_writer.h"
#include "platform/storage/whole_files.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string Film(const std::string& folder, int planes, int frames) {
    FILM::WRITER writer;
    const std::string path = folder + "/seed.Vex";
    if (!writer.Open(path, 1, 0))
        return {};
    FILM::WORLD_VALUES world;
    world.windName = "WindModel";
    writer.WriteWorldHeader(world);
    writer.WriteRec11(true);
    writer.WriteViewMode(2, 0);
    FILM::PLANE_SAMPLE plane;
    plane.player = true;
    plane.ownerName = "pilot";
    plane.engineCount = 2;
    // A tank, a soldier and a road car that turn, hold their heading and change speed.
    FILM::UNIT_SAMPLE unit;
    unit.position = {500.0f, 600.0f, 50.0f};
    unit.speed = 2.0f;
    const FILM::UNIT_KIND kinds[3] = {FILM::UNIT_KIND::TANK, FILM::UNIT_KIND::SOLDIER,
                                      FILM::UNIT_KIND::ROAD_CAR};
    int units[3] = {-1, -1, -1};
    if (planes > 0)
        for (int k = 0; k < 3; ++k) units[k] = writer.WriteUnitBirth(kinds[k], unit);
    int numbers[4] = {-1, -1, -1, -1};
    for (int p = 0; p < planes; ++p) {
        numbers[p] = writer.WritePlaneBirth(plane);
        plane.player = false;
    }
    for (int frame = 0; frame < frames; ++frame) {
        writer.NextFrame();
        plane.flightStep += 1;
        plane.position[0] += 1.5f * static_cast<float>(frame % 5);
        plane.velocity[1] = static_cast<float>(frame % 7);
        plane.lever = static_cast<float>(frame % 3) * 0.5f;
        plane.gear.fill(static_cast<float>(frame % 2));
        // Control surfaces, hit points and undercarriage values.
        plane.limits = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 1.0f, 0.2f};
        plane.surfaceMasks = {0x1FF, static_cast<std::uint16_t>(frame % 3)};
        plane.movementMask = 0x1FF;
        plane.deflections.fill(0.02f * static_cast<float>(frame % 9));
        plane.hitPoints[static_cast<std::size_t>(frame % 8)] = {0.5f * static_cast<float>(frame), 1.0f, 2.0f};
        plane.gearValues = {static_cast<float>(frame), 5.0f, static_cast<float>(frame % 4) * 20.0f};
        plane.mounting = {0.1f * static_cast<float>(frame % 5), 1.0f, 2.0f};
        for (int p = 0; p < planes; ++p) writer.WritePlaneState(numbers[p], plane, false, false);
        unit.frameTime = 20000 * frame;
        unit.speed = static_cast<float>(frame % 3);
        if (frame % 6 < 3) {
            unit.forward = {std::cos(0.3f * static_cast<float>(frame)),
                            std::sin(0.3f * static_cast<float>(frame)), 0.0f};
            unit.position[0] += frame % 2 == 0 ? 0.5f : 40.0f;
        }
        for (int k = 0; k < 2; ++k) writer.WriteUnitState(kinds[k], units[k], unit, false);
        if (frame % 4 == 0)
            writer.WriteEventText(1, 1, "chat " + std::to_string(frame));
        if (frame == 3)
            writer.WriteTargetSelect(1, 15);
        if (frame % 5 == 1) {
            // The scene's general records and a gun firing, aimed and stopped.
            writer.WriteViewAngles(16, 0.25f * static_cast<float>(frame), -0.5f);
            writer.WriteViewValue(21, 12.5f);
            writer.WriteViewValue(23, 1.5f);
            writer.WriteExternalViewAngles(0.1f, 0.2f);
            writer.WriteViewDistance(30.0f);
            const float position[3] = {1.0f, 2.0f, 3.0f}, forward[3] = {1, 0, 0}, up[3] = {0, 0, 1};
            writer.WriteViewPosition(position);
            writer.WriteViewOrientation(forward, up);
            writer.WriteRec24(3, 2, 1);
            writer.WriteRec45(4);
            writer.WriteRec46(1000 * frame, 77, 600);
            writer.WriteTurretAim(0x4000 | frame, 20000);
            writer.WriteViewMode(9, 4);
            const auto caption = FILM::WRITER::MakeTextRecord(32, 3, 1, "caption");
            writer.WriteRecordBytes(caption.data(), caption[1] + 1u);
            const std::uint8_t fire[5] = {173, 0x09, 0x00, 0x45, 0x10}, stop[3] = {168, 0x09, 0x00};
            writer.WriteRecordBytes(fire, sizeof fire);
            writer.WriteRecordBytes(stop, sizeof stop);
        }
    }
    for (int p = 0; p < planes; ++p) writer.WritePlaneDeath(numbers[p], plane, true);
    for (int k = 0; k < 3; ++k) writer.WriteUnitDeath(kinds[k], units[k], unit, true);
    writer.Finish("seed");
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// Ships, airfields, parachuters and trains over 800 frames, born after the first tick.
std::string FamiliesFilm(const std::string& folder) {
    const std::string path = folder + "/families.Vex";
    FILM_TESTING::WriteEveryFamilyFilm(path, 800);
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// Every cockpit record of plane 0: all legs, flaps, one and four engines
// (new values, then old), each leg and the three inputs.
std::string CockpitRecords() {
    std::string bytes;
    const auto add = [&bytes](std::initializer_list<int> record) {
        for (const int b : record) bytes.push_back(static_cast<char>(b));
    };
    add({106, 0, 255});
    add({107, 0, 128});
    add({109, 0, 0x7B, 90, 0, 0, 0x01, 10, 0, 0});
    std::string four = {static_cast<char>(112), 0};
    for (int e = 0; e < 8; ++e) four += std::string{static_cast<char>(0xC8 | (e % 8)), 100, 0, 0};
    bytes += four;
    add({119, 0, 0, 128, 255});
    add({137, 0, 127});
    add({138, 0, 0x81});
    add({139, 0, 0x80});
    return bytes;
}

}  // namespace

void WriteFilmSeeds() {
    char pattern[] = "/tmp/film-seeds-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return;
    const std::string folder = pattern;
    Save("film", "views_and_texts.Vex", Film(folder, 0, 12));
    const std::string planes = Film(folder, 3, 20);
    Save("film", "planes.Vex", planes);
    Save("film", "cut.Vex", planes.substr(0, planes.size() - 30));
    Save("film", "families.Vex", FamiliesFilm(folder));
    if (planes.size() > FILM::kStreamHeaderSize) {
        Save("film_cockpit", "planes_forwards", "\x01" + planes.substr(FILM::kStreamHeaderSize));
        Save("film_cockpit", "planes_backwards", "\x00" + planes.substr(FILM::kStreamHeaderSize));
    }
    Save("film_cockpit", "every_record", "\x01" + CockpitRecords());
    FILM::READER reader;
    if (reader.OpenBytes(planes, 40)) {
        reader.Start();
        reader.Step();
        const auto comment = FILM::WRITER::MakeTextRecord(32, 2, 1, "a comment");
        reader.InsertRecord(comment.data());
        std::string edited;
        if (reader.SaveEdited(folder + "/edited.Vex") &&
            platform::ReadWholeFile(folder + "/edited.Vex", edited))
            Save("film", "commented.Vex", edited);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace SEEDS
