#pragma once

// A controller factory with three named parameters, "Name" (string),
// "RadiusCoef" (float) and "Count" (int), for tests and fuzzing. The class
// name and the defaults are given; it makes dummy controllers unless a
// derived factory makes its own from the values read.

#include <utility>

#include "scene/controllers/farsh_factory.h"
#include "scene/controllers/intention.h"

namespace SCENE_TESTING {

struct THREE_PARAMETERS {
    CORE::STRING name;
    float radiusCoef = 1.0f;
    int count = 0;
};

class THREE_PARAMETER_FACTORY : public REGISTRY::FARSH_CONTROLLER_FACTORY {
public:
    THREE_PARAMETER_FACTORY(CORE::STRING className, THREE_PARAMETERS defaults)
        : className_(std::move(className)), defaults_(std::move(defaults)) {
        DeclareParameter("Name", values_.name);
        DeclareParameter("RadiusCoef", values_.radiusCoef);
        DeclareParameter("Count", values_.count);
    }
    CORE::STRING GetClassName() const override { return className_; }
    void SetDefaults() override { values_ = defaults_; }
    OBJECT_CONTROLLER* CreateController() override { return new DUMMY_CONTROLLER(); }
    void Set(const THREE_PARAMETERS& values) { values_ = values; }

protected:
    const THREE_PARAMETERS& Values() const { return values_; }

private:
    CORE::STRING className_;
    THREE_PARAMETERS defaults_;
    THREE_PARAMETERS values_;
};

}  // namespace SCENE_TESTING
