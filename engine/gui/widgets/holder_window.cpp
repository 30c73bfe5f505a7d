/*
 * Sends a mouse point to a child by reading the mask pixel under it and looking that colour up
 * among the bindings. LoadProperties rebuilds look, mask and bindings from the parameters;
 * bindings pair with children by position, so the children must already be there when it runs.
 */
#include "gui/widgets/holder_window.h"

#include <cstdio>

#include "bitmaps/codec_registry.h"
#include "console/output/console_output.h"
#include "render/textures/texture_animation.h"
#include "vfs/search_folders.h"

namespace GUI {

GCPTR<UIWND> UIHolder::HitTest(const VECTOR3& point) {
    if (!visible || !mask)
        return {};
    const VECTOR3 p = InverseTransformPoint(point, *this);
    if (p.x < -1 || p.y < -1 || p.x > 1 || p.y > 1)
        return {};
    // Maps -1..1 onto pixel indices, with y flipped so that y = 1 is row 0: a mask 5 wide turns x
    // = 0 into column 2. The small addend keeps a product just under a whole number from being cut
    // to the pixel before.
    const int column = static_cast<int>(static_cast<float>(mask->width - 1) * (p.x + 1) * 0.5f + 0.00001f);
    const int row = static_cast<int>(static_cast<float>(mask->height - 1) * (1 - p.y) * 0.5f + 0.00001f);
    if (column < 0 || row < 0 || column >= mask->width || row >= mask->height ||
        row * mask->width + column >= mask->pixels.Count())
        return {};
    const std::uint32_t color = mask->pixels[row * mask->width + column] & 0xFFFFFF;
    for (int i = maskChildren.Count() - 1; i >= 0; --i) {
        if (maskChildren[i].color != color)
            continue;
        // The child gets the point in the holder's units. When it answers empty, an earlier
        // binding of the same colour is tried.
        if (GCPTR<UIWND> hit = maskChildren[i].child->HitTest(p))
            return hit;
    }
    return {};
}

void UIHolder::RemoveChild(int index) {
    if (index < 0 || index >= children.Count())
        return;
    GCPTR<UIWND> child = children[index];
    // Bindings hold the window itself and not its index, so the others stay right when the
    // children move up.
    for (int i = 0; i < maskChildren.Count(); ++i) {
        if (maskChildren[i].child.Get() == child.Get()) {
            maskChildren.Erase(i);
            break;
        }
    }
    UIWND::RemoveChild(index);
}

void UIHolder::LoadProperties() {
    look.Reset();
    for (int i = 0; i < params.Count(); ++i) {
        const WNDPARAM parameter = params[i];
        look.SetParameter(parameter.name, parameter.value, "", "0");
    }
    LoadMask();
    BindChildren();
}

void UIHolder::LoadMask() {
    const CORE::STRING file = GetParamDefault(params, "MaskBitmap", "");
    if (file.IsEmpty()) {
        mask = GCPTR<BITMAPIO::ONE_FRAME>();
        return;
    }
    CORE::ARRAY<CORE::STRING> folders;
    folders.Add(folder);
    for (const CORE::STRING& maps : VFS::GetMapsSearchPaths()) folders.Add(maps);
    mask = BITMAPIO::OpenBitmap(file, folders)->GetFrame(0);
}

void UIHolder::BindChildren() {
    maskChildren.Resize(0);
    // k counts only "Child" texts, so other parameters between them do not shift the pairing.
    int k = 0;
    for (int i = 0; i < params.Count(); ++i) {
        if (params[i].name.CompareNoCase("Child") != 0 || params[i].value.type() != typeid(CORE::STRING))
            continue;
        int r = 0, g = 0, b = 0;
        std::sscanf(any2_cast<CORE::STRING>(params[i].value).c_str(), "(%d,%d,%d)", &r, &g, &b);
        if (k >= children.Count()) {
            // More bindings than children: the entry binds nothing.
            CONSOLE::Printf("%s: Child %d has no window", name.c_str(), k);
        } else {
            // "(255,128,0)" becomes 0xFF8000, the layout of the pixel once HitTest has cut its top
            // byte.
            const std::uint32_t color = (r & 255u) << 16 | (g & 255u) << 8 | (b & 255u);
            maskChildren.Add(MASK_CHILD{children[k], color});
        }
        ++k;
    }
}

void UIHolder::Draw(const MATRIX4& m, float opacity) {
    if (look.texture)
        look.Draw(m, opacity);
}

}  // namespace GUI
