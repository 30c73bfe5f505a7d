// Backlogged resources: accounting against the budget, trimming, unloading
// and recreation after a device reset, and the geometric built on them.

#include "render/device/backlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "core/base/engine_clock.h"
#include "render/device/backlog_geometric.h"
#include "render/frontend/render_variables.h"
#include "render/testing/fake_renderer_resources.h"
#include "render_test_support.h"

namespace {

// Names in the order Recreate was called, shared by the whole test file. The fixture's constructor
// empties it, so a test sees its own calls alone.
std::vector<std::string> recreated;

// A resource of a fixed device size that notes its recreation.
class PROBE : public RENDER::BACKLOGGED_RESOURCE {
public:
    PROBE(const char* name, int size, RENDER::BACKLOG* source = nullptr)
        : BACKLOGGED_RESOURCE(source), name_(name), device_(size) {
        // Accounts from this constructor's body, after device_ and loaded_ are set. A virtual call
        // made by the base constructor would not reach PROBE's GetDeviceSize. As a probe starts
        // loaded, merely declaring one can push the total over the budget and trim others.
        Account();
    }
    void Unload() override {
        // The flag changes before Account, so the size reported from then on is 0; Recreate keeps
        // the same order for the way back.
        loaded_ = false;
        Account();
    }
    bool Recreate() override {
        recreated.push_back(name_);
        loaded_ = true;
        Account();
        return true;
    }
    int GetDeviceSize() const override { return loaded_ ? device_ : 0; }
    bool IsLoaded() const { return loaded_; }

private:
    const char* name_;
    int device_;
    bool loaded_ = true;
};

// A source ordered by its rank.
class RANKED : public RENDER::BACKLOG {
public:
    explicit RANKED(int rank) : rank_(rank) {}
    bool Precedes(const BACKLOG& other, int) const override {
        // The cast is unchecked: each source compared with a RANKED must be a RANKED too. Probes
        // without a source never stand on either side.
        return rank_ < static_cast<const RANKED&>(other).rank_;
    }

private:
    int rank_;
};

constexpr int kMB = 0x100000;

class BacklogTest : public RenderTest {
protected:
    BacklogTest() {
        recreated.clear();
        RegisterRenderVariables();
    }
    // The manager and the render variables outlive a test, so a small heap or a changed frame
    // limit left here would alter the trimming and recreation in the next one.
    ~BacklogTest() override {
        UnregisterRenderVariables();
        RENDER::GetRenderVariables().backlogRecreateFrames = 5;
        RENDER::GetBacklogManager().SetHeapSize(RENDER::BACKLOG_RM::kInitialHeapSize);
    }
    // Moves the engine clock on by 0.02. Tests call it to make earlier uses count as belonging to
    // a past frame; without it nothing just created could be trimmed.
    static void NextFrame() { g_EngineClock.SetTime(g_EngineClock.time + 0.02); }
    static void Console(const char* name, const char* text) { CONSOLE::FindVariable(name)->Invoke(text); }
    static RENDER::BACKLOG_RM& Manager() { return RENDER::GetBacklogManager(); }
};

TEST_F(BacklogTest, TheHeapSizeSetterIgnoresSmallValuesAndTrimsAtOnce) {
    NextFrame();
    PROBE a("a", kMB), b("b", kMB), c("c", kMB);
    EXPECT_EQ(CONSOLE::FindVariable("r_backlog_allocated")->GetValue(), "3145728");
    NextFrame();

    // One byte under 1 MB is ignored and the old size stays. Exactly 1 MB is taken, and the 3 MB
    // total is cut at once by unloading a and b, leaving 1 MB.
    Console("r_backlog_heapsize", "1048575");
    EXPECT_EQ(Manager().GetHeapSize(), RENDER::BACKLOG_RM::kInitialHeapSize);
    EXPECT_TRUE(a.IsLoaded());

    Console("r_backlog_heapsize", "1048576");
    EXPECT_EQ(CONSOLE::FindVariable("r_backlog_heapsize")->GetValue(), "1048576");
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_TRUE(c.IsLoaded());  // the most recent one is spared
    EXPECT_EQ(Manager().GetAllocated(), kMB);
}

TEST_F(BacklogTest, TrimSparesWhatThisFrameUsedAndALoneResource) {
    NextFrame();
    {
        PROBE a("a", kMB), b("b", kMB);
        // The budget of 1.5 MB is under the 2 MB in use, yet both probes stay, since a resource
        // used in the current frame is not trimmed.
        Manager().SetHeapSize(kMB + kMB / 2);  // just below the total, both used this frame
        EXPECT_TRUE(a.IsLoaded());
        EXPECT_TRUE(b.IsLoaded());

        NextFrame();
        b.Touch();  // b is used in the new frame, a is not
        // Unloading a alone brings 2 MB down to 1 MB, under the 1.25 MB budget.
        Manager().SetHeapSize(kMB + kMB / 4);
        EXPECT_FALSE(a.IsLoaded());
        EXPECT_TRUE(b.IsLoaded());
    }
    // The braces above have destroyed a and b, so the 4 MB probe is the only one left. It stays
    // loaded in a later frame although it is four times the budget.
    NextFrame();
    PROBE alone("alone", 4 * kMB);
    NextFrame();
    Manager().SetHeapSize(kMB);
    EXPECT_TRUE(alone.IsLoaded());
}

TEST_F(BacklogTest, TrimRunsAtMostOnceAFrame) {
    Manager().SetHeapSize(2 * kMB);
    NextFrame();
    // Together these fill the 2 MB budget exactly, which does not yet count as over it.
    PROBE a("a", kMB), b("b", kMB);
    NextFrame();
    // Trimming unloads a alone: 2.5 MB less 1 MB is 1.5 MB, which fits. Adding d then brings the
    // total back to 2.5 MB, and b stays although it was not used in this frame.
    PROBE c("c", kMB / 2);  // 2.5 MB: trimmed at c's account
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(Manager().GetAllocated(), kMB + kMB / 2);
    PROBE d("d", kMB);  // over again, but this frame was trimmed already
    EXPECT_EQ(Manager().GetAllocated(), 2 * kMB + kMB / 2);
    EXPECT_TRUE(b.IsLoaded());
}

TEST_F(BacklogTest, RecreationTakesOnlyRecentResourcesSourcelessFirstThenInSourceOrder) {
    GCPTR<RANKED> first = new RANKED(1);
    GCPTR<RANKED> second = new RANKED(2);
    NextFrame();
    PROBE old("old", kMB, first);
    NextFrame();
    // Created in another order than the expected one, so the result must come from the ranks:
    // plain has no source, early has rank 1 and late rank 2. The probe old is one frame older than
    // these and falls outside the limit of 1 set below.
    PROBE late("late", kMB, second), early("early", kMB, first), plain("plain", kMB);

    RENDER::UnloadBackloggedResources();
    EXPECT_EQ(Manager().GetAllocated(), 0);
    Console("r_backlog_recreate_frames", "1");
    RENDER::RecreateRecentResources();
    EXPECT_EQ(recreated, (std::vector<std::string>{"plain", "early", "late"}));
    EXPECT_FALSE(old.IsLoaded());
}

TEST_F(BacklogTest, RecreationStopsShortOfTheBudget) {
    NextFrame();
    PROBE a("a", kMB / 2), b("b", kMB / 2), c("c", kMB / 2);
    // With two probes back, 1 MB is in use and the room left is one byte less than
    // kRecreateReserve, so the third is not recreated.
    Manager().SetHeapSize(kMB + RENDER::BACKLOG_RM::kRecreateReserve - 1);
    RENDER::UnloadBackloggedResources();
    RENDER::RecreateRecentResources();
    EXPECT_EQ(recreated.size(), 2u);
    EXPECT_EQ(Manager().GetAllocated(), kMB);
}

TEST_F(BacklogTest, FreeBackloggedMemorySparesOnlyTheMostRecent) {
    NextFrame();
    PROBE a("a", kMB), b("b", kMB), c("c", kMB);
    // Freeing 2 MB takes both a and b. The second request fails because c, the most recent, is all
    // that is left.
    EXPECT_TRUE(RENDER::FreeBackloggedMemory(2 * kMB));
    EXPECT_TRUE(c.IsLoaded());
    EXPECT_FALSE(RENDER::FreeBackloggedMemory(kMB));
}

TEST_F(BacklogTest, DestroyingAResourceTakesItsSizeOffTheTotal) {
    // The total is shared by the process, so the test compares with its starting value and not
    // with 0.
    const int before = Manager().GetAllocated();
    {
        PROBE a("a", 3 * kMB);
        EXPECT_EQ(Manager().GetAllocated(), before + 3 * kMB);
    }
    EXPECT_EQ(Manager().GetAllocated(), before);
}

// A source that fills a device geometric with one vertex buffer of 100
// 24-byte vertices.
class FILLING_SOURCE : public RENDER::GEOMETRIC_BACKLOG {
public:
    void Fill(RENDER::BGEOMETRIC* geometric) override {
        ++fills;
        geometric->CreateVertexBuffer(1, RENDER::MakeVertex2DFormat(), 100, 1, 1);
    }
    int fills = 0;
};

TEST_F(BacklogTest, ASourcelessGeometricWhoseDeviceDataWereDroppedRendersNothing) {
    SetUpRenderer();
    GCPTR<RENDER::SHADER> shader = RENDER::GetInterface()->CreateShader("UNIVERSAL", nullptr);
    GCPTR<RENDER::GEOMETRIC> geometric = new RENDER::GEOMETRIC(nullptr, 0);
    ASSERT_NE(geometric->GetDeviceGeometric(), nullptr);
    // A static buffer: a dynamic one makes the device keep its geometric.
    geometric->CreateVertexBuffer(1, RENDER::MakeVertex2DFormat(), 3072, 1, 1);
    EXPECT_EQ(geometric->GetSize(), 3072 * 24);
    EXPECT_EQ(geometric->Render(shader), 1);

    geometric->Unload();
    EXPECT_EQ(geometric->GetSize(), 0);
    // With no source to fill it again, the geometric has no device object to hand out after the
    // unload, and Render reports 0 instead of drawing.
    EXPECT_EQ(geometric->GetDeviceGeometric(), nullptr);
    EXPECT_EQ(geometric->Render(shader), 0);

    // The 2D drawing's dynamic buffer has nothing to reload it: it is kept.
    GCPTR<RENDER::GEOMETRIC> dynamic = new RENDER::GEOMETRIC(nullptr, 0);
    dynamic->CreateVertexBuffer(1, RENDER::MakeVertex2DFormat(), 3072, 1, 0);
    dynamic->Unload();
    EXPECT_NE(dynamic->GetDeviceGeometric(), nullptr);
    EXPECT_EQ(dynamic->Render(shader), 1);
}

TEST_F(BacklogTest, ASourcedGeometricIsFilledOnFirstUseAndAgainAfterAnUnload) {
    SetUpRenderer();
    GCPTR<FILLING_SOURCE> source = new FILLING_SOURCE();
    GCPTR<RENDER::GEOMETRIC> geometric = new RENDER::GEOMETRIC(source, 0);
    EXPECT_EQ(source->fills, 0);
    // Creating the geometric did not call Fill; the first Render does, even with a null shader.
    // The size is then 100 vertices of 24 bytes, 2400.
    EXPECT_EQ(geometric->Render(nullptr), 1);
    EXPECT_EQ(source->fills, 1);
    EXPECT_EQ(geometric->GetSize(), 2400);

    RENDER::UnloadBackloggedResources();
    EXPECT_EQ(geometric->GetSize(), 0);
    // Recreation calls Fill by itself, without waiting for another Render.
    RENDER::RecreateRecentResources();
    EXPECT_EQ(source->fills, 2);
    EXPECT_EQ(geometric->GetSize(), 2400);
}

TEST_F(BacklogTest, AGeometricKeepsWhatCannotBeReloadedAndReleasesSharedStorage) {
    SetUpRenderer();
    GCPTR<RENDER::GEOMETRIC> kept = new RENDER::GEOMETRIC(nullptr, 0);
    // The cast relies on SetUpRenderer having installed the fake renderer, whose geometrics have
    // the mustKeep and description fields set below.
    auto* device = static_cast<RENDER_TESTING::FAKE_GEOMETRIC*>(kept->GetDeviceGeometric());
    device->mustKeep = true;
    kept->Unload();
    EXPECT_EQ(kept->GetDeviceGeometric(), device);

    device->mustKeep = false;
    // With a storage name, Unload keeps the device object but its size drops to 0. Recreate then
    // succeeds without a source and brings back 10 vertices of 24 bytes, 240.
    device->description.storageName = "shared.vb";
    kept->CreateVertexBuffer(1, RENDER::MakeVertex2DFormat(), 10, 1, 1);
    kept->Unload();
    EXPECT_EQ(kept->GetDeviceGeometric(), device);
    EXPECT_EQ(kept->GetSize(), 0);
    EXPECT_TRUE(kept->Recreate());
    EXPECT_EQ(kept->GetDeviceSize(), 240);
}

}  // namespace
