// Mesh, camera and light records and the shared vertex-buffer file. The
// first byte picks the reader (low nibble) and the backlog mode (bit 4); the
// rest is the record, stored as an entry of an object file that also holds
// the shared vertex-buffer files of RMESH13 (no prefix and "prefix"), with
// the record targets' pool. A mesh read in backlog mode then loads every
// group's device geometry, as its first draw would.

#include <memory>
#include <string>

#include "fuzz_engine.h"
#include "render/device/geometry_backlog.h"
#include "render/device/shared_vertex_buffers.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/render_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/mesh_record_builder.h"
#include "scene_fuzz.h"

namespace {

constexpr const char kFile[] = "!MEM\\fuzz\\mesh.o6";
constexpr const char* kClasses[] = {"RMESH6",  "RMESH10",  "RMESH11", "RMESH12",
                                    "RMESH13", "RCAMERA6", "RLIGHT6", "RLIGHT10"};
constexpr int kClassCount = sizeof kClasses / sizeof kClasses[0];

void LoadDeviceGeometry(ROBJECT* robject) {
    auto* mesh = dynamic_cast<RMESH*>(robject);
    if (mesh == nullptr)
        return;
    for (int i = 0; i < mesh->GetGroupCount(); ++i) {
        RMESH::MATERIAL_GEOM& group = mesh->Group(i);
        if (group.geometric)
            group.geometric->GetDeviceGeometric();
    }
}

void ReadRecord(int choice, const std::string& bytes) {
    const int kind = choice & 15;
    if (kind >= kClassCount) {
        FUZZ::PutMemFile("vertices", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        RENDER::VB_HASH::LoadVertexBufferFile("!MEM\\fuzz\\vertices");
        return;
    }
    SCENE_TESTING::OBJECT_FILE file(kFile);
    for (const char* prefix : {"", "prefix"})
        SCENE_TESTING::AddVertexBufferFile(file, prefix, SCENE_TESTING::MESH_GROUP::PositionFormat(), 3);
    file.Entry("record", "ROBJECT", kClasses[kind], [&bytes](const SCENE_TESTING::POOL& pool) {
        for (const std::string& text : FUZZ::RecordPool()) pool(text);
        return bytes;
    });
    RENDER::SetBacklogMode((choice >> 4) & 1);
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(CORE::STRING(kFile) + "\\record");
    std::unique_ptr<ROBJECT> robject(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", kClasses[kind], stream));
    LoadDeviceGeometry(robject.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::ReadChosen(data, size, ReadRecord);
    RENDER::SetBacklogMode(0);
    return 0;
}
