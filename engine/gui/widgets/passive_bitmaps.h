#pragma once

// Passive bitmap windows that take neither mouse nor keyboard: the static
// bitmap (one look, keys with the suffix "0"), the frame (a border of
// "FrameThickness" drawn as four strips of the "Frame" look) and the progress
// bar (the "Frame" look over the whole square and the "Bar" look over the
// left "Progress" percent, its texture cut and its colour blended between
// "Progress0Color" and "Progress100Color" by the same fraction).

#include "gui/widgets/bitmap_look.h"
#include "gui/windows/ui_window.h"

namespace GUI {

class UIStaticBitmap : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_STATICBITMAP8"; }
    UIWND* Clone() const override { return new UIStaticBitmap(*this); }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override {
        OfferToLooks({{&look, "", "0"}}, key, value);
    }
    void ResetParameters() override { look.Reset(); }
    void Draw(const MATRIX4& m, float opacity) override { look.Draw(m, opacity); }
    CORE::STRING GetButtonName() const override { return "mouse1"; }

    UIBitmapHolder look;
};

class UIFrame : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_FRAME8"; }
    UIWND* Clone() const override { return new UIFrame(*this); }
    // A "FrameThickness" text that is not "(%f,%f,%f)" keeps the thickness.
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    // The thickness stays.
    void ResetParameters() override { frameLook.Reset(); }
    // Left, right, top and bottom strips; the thickness is taken into the
    // square's units through the inverse of m (without its translation).
    void Draw(const MATRIX4& m, float opacity) override;
    CORE::STRING GetButtonName() const override { return "mouse1"; }

    UIBitmapHolder frameLook;
    VECTOR3 thickness{0.03f, 0.03f, 0};
};

class UIProgressBar : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_PROGRESSBAR8"; }
    UIWND* Clone() const override { return new UIProgressBar(*this); }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    // Progress and colours stay.
    void ResetParameters() override {
        frameLook.Reset();
        barLook.Reset();
    }
    void Draw(const MATRIX4& m, float opacity) override;
    CORE::STRING GetButtonName() const override { return "mouse1"; }

    float progress = 1.0f;
    VECTOR3 color0{1, 1, 1};
    VECTOR3 color100{1, 1, 1};
    UIBitmapHolder frameLook;
    UIBitmapHolder barLook;

private:
    void UpdateBarColor();
};

}  // namespace GUI
