// Shadow casters and broken-off parts over meshes read from object files:
// the first byte picks the mesh reader (low nibble: RMESH6, RMESH10 to
// RMESH13) and, in its high nibble, the cutting plane's direction; the rest
// is the record. The mesh becomes the shadow model of a caster, whose
// volumes are built for a light, and is then cut by the plane.

#include <cmath>
#include <memory>
#include <string>

#include "fuzz_engine.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene_fuzz.h"
#include "worldfx/mesh_cut.h"
#include "worldfx/shadow_volume.h"

namespace {

constexpr const char kFile[] = "!MEM\\fuzz\\shadow_mesh.o6";
constexpr const char* kClasses[] = {"RMESH6", "RMESH10", "RMESH11", "RMESH12", "RMESH13"};
constexpr int kClassCount = sizeof kClasses / sizeof kClasses[0];

void CastAndCut(int choice, const std::string& bytes) {
    SCENE_TESTING::OBJECT_FILE file(kFile);
    for (const char* prefix : {"", "prefix"})
        SCENE_TESTING::AddVertexBufferFile(file, prefix, SCENE_TESTING::MESH_GROUP::PositionFormat(), 3);
    const char* className = kClasses[(choice & 15) % kClassCount];
    file.Entry("record", "ROBJECT", className, [&bytes](const SCENE_TESTING::POOL& pool) {
        for (const std::string& text : FUZZ::RecordPool()) pool(text);
        return bytes;
    });
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(CORE::STRING(kFile) + "\\record");
    std::unique_ptr<ROBJECT> robject(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", className, stream));
    if (dynamic_cast<RMESH*>(robject.get()) == nullptr)
        return;
    OBJECT_HOLDER model(new OBJECT());
    model->SetRenderObject(robject.release());
    const OBJECT666 volumes = BuildObject666(*model);
    SHADOW_VOLUME_BUFFER buffer;
    buffer.Create(48, (choice & 0x80) != 0, 48);
    SHADOW_LIGHT light;
    light.worldPosition = {3.0f, -2.0f, 50.0f};
    light.direction = {-0.06f, 0.04f, -0.998f};
    light.nearOffset = 0.1f;
    buffer.Begin();
    BuildObjectVolumes(*model, MATRIX4::Identity, light, volumes, buffer);
    buffer.Finish();
    const float angle = static_cast<float>((choice >> 4) & 7) * 0.785398f;
    MESH_CUT::PLANE plane;
    plane.a = std::cos(angle), plane.b = 0.0f, plane.c = std::sin(angle), plane.d = 0.25f;
    MESH_CUT::PLANES capPlanes;
    MESH_CUT::PLANE split;
    split.b = 1.0f;
    capPlanes.Add(split);
    const float colour[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    OBJECT_HOLDER part(CloneObjectPart(*model, plane, MESH_CUT::PLANES(), capPlanes, colour));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::ReadChosen(data, size, CastAndCut);
    return 0;
}
