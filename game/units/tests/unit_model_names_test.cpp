/*
 * Runs a table of model names through AI::IsDataModelName, which must take relative paths and
 * refuse empty, rooted, drive and parent-climbing ones.
 */
#include <gtest/gtest.h>

#include "units/unit_model_names.h"

namespace {

TEST(UnitModelNames, OnlyNamesInsideTheDataTreeAreTaken) {
    // Two dots count only as a whole path part: x..y.o6 passes, AIUNITS/.. does not.
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"AIUNITS\\MEDIUMTANK.O6", true},
        {"AIUNITS/x..y.o6", true},
        {"tank.o6", true},
        {"", false},
        {"\\AIUNITS\\a.o6", false},
        {"/etc/passwd", false},
        {"C:\\a.o6", false},
        {"!UNC\\srv\\a.o6", false},
        {"..\\a.o6", false},
        {"AIUNITS\\..\\..\\a.o6", false},
        {"AIUNITS/..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AI::IsDataModelName(c.name), c.taken) << c.name;
}

}  // namespace
