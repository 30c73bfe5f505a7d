/*
 * Passes film records on only while a writer is present, open and not failed; an empty record is
 * dropped without reaching the writer.
 */
#include "film/film_effect_services.h"

#include "film/film_writer.h"

namespace FILM {

bool FILM_EFFECT_SERVICES::Recording() {
    const WRITER* writer = Recorder();
    return writer != nullptr && writer->IsOpen() && !writer->Failed();
}

void FILM_EFFECT_SERVICES::RecordFilm(const std::vector<std::uint8_t>& record) {
    if (Recording() && !record.empty())
        Recorder()->WriteRecordBytes(record.data(), record.size());
}

}  // namespace FILM
