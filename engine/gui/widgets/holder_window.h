#pragma once

// The container window: a screen or panel drawn with one bitmap look (keys
// with the suffix "0") that hands the mouse to its children by the colour of
// a mask picture ("MaskBitmap") under the point. Each "Child" entry
// "(r,g,b)" binds a colour to the child of the same position; the later of
// two bindings of one colour is asked first. The holder itself never takes
// the mouse or the keyboard and does not draw its children.

#include <cstdint>

#include "bitmaps/bitmap.h"
#include "gui/widgets/bitmap_look.h"
#include "gui/windows/ui_window.h"

namespace GUI {

class UIHolder : public UIWND {
public:
    struct MASK_CHILD {
        GCPTR<UIWND> child;
        std::uint32_t color;  // 0x00RRGGBB
    };

    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_HOLDER8"; }
    UIWND* Clone() const override { return new UIHolder(*this); }
    // The child bound to the mask colour under the point, or empty.
    GCPTR<UIWND> HitTest(const VECTOR3& point) override;
    // Drops the child's binding too.
    void RemoveChild(int index) override;
    // Any change re-reads the look, the mask and the bindings.
    void SetTextParameter(const CORE::STRING&, const CORE::STRING&) override { LoadProperties(); }
    void LoadProperties() override;
    // The look, only when it has a texture.
    void Draw(const MATRIX4& m, float opacity) override;
    CORE::STRING GetButtonName() const override { return "mouse1"; }

    GCPTR<BITMAPIO::ONE_FRAME> mask;
    CORE::ARRAY<MASK_CHILD> maskChildren;
    UIBitmapHolder look;

private:
    void LoadMask();
    void BindChildren();
};

}  // namespace GUI
