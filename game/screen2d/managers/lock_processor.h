#pragma once

// The screen processor of the locking screen manager: paints the on-screen
// window into a bitmap section of the frame buffer's pixel layout and copies
// the part that overlaps the frame into the locked frame-buffer memory.

#include <map>
#include <memory>

#include "screen2d/managers/screen_controller.h"

// One bitmap section per frame-buffer layout (X8R8G8B8, R5G6B5, X1R5G5B5),
// each only ever growing.
class BMP_SECTION_POOL {
public:
    static constexpr ITF kX8R8G8B8 = 0x08283848u;
    static constexpr ITF kR5G6B5 = 0x00253645u;
    static constexpr ITF kX1R5G5B5 = 0x01253545u;

    BMP_SECTION_POOL();
    // The section of that layout grown to at least the size; null for a
    // layout the pool does not hold.
    BITMAP_SECTION* Get(ITF format, BITMAP_SECTION::SIZE size);

private:
    std::map<ITF, std::unique_ptr<BITMAP_SECTION>> sections_;
};

namespace SCREEN_CONTROLLER {

class LOCK_PROCESSOR : public SCREEN_PROCESSOR {
public:
    const char* GetName() const override { return "LOCK_PROCESSOR"; }
    // Needs a LOCK_SCREEN_PROCESSOR_CONTEXT; any other does nothing.
    void Process(const SCREEN_PROCESSOR_CONTEXT& context) override;
    // The part of the window copied last (client pixels).
    const ON_SCREEN_RECT& LastCopied() const { return lastCopied_; }
    BMP_SECTION_POOL& Pool() { return pool_; }

private:
    BMP_SECTION_POOL pool_;
    ON_SCREEN_RECT lastCopied_;
};

}  // namespace SCREEN_CONTROLLER
