#include "scene_fuzz.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz_engine.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/render_object.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/mesh_test_renderer.h"

namespace FUZZ {

void UseMeshTestRenderer() {
    static SCENE_TESTING::MESH_TEST_RENDERER_FACTORY* factory = [] {
        // The fake's list of live buffers is made first, so that the
        // renderer (with the buffers it still holds) is shut down at exit
        // before the list is gone.
        RENDER_TESTING::GetLiveVertexBufferCount();
        auto* made = new SCENE_TESTING::MESH_TEST_RENDERER_FACTORY(true);
        SCENE_TESTING::SetUpMeshTestRenderer(*made);
        std::atexit([] { RENDER::Shutdown(); });
        return made;
    }();
    (void)factory;
}

void ForgetRecords() {
    PATH_HASH<OBJECT*, OBJECT*, 10>::Shared().DeleteAll();
    PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().DeleteAll();
    PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().DeleteAll();
}

void Refused(const CORE::Exception& error) {
    static const bool verbose = std::getenv("OXLIN_FUZZ_VERBOSE") != nullptr;
    if (verbose)
        std::fprintf(stderr, "refused: %s\n", error.Message().c_str());
}

void ReadChosen(const std::uint8_t* data, std::size_t size,
                void (*read)(int choice, const std::string& bytes)) {
    if (size == 0)
        return;
    UseMeshTestRenderer();
    FreshMemoryFolder();
    try {
        read(data[0], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const CORE::Exception& error) {
        Refused(error);  // the reader's own error
    }
}

const std::vector<std::string>& RecordPool() {
    static const std::vector<std::string> pool{"map.tga", "gloss.tga", "prefix", "STANDARD11", "body"};
    return pool;
}

}  // namespace FUZZ
