/*
 * Drives FlushScreenDrawing with a recording manager and fake renderers, so the way a frame's 2D
 * queue ends can be read back from a list of names. The frame state decides between Flush and
 * Discard. A manager that needs the lock also gets the frame buffer described in its SCREEN_INFO
 * for the length of that call. After the manager has ended its queue, the text renderers' flush
 * event goes out, which the ordering test checks through one vector shared by the manager and two
 * subscribers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/events.h"
#include "render/frontend/render_frontend_events.h"
#include "render/testing/fake_renderer.h"
#include "screen2d/managers/screen_flush.h"
#include "screen2d/testing/recording_screen_manager.h"

namespace {

using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

// A text renderer's flush noted in a shared order with the manager's end.
struct TEXT_FLUSH_NOTE : subscriber2<RENDER_TEXT::FLUSH_BUFFERS> {
    TEXT_FLUSH_NOTE(std::vector<std::string>& order, std::string name)
        : order_(order), name_(std::move(name)) {}
    void OnEvent(RENDER_TEXT::FLUSH_BUFFERS*) override { order_.push_back(name_); }
    // Held by reference, so the vector must be declared before the notes and outlive them.
    std::vector<std::string>& order_;
    std::string name_;
};

struct ORDERED_SCREEN : RECORDING_SCREEN_MANAGER {
    explicit ORDERED_SCREEN(std::vector<std::string>& order) : order_(order) {}
    void Flush() override {
        // The base call keeps the normal recording going; the extra entry places this flush among
        // the text notes.
        RECORDING_SCREEN_MANAGER::Flush();
        order_.push_back("queue");
    }
    std::vector<std::string>& order_;
};

RENDER_TESTING::FAKE_RENDERER_CONFIG LockableBuffer(ITF format, int bytesPerPixel) {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.caps.lockableBackBuffer = 1;
    // The pitch has no padding: 320 pixels take 640 bytes at 2 bytes each and 1280 at 4.
    config.frameBuffer = RENDER::FRAMEBUFFER_INFO{320, 200, 320 * bytesPerPixel, format};
    return config;
}

TEST(ScreenFlush, NoLockInactiveAndPausedThrowTheQueueAway) {
    struct CASE {
        // With the last value 0 the queue is dropped whatever the first flag says. With the first
        // flag false and the last value 2, the second and third flags no longer matter, so {false,
        // false, true, 2} still flushes.
        SCREEN_FLUSH_STATE state;
        const char* end;
    } cases[] = {
        {{true, true, false, 2}, "Flush"},    {{true, true, false, 0}, "Discard"},
        {{false, true, false, 0}, "Discard"}, {{true, false, false, 2}, "Discard"},
        {{true, true, true, 2}, "Discard"},   {{false, false, true, 2}, "Flush"},
    };
    for (const CASE& c : cases) {
        // The buffer can be locked here, so a Discard comes from the state and not from a failed
        // access.
        for (bool lock : {false, true}) {
            RENDER_TESTING::FAKE_RENDERER renderer(LockableBuffer(ITF_X8R8G8B8, 4));
            RECORDING_SCREEN_MANAGER screen;
            screen.needsLock = lock;
            FlushScreenDrawing(screen, &renderer, c.state);
            EXPECT_EQ(screen.ends, std::vector<std::string>{c.end}) << c.end << " lock " << lock;
        }
    }
}

TEST(ScreenFlush, TheQueueIsDrawnBeforeTheTextRenderersFlushInListOrder) {
    std::vector<std::string> order;
    ORDERED_SCREEN screen(order);
    // The list holds its newest subscriber first.
    TEXT_FLUSH_NOTE older(order, "older"), newer(order, "newer");
    FlushScreenDrawing(screen, nullptr, SCREEN_FLUSH_STATE{});
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "newer", "older"}));
}

TEST(ScreenFlush, DirectAccessFillsTheRecordWithThePixelShiftAndMasks) {
    struct CASE {
        ITF format;
        int bytes, shift;
        std::uint32_t red, green, blue;
    } cases[] = {{ITF_R5G6B5, 2, 1, 0xF800, 0x7E0, 0x1F}, {ITF_X8R8G8B8, 4, 2, 0xFF0000, 0xFF00, 0xFF}};
    for (const CASE& c : cases) {
        RENDER_TESTING::FAKE_RENDERER renderer(LockableBuffer(c.format, c.bytes));
        RECORDING_SCREEN_MANAGER screen;
        screen.needsLock = true;
        // Emptied so that the unlock entry looked for below belongs to this flush.
        RENDER_TESTING::CallLog().Clear();
        FlushScreenDrawing(screen, &renderer, SCREEN_FLUSH_STATE{});
        ASSERT_EQ(screen.ends, std::vector<std::string>{"Flush"});
        // This copy shows what the manager saw while ending; screen.info shows what is left
        // afterwards.
        const SCREEN_INFO& info = screen.infoAtEnd;
        EXPECT_NE(info.address, nullptr);
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 200);
        EXPECT_EQ(info.pitch, 320 * c.bytes);
        EXPECT_EQ(info.pixelShift, c.shift);
        EXPECT_EQ(info.redMask, c.red);
        EXPECT_EQ(info.greenMask, c.green);
        EXPECT_EQ(info.blueMask, c.blue);
        EXPECT_EQ(screen.info.address, nullptr) << "no address is kept past the access";
        EXPECT_FALSE(RENDER_TESTING::CallLog().StartingWith("UnlockFrameBuffer").empty());
    }
}

TEST(ScreenFlush, AFailedDirectAccessDiscardsThatFrameOnly) {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config = LockableBuffer(ITF_X8R8G8B8, 4);
    config.caps.lockableBackBuffer = 0;
    RENDER_TESTING::FAKE_RENDERER unlockable(config);
    RECORDING_SCREEN_MANAGER screen;
    screen.needsLock = true;
    // One manager goes through all three calls: a buffer that refuses the lock, no renderer at
    // all, then a lockable one. The last Flush proves that a failure leaves nothing behind.
    FlushScreenDrawing(screen, &unlockable, SCREEN_FLUSH_STATE{});
    FlushScreenDrawing(screen, nullptr, SCREEN_FLUSH_STATE{});
    RENDER_TESTING::FAKE_RENDERER lockable(LockableBuffer(ITF_X8R8G8B8, 4));
    FlushScreenDrawing(screen, &lockable, SCREEN_FLUSH_STATE{});
    EXPECT_EQ(screen.ends, (std::vector<std::string>{"Discard", "Discard", "Flush"}));
}

}  // namespace
