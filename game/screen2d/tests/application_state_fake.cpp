// The running application as the screens' tests see it: an inactive
// application without a window, installed for the whole test program (the
// cursor's tests answer through their own cells).

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "screen2d/application_state.h"

namespace {

struct NO_APPLICATION : APPLICATION_STATE {
    bool IsActive() override { return false; }
    void* RenderWindow() override { return nullptr; }
};

class APPLICATION_STATE_FAKE : public ::testing::Environment {
public:
    void SetUp() override { GAME::Install<APPLICATION_STATE>(application_); }
    void TearDown() override { GAME::Remove<APPLICATION_STATE>(); }

private:
    NO_APPLICATION application_;
};

[[maybe_unused]] ::testing::Environment* const g_fake =
    ::testing::AddGlobalTestEnvironment(new APPLICATION_STATE_FAKE);

}  // namespace
