#pragma once

// The started engine core for a part of the tool's run (the image codecs,
// the file system's memory device and folder files). The core reads and
// writes its settings in the configuration folder: the session gives it a
// scratch folder of its own for its time, so that building the data touches
// no user's settings.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"

namespace VEXDATA {

class ENGINE_SESSION {
public:
    ENGINE_SESSION() {
        if (const char* old = std::getenv("OXLIN_CONFIG_HOME"))
            previous_ = old, hadPrevious_ = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "vexdata-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
        if (!folder_.empty())
            setenv("OXLIN_CONFIG_HOME", folder_.c_str(), 1);
        CORE::Startup();
        subsets_ = std::make_unique<CORE::MATRICES_FINALIZATOR>();
    }
    ~ENGINE_SESSION() {
        subsets_.reset();
        CORE::Shutdown();
        if (hadPrevious_)
            setenv("OXLIN_CONFIG_HOME", previous_.c_str(), 1);
        else
            unsetenv("OXLIN_CONFIG_HOME");
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    ENGINE_SESSION(const ENGINE_SESSION&) = delete;
    // The scratch folder (empty when none could be made); removed at the end.
    const std::string& ScratchFolder() const { return folder_; }
    ENGINE_SESSION& operator=(const ENGINE_SESSION&) = delete;

private:
    std::string previous_;
    bool hadPrevious_ = false;
    std::string folder_;
    std::unique_ptr<CORE::MATRICES_FINALIZATOR> subsets_;
};

}  // namespace VEXDATA
