#pragma once

// The render front-end's material fixture with object files: records are
// written as entries of object files in the test's memory folder, beside the
// pictures they name.

#include <deque>
#include <string>

#include "render/tests/material_test_support.h"
#include "scene/testing/object_file_builder.h"
#include "scene_test_support.h"

class MaterialFileTest : public MaterialTest {
protected:
    SCENE_TESTING::OBJECT_FILE& File(const std::string& name) {
        objectFiles_.emplace_back(PathOf(name).c_str());
        return objectFiles_.back();
    }

private:
    std::deque<SCENE_TESTING::OBJECT_FILE> objectFiles_;
};
