/*
 * Loads models by names taken from data, through one replaceable loader function. The name check
 * comes before the loader call, so a substituted loader gets checked names too.
 */
#include "worldfx/destruction_models.h"

#include "console/output/console_output.h"
#include "core/runtime/exception.h"
#include "render/records/record_names.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace {

OBJECT* LoadCorpusModel(const CORE::STRING& fileName) {
    return LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName());
}

DATA_MODEL_LOADER& Loader() {
    static DATA_MODEL_LOADER loader = &LoadCorpusModel;
    return loader;
}

}  // namespace

OBJECT* LoadDataModel(const CORE::STRING& fileName) {
    const CORE::STRING checked = ResolveRecordName(CORE::STRING(), fileName);
    return Loader()(checked);
}

OBJECT* TryLoadDataModel(const CORE::STRING& fileName) {
    // Only CORE::Exception is turned into null; other exceptions pass through. A null from the
    // loader itself is returned without a console line.
    try {
        return LoadDataModel(fileName);
    } catch (const CORE::Exception& e) {
        CONSOLE::Printf("%s: %s\n", fileName.c_str(), e.what());
        return nullptr;
    }
}

void SetDataModelLoader(DATA_MODEL_LOADER loader) {
    Loader() = loader ? loader : &LoadCorpusModel;
}
