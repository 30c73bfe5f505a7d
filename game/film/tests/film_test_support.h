#pragma once

// Films made by the writer for the reader's tests, a reader that keeps
// every record it is handed, and a playing film played to its end and back.

#include <functional>
#include <string>
#include <vector>

#include "film/reader/film.h"
#include "film/reader/film_reader.h"
#include "film/writer/film_writer.h"
#include "testing/scratch_folder.h"

namespace FILM_TEST {

using BYTES = std::vector<std::uint8_t>;

// The records of a stream in order (the header record included).
inline std::vector<BYTES> Records(const std::string& bytes) {
    FILM::STREAM_READER reader;
    std::vector<BYTES> records;
    if (!reader.OpenBytes(bytes))
        return records;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        records.emplace_back(record.begin(), record.end());
    return records;
}

// The records a script writes into a fresh film, the film header left out.
inline std::vector<BYTES> Written(const std::function<void(FILM::WRITER&)>& script) {
    TESTING::SCRATCH_FOLDER folder{"film-written"};
    FILM::WRITER writer;
    if (!writer.Open(folder.Path() + "/w.Vex", 1, 0))
        return {};
    const std::uint32_t from = writer.RecordCount();
    script(writer);
    const std::uint32_t to = writer.RecordCount();
    writer.Finish("");
    const std::vector<BYTES> records = Records(folder.Get("w.Vex"));
    return std::vector<BYTES>(records.begin() + from, records.begin() + to);
}

inline std::vector<int> Opcodes(const std::vector<BYTES>& records) {
    std::vector<int> opcodes;
    for (const BYTES& record : records) opcodes.push_back(record[0]);
    return opcodes;
}

// Plays on in the film's direction until it stops (backwards: at its start).
inline void PlayOn(FILM::FILM& film) {
    while (!film.AtEnd()) film.Step();
}

// Opens the film's bytes (40 ms a tick) and starts it; false when the
// bytes do not open.
[[nodiscard]] inline bool OpenAndStart(FILM::FILM& film, const std::string& bytes) {
    if (!film.OpenBytes(bytes, 40))
        return false;
    film.Start();
    return true;
}

// The same, then played to its end.
[[nodiscard]] inline bool PlayToEnd(FILM::FILM& film, const std::string& bytes) {
    if (!OpenAndStart(film, bytes))
        return false;
    PlayOn(film);
    return true;
}

// Turns the film round and plays it back to its start.
inline void PlayBack(FILM::FILM& film) {
    film.SetDirection(false, 0);
    PlayOn(film);
}

struct KEEPING_READER : FILM::READER {
    std::vector<BYTES> seen;
    void DispatchRecord(FILM::RECORD record) override { seen.emplace_back(record.begin(), record.end()); }
};

// A film of frames game frames with an event text in each tick frame
// (its text the frame number), closed with an empty name.
inline std::string SimpleFilm(const TESTING::SCRATCH_FOLDER& folder, int frames) {
    FILM::WRITER writer;
    const std::string path = folder.Path() + "/simple.Vex";
    if (!writer.Open(path, 3, 0))
        return {};
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    writer.WriteRec11(true);
    for (int frame = 0; frame < frames; ++frame) {
        writer.NextFrame();
        if (writer.TickFrame())
            writer.WriteEventText(1, 0, std::to_string(frame));
    }
    writer.Finish("");
    return folder.Get("simple.Vex");
}

}  // namespace FILM_TEST
