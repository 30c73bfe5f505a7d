// The render console variables: registered with their flags, removed by
// their patterns.

#include "render/frontend/render_variables.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"

namespace {

// This one list drives both ends of the test: each name must be found after registration and be
// gone after removal. The lookups by literal name further down use names that are in it too.
const char* const kNames[] = {"objects",
                              "terrain",
                              "particles",
                              "noclip",
                              "novops",
                              "novops_auto_enable",
                              "novops_auto_distance",
                              "r_zclearvalue",
                              "r_norefl",
                              "r_nogloss",
                              "r_phong_strength",
                              "r_phong_shininess",
                              "r_nofiltercolor",
                              "r_noterrainfilterblends",
                              "r_maxvertexlights",
                              "particle_clipping",
                              "farsh_triangles",
                              "particle_max_radius",
                              "particle_kill_distance",
                              "particle_max_square",
                              "always_try_clip",
                              "enable_lighting",
                              "process_mm",
                              "dont_calcoa",
                              "r_backlog_recreate_frames",
                              "r_backlog_heapsize",
                              "r_backlog_allocated"};

// The variables sit in a registry reached by name, not in objects the test owns, so the steps
// depend on their order: register, look up, change, remove, look up again.
TEST(RenderVariablesTest, RegisteredWithTheirFlagsAndRemovedByTheirPatterns) {
    RegisterRenderVariables();
    for (const char* name : kNames) {
        const CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable(name);
        ASSERT_NE(variable, nullptr) << name;
        EXPECT_TRUE(variable->IsVariable()) << name;
    }
    // These lookups dereference the result without a null check. They can do so because ASSERT_NE
    // above ends the test at the first name that is not registered.
    for (const char* saved :
         {"r_zclearvalue", "particle_max_radius", "particle_kill_distance", "particle_max_square",
          "r_backlog_recreate_frames", "r_backlog_heapsize", "r_backlog_allocated"})
        EXPECT_EQ(CONSOLE::FindVariable(saved)->saved, 1) << saved;
    EXPECT_EQ(CONSOLE::FindVariable("r_norefl")->saved, 0);
    // GetValue gives text, so these lines pin the way a default is printed as well as its value.
    EXPECT_EQ(CONSOLE::FindVariable("particle_max_square")->GetValue(), "8.666");
    EXPECT_EQ(CONSOLE::FindVariable("r_backlog_heapsize")->GetValue(), "536870912");

    // The allocated total is read only.
    CONSOLE::FindVariable("r_backlog_allocated")->Invoke("12345");
    // Comparing with the rejected text avoids having to know the current total.
    EXPECT_NE(CONSOLE::FindVariable("r_backlog_allocated")->GetValue(), "12345");

    UnregisterRenderVariables();
    // A name that no removal pattern covers would still be found here.
    for (const char* name : kNames) EXPECT_EQ(CONSOLE::FindVariable(name), nullptr) << name;
}

}  // namespace
