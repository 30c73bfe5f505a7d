/*
 * Copies the on-screen window into locked frame-buffer memory. Process borrows a section from the
 * pool in the frame's own pixel layout, has the window painted into it and copies the overlapping
 * rows, so the copy itself needs no pixel conversion.
 */
#include "screen2d/managers/lock_processor.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/wakeup.h"

BMP_SECTION_POOL::BMP_SECTION_POOL() {
    for (ITF format : {kX8R8G8B8, kR5G6B5, kX1R5G5B5})
        sections_[format] = std::make_unique<BITMAP_SECTION>(format, BITMAP_SECTION::SIZE{16, 16});
}

BITMAP_SECTION* BMP_SECTION_POOL::Get(ITF format, BITMAP_SECTION::SIZE size) {
    const auto found = sections_.find(format);
    if (found == sections_.end())
        return nullptr;
    // The section stays owned by the pool; a failed Grow also gives null, which makes Process skip
    // the frame.
    if (!found->second->Grow(size))
        return nullptr;
    return found->second.get();
}

namespace SCREEN_CONTROLLER {

namespace {

class LOCK_PROCESSOR_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    LOCK_PROCESSOR_FACTORY() : FACTORY_BASE(SCREEN_PROCESSOR::kFamily, "LOCK_PROCESSOR") {}
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS*) override { return new LOCK_PROCESSOR; }
};

WAKEUP<LOCK_PROCESSOR_FACTORY, 0> lockProcessorFactory;

int BytesPerPixel(ITF format) {
    if (format == BMP_SECTION_POOL::kX8R8G8B8)
        return 4;
    if (format == BMP_SECTION_POOL::kR5G6B5 || format == BMP_SECTION_POOL::kX1R5G5B5)
        return 2;
    return 0;
}

}  // namespace

void LOCK_PROCESSOR::Process(const SCREEN_PROCESSOR_CONTEXT& context) {
    const auto* frame = dynamic_cast<const LOCK_SCREEN_PROCESSOR_CONTEXT*>(&context);
    if (frame == nullptr || !IsScreenWindowShown())
        return;
    const int bytes = BytesPerPixel(frame->format);
    const ON_SCREEN_RECT window = GetScreenWindowRect();
    if (bytes == 0 || frame->first == nullptr || window.Width() <= 0 || window.Height() <= 0)
        return;
    BITMAP_SECTION* section = pool_.Get(frame->format, {window.Width(), window.Height()});
    if (section == nullptr)
        return;
    ON_SCREEN_RECT r;
    r.left = std::max(window.left, 0);
    r.top = std::max(window.top, 0);
    r.right = std::min(window.right, frame->width);
    r.bottom = std::min(window.bottom, frame->height);
    // A window wholly off the frame is collapsed to zero width: columns 700 to 900 on a 640 wide
    // frame give left 700 and right 640, and right becomes 700. A negative width would turn into a
    // huge rowBytes.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    lastCopied_ = r;
    if (!PaintScreenWindow(*section, true))
        return;
    const int pitch = section->GetPitch();
    const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(bytes);
    for (int i = 0; i < r.Height(); ++i) {
        // The section's first pixel is the window's top left corner, so a window starting at
        // column -10 is read from section column 10 and written to frame column 0.
        const std::uint8_t* from = section->GetPixels() +
                                   static_cast<std::ptrdiff_t>(r.top - window.top + i) * pitch +
                                   static_cast<std::ptrdiff_t>(r.left - window.left) * bytes;
        std::uint8_t* to = frame->first + static_cast<std::ptrdiff_t>(r.top + i) * frame->pitch +
                           static_cast<std::ptrdiff_t>(r.left) * bytes;
        std::memcpy(to, from, rowBytes);
    }
}

}  // namespace SCREEN_CONTROLLER
