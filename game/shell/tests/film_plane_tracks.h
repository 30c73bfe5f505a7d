#pragma once

// The planes of a film the program recorded, read back as tracks: each
// plane's position records placed by its first full position and then
// flown on by the track records, as a film's player places them.

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/replay/film_plane_track.h"
#include "film/stream/record_stream.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"

namespace APP_TEST {

// A plane's place and attitude at one of its records (scene frame, third
// component up).
struct FILM_SAMPLE {
    std::array<float, 3> position, forward, up;
};

struct FILM_PLANE {
    int number = -1;
    bool player = false;
    std::vector<FILM_SAMPLE> track;
};

// The heading of the nose, clockwise from north.
inline float Heading(const FILM_SAMPLE& s) {
    return std::atan2(s.forward[0], s.forward[1]);
}

// Every plane of the film in the order the film first places them.
inline std::vector<FILM_PLANE> PlanesInFilm(const std::string& bytes) {
    std::vector<FILM_PLANE> planes;
    std::map<int, FILM::PLANE_TRACK> tracks;
    std::map<int, std::size_t> index;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return planes;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        if (op == 12 && r.size() > 13) {
            const int number = r[2];
            if (index.count(number) == 0) {
                index[number] = planes.size();
                planes.push_back(FILM_PLANE{number, (r[3] & 0x80) != 0, {}});
            }
            GAME::UnpackPositionFine(r.data() + 4, tracks[number].position.data());
        } else if (op != 55 && op != 118 && r.size() > 1 && index.count(r[1]) != 0) {
            FILM::PLANE_TRACK& track = tracks[r[1]];
            if (FILM::ApplyPlaneTrackRecord(track, r, true, 0))
                planes[index[r[1]]].track.push_back(FILM_SAMPLE{track.position, track.forward, track.up});
        }
    }
    return planes;
}

// The film's planes other than the player's.
inline std::vector<FILM_PLANE> ComputerPlanesInFilm(const std::string& bytes) {
    std::vector<FILM_PLANE> planes = PlanesInFilm(bytes);
    std::erase_if(planes, [](const FILM_PLANE& p) { return p.player; });
    return planes;
}

// The file name of the one film in a folder's FILM folder; empty when it
// holds none or more than one.
inline std::string OnlyFilmNameIn(const std::string& folder) {
    std::vector<std::string> films;
    if (std::filesystem::exists(folder + "/FILM"))
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/FILM"))
            films.push_back(entry.path().filename().string());
    return films.size() == 1 ? films[0] : std::string();
}

// The bytes of the one film in a folder's FILM folder; empty when it holds
// none or more than one.
inline std::string OnlyFilmIn(const std::string& folder) {
    const std::string name = OnlyFilmNameIn(folder);
    return name.empty() ? std::string() : ReadFile(folder + "/FILM/" + name);
}

// Plays the folder's film of that name for the frames at a fixed frame of
// frameMs, the state probe written every probeEvery frames into
// played.jsonl; the probe's text comes back in probe.
inline RUN PlayFilmWithProbe(const std::string& folder, const std::string& name, int frames, int probeEvery,
                             std::string& probe, int frameMs = 40) {
    {
        std::ofstream script(folder + "/play.cfg", std::ios::binary);
        for (int frame = probeEvery; frame <= frames; frame += probeEvery)
            script << "testbed_at \"" << frame << " testbed_probe played.jsonl\"\r\n";
    }
    RUN run = RunProgram(VEXGAME_FAKE_PATH, folder,
                         {"-fixedframe=" + std::to_string(frameMs), "-framelimit=" + std::to_string(frames),
                          "-exec=play.cfg", name});
    probe = ReadFile(folder + "/played.jsonl");
    return run;
}

// Runs the program on TeamCombat at a fixed frame for the given frames with
// a start script (written as `scriptName`) and the film key (Shift+R)
// pressed at frame 20, then the further input lines, with the debug log on.
inline RUN RunWithFilmKey(const std::string& folder, const std::string& scriptName, const std::string& script,
                          int frames, const std::string& input = "") {
    {
        std::ofstream(folder + "/" + scriptName, std::ios::binary) << script;
        std::ofstream(folder + "/input.txt", std::ios::binary)
            << "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n"
            << input;
    }
    setenv("VEXGAME_INPUT_SCRIPT", (folder + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    RUN run = RunProgram(
        VEXGAME_FAKE_PATH, folder,
        {"-fixedframe=40", "-framelimit=" + std::to_string(frames), "-exec=" + scriptName, "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    unsetenv("VEXGAME_DEBUG_LOG");
    return run;
}

}  // namespace APP_TEST
