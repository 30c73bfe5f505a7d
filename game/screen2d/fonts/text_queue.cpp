/*
 * Copies the drawable characters of a text into a reusable slot, counting them first so that a
 * text with none takes no slot.
 */
#include "screen2d/fonts/text_queue.h"

bool TEXT_QUEUE::Add(const BITMAP_FONT& font, const char* text, bool belowHalf, float x, float y, float z,
                     std::uint32_t color) {
    const auto kept = [&](unsigned char c) { return font.GlyphOf(c) >= 0 && (!belowHalf || c < 128); };
    int length = 0;
    for (const char* p = text; *p; ++p) length += kept(static_cast<unsigned char>(*p));
    if (length == 0)
        return false;
    // Slots below count_ are in use; a new one is made when no earlier one is free.
    if (count_ == items_.Count())
        items_.Add(std::make_unique<TEXT_QUEUE_ITEM>());
    TEXT_QUEUE_ITEM& item = *items_[count_++];
    // Buffers never shrink, and start at 16 characters or more.
    if (item.text.Count() < length + 1)
        item.text.Resize(std::max(16, length + 1));
    int at = 0;
    for (const char* p = text; *p; ++p)
        if (kept(static_cast<unsigned char>(*p)))
            item.text[at++] = *p;
    item.text[at] = 0;
    item.length = length;
    item.x = x, item.y = y, item.z = z;
    // Forces full opacity: 0x00112233 becomes 0xFF112233.
    item.color = color | 0xFF000000u;
    return true;
}
