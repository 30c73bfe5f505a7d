/*
 * Stands in for a real font so that layout can be checked with simple arithmetic. Measuring counts
 * characters and multiplies by the size, while drawing appends the text, rectangle and style to a
 * vector supplied by the caller. Clones append to that same vector, so runs from all of them
 * appear in drawing order.
 */
#pragma once

// A font for layout tests: every character is 0.1 wide and lines are 0.1
// high (times the size) on a screen whose pixel scale is 1; drawn runs are
// recorded.

#include <string>
#include <vector>

#include "gui/fonts/font2.h"

namespace GUI_TEST {

struct DRAWN_RUN {
    std::string text;
    RENDER_TEXT::TEXT_RECT rect;
    RENDER_TEXT::TEXT_STYLE style;
};

class FAKE_FONT : public RENDER_TEXT::FONT2 {
public:
    explicit FAKE_FONT(std::vector<DRAWN_RUN>* drawn) : drawn_(drawn) {}

    float GetRawHeight(float size, std::int32_t) override { return 0.1f * size; }
    float GetRawWidthW(float size, const char16_t* text, int length, float, std::int32_t) override {
        return Count(text, length) * 0.1f * size;
    }
    float GetRawWidth(float size, const char* text, int length, float, std::int32_t) override {
        return Count(text, length) * 0.1f * size;
    }
    void DrawTextW(const char16_t* text, int length, const RENDER_TEXT::TEXT_RECT& rect,
                   const RENDER_TEXT::TEXT_STYLE& style, const RENDER_TEXT::TEXT_RECT&) override {
        std::string narrow;
        for (int i = 0; i < length && text[i]; ++i) narrow += static_cast<char>(text[i]);
        drawn_->push_back({narrow, rect, style});
    }
    // Copies exactly length characters without stopping at a zero, unlike the wide version, so
    // length must not exceed the buffer.
    void DrawText(const char* text, int length, const RENDER_TEXT::TEXT_RECT& rect,
                  const RENDER_TEXT::TEXT_STYLE& style, const RENDER_TEXT::TEXT_RECT&) override {
        drawn_->push_back({std::string(text, static_cast<size_t>(length)), rect, style});
    }
    GCPTR<RENDER_TEXT::FONT2> Clone() override { return GCPTR<RENDER_TEXT::FONT2>(new FAKE_FONT(drawn_)); }
    CORE::STRING GetTypeName() const override { return "FAKE"; }

private:
    template <class CH>
    static int Count(const CH* text, int length) {
        // Character 127 takes no width: "ab", 127, "c" counts 3, which at size 2 measures 0.6.
        int n = 0;
        for (int i = 0; i < length && text[i]; ++i) n += text[i] != 127;
        return n;
    }
    // Not owned; it must outlive the font and its clones.
    std::vector<DRAWN_RUN>* drawn_;
};

}  // namespace GUI_TEST
