// Films as they come from other players: the bytes read as a film, stepped
// to the end, back to the start and forwards again over replayed objects
// that check every record they are handed. A record whose length is not the
// table's, or a plane record for a plane that is not there, is a finding.

#include <bitset>
#include <cstdlib>
#include <string>

#include "film/film.h"
#include "film/record_stream.h"
#include "fuzz_engine.h"

namespace {

struct CHECKING_REPLAY : FILM_REPLAY {
    std::bitset<255> planes;

    static void CheckSize(RECORD record) {
        if (record.empty() || FILM::RecordSize(record.data(), record.size()) != record.size())
            std::abort();
    }
    void CreatePlane(const PLANE_BIRTH& birth) override {
        if (birth.number < 0 || birth.number >= 255 || planes.test(birth.number) || birth.name.size() > 31)
            std::abort();
        planes.set(birth.number);
    }
    void DestroyPlane(int number, bool) override {
        if (number < 0 || number >= 255 || !planes.test(number))
            std::abort();
        planes.reset(number);
    }
    void PlaneRecord(int number, RECORD record, bool) override {
        CheckSize(record);
        if (number < 0 || number >= 255 || !planes.test(number))
            std::abort();
    }
    void Record(RECORD record, bool) override {
        CheckSize(record);
        if (record[0] < 10)
            std::abort();
    }
    void Started() override {}
    void Stopped() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHECKING_REPLAY replay;
    FILM::FILM film(replay);
    if (!film.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), 40))
        return 0;
    film.Start();
    // Every step reads at least one record, so the walk ends.
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) film.Step();
    // A viewer's comment at the end, met again on the way back.
    const std::uint8_t comment[6] = {32, 5, 0, 'c', 0, 5};
    film.InsertRecord(comment);
    film.SetDirection(false, 0);
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) film.Step();
    film.SetDirection(true, 0);
    for (std::size_t i = 0; i <= size && !film.AtEnd(); ++i) film.Step();
    return 0;
}
