// A second translation unit that compiles CONTROLLERQ for the same classes.

#include "scene/controllers/intention.h"
#include "scene_test_support.h"

namespace SCENE_TEST {

int IntentionTypeIdFromAnotherUnit() {
    return INTENTION().GetTypeId();
}

int RecordingTypeIdFromAnotherUnit() {
    return RECORDING_CONTROLLER("other unit").GetTypeId();
}

}  // namespace SCENE_TEST
