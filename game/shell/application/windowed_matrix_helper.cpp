// Adds the settings subset "Windowed Applications" whenever the engine
// builds its settings subsets.

#include "core/runtime/events.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"

namespace {

class WINDOWED_MATRIX_HELPER : public subscriber2<CORE::SETUP_SETTINGS_SET_EVENT> {
public:
    void OnEvent(CORE::SETUP_SETTINGS_SET_EVENT* event) override {
        CORE::SETUP_SETTINGS_SET_EVENT::SETTINGS_SUBSET subset;
        subset.name = "Windowed Applications";
        subset.priority = -666;
        event->subsets->Add(subset);
    }
};

WAKEUP<WINDOWED_MATRIX_HELPER, -6667> windowedMatrixHelper;

}  // namespace
