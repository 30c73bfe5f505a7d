/*
 * Lets effect and hit records through to the shared recorder only while Recording() holds, which
 * each entry point asks anew.
 */
#include "film/writer/film_effect_services.h"

#include "film/writer/film_writer.h"

namespace FILM {

bool FILM_EFFECT_SERVICES::Recording() {
    const WRITER* writer = Recorder();
    return writer != nullptr && writer->IsOpen() && !writer->Failed();
}

void FILM_EFFECT_SERVICES::RecordFilm(const std::vector<std::uint8_t>& record) {
    if (Recording() && !record.empty())
        Recorder()->WriteRecordBytes(record.data(), record.size());
}

void FILM_EFFECT_SERVICES::RecordHit(INTERFACE_OBJECT& object, int kind, int sound, const VECTOR3& point) {
    if (!Recording())
        return;
    HIT_SAMPLE hit;
    hit.kind = kind;
    hit.sound = sound;
    hit.point = {point.x, point.y, point.z};
    // HitTarget completes the sample with what was struck; when it answers false the hit is
    // dropped.
    if (HitTarget(object, hit))
        Recorder()->WriteHit(hit);
}

}  // namespace FILM
