#pragma once

// Pixels held in memory, rows top row first: the surfaces and texture levels
// of the recording device, and the lock copies of the OpenGL back-end.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/d8/d8_device.h"

namespace D8 {

class MEMORY_SURFACE : public SURFACE {
public:
    MEMORY_SURFACE(FORMAT format, std::uint32_t width, std::uint32_t height);

    SURFACE_DESC GetDesc() const override { return desc_; }
    RESULT LockRect(LOCKED_RECT& locked, const RECT* rect, std::uint32_t flags) override;
    RESULT UnlockRect() override;

    int GetPitch() const { return pitch_; }
    std::uint8_t* Row(std::uint32_t y) { return bytes_.data() + static_cast<size_t>(y) * pitch_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    bool IsLocked() const { return locked_; }
    // The rectangle of the last lock (the whole surface for a null one).
    const RECT& GetLockedRect() const { return lockedRect_; }
    // Fills a rectangle (clipped to the surface) with a colour word.
    void Fill(const RECT& rect, std::uint32_t color);

    // Told before a lock hands out the pixels (to fetch them) and after an
    // unlock of a writable lock (to send them back); unset: nothing.
    std::function<void()> onLock;
    std::function<void()> onWritten;

private:
    SURFACE_DESC desc_;
    int pitch_ = 0;
    std::vector<std::uint8_t> bytes_;
    RECT lockedRect_;
    bool locked_ = false;
    bool writable_ = false;
};

// A texture of memory levels, each half the size of the one before.
class MEMORY_TEXTURE : public TEXTURE {
public:
    MEMORY_TEXTURE(FORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t levels);

    std::uint32_t GetLevelCount() const override { return static_cast<std::uint32_t>(levels_.size()); }
    RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const override;
    RESULT LockRect(std::uint32_t level, LOCKED_RECT& locked, const RECT* rect, std::uint32_t flags) override;
    RESULT UnlockRect(std::uint32_t level) override;

    MEMORY_SURFACE* Level(std::uint32_t level) {
        return level < levels_.size() ? levels_[level].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<MEMORY_SURFACE>> levels_;
};

// Six memory textures, one per face.
class MEMORY_CUBE_TEXTURE : public CUBE_TEXTURE {
public:
    MEMORY_CUBE_TEXTURE(FORMAT format, std::uint32_t edge, std::uint32_t levels);

    std::uint32_t GetLevelCount() const override { return faces_[0]->GetLevelCount(); }
    RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const override {
        return faces_[0]->GetLevelDesc(level, desc);
    }
    RESULT LockRect(CUBEMAP_FACE face, std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                    std::uint32_t flags) override;
    RESULT UnlockRect(CUBEMAP_FACE face, std::uint32_t level) override;

    // Null for a face number above 5.
    MEMORY_TEXTURE* Face(std::uint32_t face) { return face < 6 ? faces_[face].get() : nullptr; }

private:
    std::unique_ptr<MEMORY_TEXTURE> faces_[6];
};

// Level count of a full chain down to 1 x 1 (levels 0 asks for it).
std::uint32_t FullLevelCount(std::uint32_t width, std::uint32_t height);

}  // namespace D8
