#include "shell/composition_root.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/interfaces.h"
#include "shell/program_ground_services.h"
#include "shell/tests/app_test_support.h"
#include "world/terrain_world/ground_object.h"

namespace {

std::set<std::string> InstalledNames() {
    std::set<std::string> names;
    for (int i = 0; i < GAME::INTERFACES::InstalledCount(); ++i)
        names.insert(GAME::INTERFACES::InstalledName(i));
    return names;
}

// The start order installs every interface the lower modules call up
// through; the end takes them away.
TEST(CompositionRoot, TheStartOrderInstallsEveryInterface) {
    APP_TEST::RemoveFakes();
    ASSERT_TRUE(InstalledNames().empty());

    SHELL::InstallGameInterfaces();
    const std::set<std::string> installed = InstalledNames();
    for (const char* name : SHELL::kGameInterfaces) EXPECT_EQ(installed.count(name), 1u) << name;
    EXPECT_EQ(installed.size(), std::size(SHELL::kGameInterfaces));
    EXPECT_NE(
        dynamic_cast<SHELL::PROGRAM_GROUND_SERVICES*>(&TERRAIN_WORLD::GROUND_OBJECT_SERVICES::Current()),
        nullptr);

    SHELL::RemoveGameInterfaces();
    EXPECT_TRUE(InstalledNames().empty());
    EXPECT_EQ(
        dynamic_cast<SHELL::PROGRAM_GROUND_SERVICES*>(&TERRAIN_WORLD::GROUND_OBJECT_SERVICES::Current()),
        nullptr);
    APP_TEST::InstallFakes();
}

}  // namespace
