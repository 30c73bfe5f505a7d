// The "C_LOD" keyword file: Name1..Name5 and VisDist1..VisDist5.

#include "core/runtime/wakeup.h"
#include "scene/records/keyword_file_factory.h"
#include "scene/view/lod.h"

namespace REGISTRY {

// Gathers up to five name and distance pairs from a keyword file and hands them to a new LODC.
// Begin marks every slot as unset, Keyword fills the slot whose number the token carries, in
// whatever order the lines come, and End copies the slots into levels. No object file is loaded
// here; that waits until the controller is attached.
class LODC_FACTORY : public FARSH_FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return LODC::kTypeName; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }

protected:
    void Begin() override {
        for (int i = 0; i < LODC::kMaxLevels; ++i) {
            distances_[i] = -666.0f;
            names_[i] = CORE::STRING();
        }
    }

    int Keyword(const char* token, FARSH_LOAD::LINE& line) override {
        for (int i = 0; i < LODC::kMaxLevels; ++i) {
            const CORE::STRING name = CORE::STRING().Format("Name%d", i + 1);
            const CORE::STRING distance = CORE::STRING().Format("VisDist%d", i + 1);
            if (FARSH_LOAD::ReadString(name.c_str(), token, line, names_[i]) ||
                FARSH_LOAD::ReadValue(distance.c_str(), token, line, distances_[i]))
                return 1;
        }
        return 0;
    }

    OBJECT_CONTROLLER* End() override {
        auto* controller = new LODC();
        // Stops at the first slot without a name or a positive distance: if Name2 is missing,
        // levels 3 to 5 are dropped as well.
        for (int i = 0; i < LODC::kMaxLevels && distances_[i] > 0 && !names_[i].IsEmpty(); ++i) {
            LODC::LOD level;
            level.distance = distances_[i];
            level.name = names_[i];
            controller->levels.Add(level);
        }
        return controller;
    }

private:
    float distances_[LODC::kMaxLevels] = {};
    CORE::STRING names_[LODC::kMaxLevels];
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::LODC_FACTORY, 0> lodcFactory;
}  // namespace
