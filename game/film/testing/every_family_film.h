#pragma once

// Test support: a scene of every recorded family beside the planes, written
// frame by frame into a film: a tank, a soldier and a road car that turn and
// change speed, a carrier that turns, lists, burns, loses a section and
// sinks with its airfield, a floating airfield of its own that moves, a
// parachuter falling and landing hurt, a train of three runs that stops
// and has a car damaged, and weapons fired in turn (bullets straight and
// ballistic, rockets burning out or not, bombs, drop tanks and torpedoes
// that start their run), each dying 30 frames later. Begin, then Frame for each game frame after
// NextFrame, then End before Finish.

#include <cmath>
#include <string>
#include <vector>

#include "film/writer/film_writer.h"

namespace FILM_TESTING {

class EVERY_FAMILY {
public:
    void Begin(FILM::WRITER& writer) {
        unit_.position = {500.0f, 600.0f, 50.0f};
        unit_.speed = 2.0f;
        for (int k = 0; k < 3; ++k) units_[k] = writer.WriteUnitBirth(kKinds[k], unit_);
        ship_.typeId = 4;
        ship_.camp = 1;
        ship_.speed = 10.0f;
        ship_.position = {3000.0f, -2000.0f, 0.0f};
        ship_.airfield = 6;
        ship_.sectionCount = 4;
        shipNumber_ = writer.WriteShipBirth(ship_);
        const float deck[2] = {-8000.0f, 1200.0f};
        writer.WriteFloatAirfield(9, 4, 2, true, deck, 0.0f, -1.0f);
        parachuter_.position = {100.0f, 200.0f, 900.0f};
        parachuter_.velocity = {0.0f, 0.0f, -6.0f};
        parachuter_.ownerName = "jumper";
        parachuter_.state = 2;
        parachuterNumber_ = writer.WriteParachuterBirth(parachuter_);
        train_.track = {3, 100, 1, 5000};
        train_.locomotive = 20;
        train_.carCount = 7;
        for (int i = 0; i < 7; ++i) train_.cars[i] = static_cast<std::uint8_t>(i < 3 ? 21 : i < 5 ? 22 : 21);
        train_.motion = 2;
        train_.speed = 15.0f;
        trainNumber_ = writer.WriteTrainBirth(train_);
    }

    void Frame(FILM::WRITER& writer, int frame) {
        const float f = static_cast<float>(frame);
        // Game frames of 50 ms, so the periodic poses come within the film.
        unit_.frameTime = 50 * frame;
        unit_.speed = static_cast<float>(frame / 50 % 3);
        if (frame % 1000 < 10) {
            unit_.forward = {std::cos(0.05f * f), std::sin(0.05f * f), 0.0f};
            unit_.position[0] += frame % 2 == 0 ? 0.5f : 3.0f;
        }
        for (int k = 0; k < 2; ++k) writer.WriteUnitState(kKinds[k], units_[k], unit_, false);

        ship_.frameTime = 50 * frame;
        const int phase = frame % 400;
        if (frame % 1000 < 20)
            ship_.forward = {std::cos(0.01f * f), std::sin(0.01f * f), 0.0f};
        ship_.position[0] += phase == 231 ? 2.0f : 0.2f;
        // Listing further on every second frame, drifting on the others.
        const float list =
            phase >= 200 && phase < 240 ? 0.004f * static_cast<float>((phase - 198) / 2) : 0.0f;
        ship_.up = {0.0f, list, std::sqrt(1.0f - list * list)};
        ship_.speed = phase < 100 ? 10.0f : 12.0f;
        ship_.flag83 = phase >= 300;
        ship_.sections[frame / 100 % 4].state = frame / 100 % 3 + 1;
        if (phase == 150 && ship_.burningCount < FILM::kShipBurningPoints) {
            FILM::BURNING_POINT& point = ship_.burning[ship_.burningCount++];
            point = {{f * 0.01f, 5.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 1.5f};
            writer.WriteRec86(shipNumber_, point);
        }
        writer.WriteShipState(shipNumber_, ship_, false);
        if (frame % 100 == 50)
            writer.WriteRec94(9, -500 + frame / 100, 75, 128 + frame / 100);
        if (frame % 500 == 250)
            writer.WriteRec92(6, frame % 1000 == 250, frame % 1000 != 250);

        if (parachuter_.state == 2) {
            parachuter_.position[2] -= frame == 150 ? 2.0f : frame == 250 ? 400.0f : 0.12f;
            parachuter_.position[0] += 0.004f;
            if (parachuter_.position[2] < 400.0f) {
                parachuter_.state = 3;
                parachuter_.strength = 62.4f;
            }
        }
        writer.WriteParachuterState(parachuterNumber_, parachuter_, false);

        train_.track[3] += 15;
        if (frame % 200 == 0)
            train_.track[1] += 1;
        train_.motion = frame % 700 < 600 ? 2 : 0;
        if (frame % 350 == 100)
            train_.damaged |= 1u << (frame / 350 % 7);
        writer.WriteTrainUpdate(trainNumber_, train_);
        Weapons(writer, frame);
    }

    void End(FILM::WRITER& writer) {
        for (int k = 0; k < 3; ++k) writer.WriteUnitDeath(kKinds[k], units_[k], unit_, true);
        ship_.destroyed = true;
        writer.WriteShipState(shipNumber_, ship_, false);
        writer.WriteShipDeath(shipNumber_, ship_, true);
        const float deck[2] = {-8000.0f, 1200.0f};
        writer.WriteFloatAirfield(9, 4, 2, true, deck, 0.0f, -1.0f);
        writer.WriteParachuterDeath(parachuterNumber_, parachuter_, true);
        writer.WriteTrainDeath(trainNumber_, train_, true);
        for (const WEAPON& w : weapons_) writer.WriteWeaponDeath(w.number, w.sample);
        weapons_.clear();
    }

private:
    struct WEAPON {
        int number = -1;
        WEAPON_FILM_SAMPLE sample;
        int death = 0;
    };

    void Weapons(FILM::WRITER& writer, int frame) {
        std::erase_if(weapons_, [&](WEAPON& w) {
            if (w.sample.kind == WEAPON_FILM_KIND::TORPEDO && w.death - frame == 15) {
                w.sample.running = true;
                writer.WriteRec54(w.number, w.sample);
            }
            if (w.death != frame)
                return false;
            writer.WriteWeaponDeath(w.number, w.sample);
            return true;
        });
        if (frame % 7 != 0)
            return;
        WEAPON w;
        w.death = frame + 30;
        const int turn = frame / 7;
        w.sample.kind = static_cast<WEAPON_FILM_KIND>(turn % 5);
        w.sample.straight = turn % 10 == 0;
        w.sample.tracerClass = turn % 3;
        w.sample.size = 0.005f;
        w.sample.row = turn % 4;
        w.sample.column = turn % 8;
        w.sample.position = {100.0f + static_cast<float>(frame), 50.0f, 700.0f};
        w.sample.velocity = {static_cast<float>(turn % 20), 2.5f, -1.0f};
        w.sample.acceleration = {0.0f, 0.01f * static_cast<float>(turn % 5), 0.1f};
        w.sample.bodyVector = {0.5f, -0.25f, 0.125f};
        w.sample.bodyValue = 1.5f;
        // Every other rocket dies with its motor still burning.
        w.sample.motorBurning = turn % 2 == 0;
        w.number = writer.WriteWeaponBirth(w.sample);
        if (w.sample.kind == WEAPON_FILM_KIND::ROCKET && !w.sample.motorBurning)
            writer.WriteRec53(w.number);
        weapons_.push_back(w);
    }

    std::vector<WEAPON> weapons_;
    static constexpr FILM::UNIT_KIND kKinds[3] = {FILM::UNIT_KIND::TANK, FILM::UNIT_KIND::SOLDIER,
                                                  FILM::UNIT_KIND::ROAD_CAR};
    FILM::UNIT_SAMPLE unit_;
    int units_[3] = {-1, -1, -1};
    FILM::SHIP_SAMPLE ship_;
    int shipNumber_ = -1;
    FILM::PARACHUTER_SAMPLE parachuter_;
    int parachuterNumber_ = -1;
    FILM::TRAIN_SAMPLE train_;
    int trainNumber_ = -1;
};

// A film of every family over the given game frames, the families born
// after the first tick (so playing back to the start undoes the births),
// written to the path. False when the film cannot be written.
inline bool WriteEveryFamilyFilm(const std::string& path, int frames, int terrain = 1) {
    FILM::WRITER writer;
    if (!writer.Open(path, terrain, 0))
        return false;
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    EVERY_FAMILY families;
    for (int frame = 0; frame < frames; ++frame) {
        writer.NextFrame();
        if (frame == 1)
            families.Begin(writer);
        else if (frame > 1)
            families.Frame(writer, frame);
    }
    families.End(writer);
    return writer.Finish("families");
}

}  // namespace FILM_TESTING
