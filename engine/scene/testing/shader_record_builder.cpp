/*
 * Builds shader record bytes for tests: each named stage gets its map name from the string pool,
 * then the record is encoded.
 */
#include "scene/testing/shader_record_builder.h"

namespace SCENE_TESTING {

namespace {

std::string Bytes(const SHADER_RECORDS::BYTES& bytes) {
    // The explicit length keeps zero bytes inside the record.
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.Count()));
}

}  // namespace

std::string EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD record, int generation, const STAGE_NAMES& names,
                           const POOL& pool) {
    // Works on a by-value copy, so the caller's record is unchanged; stages not in names keep
    // their map name.
    for (const auto& [stage, name] : names) record.stages[stage].mapName = pool(name);
    return Bytes(SHADER_RECORDS::Encode(record, generation));
}

std::string EncodeStandard(SHADER_RECORDS::STANDARD_RECORD record, const STAGE_NAMES& names,
                           const POOL& pool) {
    for (const auto& [stage, name] : names) record.stages[stage].mapName = pool(name);
    return Bytes(SHADER_RECORDS::Encode(record));
}

}  // namespace SCENE_TESTING
