#include "gui/windows/ui_window.h"

#include "console/keys/gui_hooks.h"
#include "console/language/command_language.h"
#include "console/output/console_output.h"
#include "core/runtime/thunks.h"
#include "core/runtime/wakeup.h"
#include "gui/windows/dialog_stack.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"

namespace GUI {

namespace {

WAKEUP<GCPTR<UIWND>, 0> g_root;
WAKEUP<GCPTR<UIWND>, 0> g_buttonWindow;
WAKEUP<GCPTR<UIWND>, 0> g_focus;
WAKEUP<GCPTR<UIWND>, 0> g_capture;
int g_inputActive = 0;

GCPTR<UIWND> Read(const WAKEUP<GCPTR<UIWND>, 0>& slot) {
    return slot.Get() ? *slot.Get() : GCPTR<UIWND>();
}

void Write(WAKEUP<GCPTR<UIWND>, 0>& slot, const GCPTR<UIWND>& window) {
    if (slot.Get())
        *slot.Get() = window;
}

// The counter behind every window's unique number, one for the whole program:
// the shared cell holds the last number given.
int NextUniqueId() {
    void** cell = CORE::CreatePointerThunk("GUI::UIWND::uniqueId", nullptr);
    const std::uintptr_t next = reinterpret_cast<std::uintptr_t>(*cell) + 1;
    *cell = reinterpret_cast<void*>(next);
    return static_cast<int>(next);
}

// The focus and the capture change the same way.
struct SLOT_CHANGE {
    WAKEUP<GCPTR<UIWND>, 0>& slot;
    int UIWND::*flag;
    void (UIWND::*lose)();
    void (UIWND::*gain)();
    const char* event;
};

void ChangeSlot(const SLOT_CHANGE& change, const GCPTR<UIWND>& window) {
    GCPTR<UIWND> old = Read(change.slot);
    if (old.Get() == window.Get())
        return;
    if (old) {
        (*old).*change.flag = 0;
        ((*old).*change.lose)();
        old->FireEvent(change.event, 0);
    }
    Write(change.slot, window);
    if (window) {
        (*window).*change.flag = 1;
        ((*window).*change.gain)();
        window->FireEvent(change.event, 1);
    }
}

// Pushes a window's folder as the search folder for one call.
template <class F>
void InFolder(const CORE::STRING& folder, F&& call) {
    VFS::PushSearchPath(folder);
    try {
        call();
    } catch (...) {
        VFS::PopSearchPath();
        throw;
    }
    VFS::PopSearchPath();
}

}  // namespace

UIWND::UIWND(const MATRIX4& matrix, const CORE::STRING& name_, const WNDPARAMS& params_)
    : MATRIX4(matrix), params(params_), name(name_), uniqueId(NextUniqueId()) {}

UIWND::~UIWND() = default;

GCPTR<UIWND> UIWND::HitTest(const VECTOR3& point) {
    if (!visible)
        return {};
    MATRIX4 inverse;
    MatrixInverse(inverse, *this);
    const VECTOR3 local = TransformPoint(point, inverse);
    for (const GCPTR<UIWND>& child : children) {
        if (GCPTR<UIWND> hit = child->HitTest(local))
            return hit;
    }
    if (IsMouseControl() && local.x >= -1 && local.x <= 1 && local.y >= -1 && local.y <= 1)
        return GCPTR<UIWND>(this);
    return {};
}

void UIWND::SetParameter(const CORE::STRING& parameterName, const any2& value) {
    if (value.type() == typeid(CORE::STRING))
        SetTextParameter(parameterName, any2_cast<CORE::STRING>(value));
}

void UIWND::LoadProperties() {
    ResetParameters();
    for (int i = 0; i < params.Count(); ++i) {
        const WNDPARAM parameter = params[i];
        SetParameter(parameter.name, parameter.value);
    }
}

void UIWND::FireEvent(const CORE::STRING& eventName, int state) {
    CORE::STRING line;
    if (!GetParam(params, eventName, line, 0))
        return;
    try {
        CONSOLE::Execute(line, state);
    } catch (const CORE::Exception& error) {
        CONSOLE::Printf("%s", error.Message().c_str());
    }
}

void UIWND::TakeFocus() {
    SetKeyboardFocus(IsKeyboardControl() ? GCPTR<UIWND>(this) : GCPTR<UIWND>());
}

void UIWND::SetParameterInFolder(const CORE::STRING& parameterName, const any2& value) {
    InFolder(folder, [&] { SetParameter(parameterName, value); });
}

void UIWND::ApplyParametersInFolder() {
    InFolder(folder, [&] { LoadProperties(); });
}

GCPTR<UIWND> UIWND::Find(const CORE::STRING& path) {
    if (path.IsEmpty())
        return GCPTR<UIWND>(this);
    const int slash = path.Find('/');
    const CORE::STRING head = slash < 0 ? path : path.Left(slash);
    const CORE::STRING tail = slash < 0 ? CORE::STRING() : path.MidToEnd(slash + 1);
    return FindStep(head, tail, path);
}

GCPTR<UIWND> UIWND::FindStep(const CORE::STRING& head, const CORE::STRING& tail, const CORE::STRING& path) {
    GCPTR<UIWND> root = GetRoot();
    if (head.IsEmpty() && root)
        return root->Find(tail);
    if (head == ".." && root) {
        CORE::STRING up = root->GetPathOf(this);
        const int last = up.ReverseFind('/');
        up = (last < 0 ? CORE::STRING() : up.Left(last)) + "/" + tail;
        return root->Find(up);
    }
    if (head == ".")
        return Find(tail);
    for (int i = children.Count() - 1; i >= 0; --i) {
        if (children[i]->name == head)
            return children[i]->Find(tail);
    }
    const CORE::STRING here = root ? root->GetPathOf(this) : CORE::STRING();
    VFS::RaiseAt<VFS::OpeningException>("EngineDLL\\GUI", 551,
                                        "!GUI" + here + "/" + path + ": cant open file");
}

CORE::STRING UIWND::GetPathOf(const UIWND* target) const {
    if (target == this)
        return name;
    for (int i = children.Count() - 1; i >= 0; --i) {
        CORE::STRING below = children[i]->GetPathOf(target);
        if (!below.IsEmpty())
            return name + "/" + below;
    }
    return {};
}

void UIWND::SetHighlight(int on) {
    if (on)
        OnMouseEnter();
    else
        OnMouseLeave();
    FireEvent("onMouseEnter", on);
}

GCPTR<UIWND> GetRoot() {
    return Read(g_root);
}
GCPTR<UIWND> GetButtonWindow() {
    return Read(g_buttonWindow);
}
GCPTR<UIWND> GetKeyboardFocus() {
    return Read(g_focus);
}
GCPTR<UIWND> GetMouseCapture() {
    return Read(g_capture);
}
void SetRoot(const GCPTR<UIWND>& window) {
    Write(g_root, window);
}
void SetButtonWindow(const GCPTR<UIWND>& window) {
    Write(g_buttonWindow, window);
}

void SetKeyboardFocus(const GCPTR<UIWND>& window) {
    ChangeSlot({g_focus, &UIWND::hasFocus, &UIWND::OnKillFocus, &UIWND::OnSetFocus, "onKeyboardFocus"},
               window);
}

void ClearKeyboardFocus() {
    SetKeyboardFocus({});
}

void SetMouseCapture(const GCPTR<UIWND>& window) {
    ChangeSlot(
        {g_capture, &UIWND::hasCapture, &UIWND::OnCaptureLost, &UIWND::OnCaptureGained, "onMouseCapture"},
        window);
}

int IsInputActive() {
    return g_inputActive;
}
void SetInputActive(int active) {
    g_inputActive = active;
}

void ClickSequence(UIWND& window) {
    GCPTR<UIWND> keep(&window);
    window.TakeFocus();
    SelectControl(keep);
    window.OnClick();
    window.FireEvent("onLButtonClick", 1);
}

int RouteKey(int key, int released, unsigned modifiers) {
    GCPTR<UIWND> button = GetButtonWindow();
    if (key == 224 && button) {
        if (released) {
            button->OnLButtonUp();
            button->FireEvent("onLButton", 0);
            if (button->pressed)
                ClickSequence(*button);
            button->pressed = 0;
        } else {
            button->OnLButtonDown();
            button->FireEvent("onLButton", 1);
            button->pressed = 1;
        }
        return 1;
    }
    if (GCPTR<UIWND> focus = GetKeyboardFocus())
        return focus->OnKey(key, modifiers, released);
    return 0;
}

int RouteChar(int character) {
    GCPTR<UIWND> focus = GetKeyboardFocus();
    if (!focus)
        return 0;
    focus->FireEvent(CORE::STRING().Format("onChar %d", character), 1);
    return focus->OnChar(character);
}

VECTOR3 TransformPoint(const VECTOR3& p, const MATRIX4& m) {
    return VECTOR3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                   p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                   p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

VECTOR3 InverseTransformPoint(const VECTOR3& p, const MATRIX4& m) {
    MATRIX4 inverse;
    MatrixInverse(inverse, m);
    return TransformPoint(p, inverse);
}

MATRIX4 RectToMatrix(const VECTOR3& topLeft, const VECTOR3& bottomRight) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = (bottomRight.x - topLeft.x) / 2;
    m.m[1][1] = (topLeft.y - bottomRight.y) / 2;
    m.m[3][0] = (topLeft.x + bottomRight.x) / 2;
    m.m[3][1] = (topLeft.y + bottomRight.y) / 2;
    m.m[3][2] = (topLeft.z + bottomRight.z) / 2;
    return m;
}

MATRIX4 RectSizeToMatrix(const VECTOR3& topLeft, const VECTOR3& size) {
    return RectToMatrix(topLeft, VECTOR3{topLeft.x + size.x, topLeft.y - size.y, topLeft.z});
}

int MatrixNearlyEquals(const MATRIX4& a, const MATRIX4& b, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float d = a.m[r][c] - b.m[r][c];
            if (!(d < tolerance && -d < tolerance))
                return 0;
        }
    }
    return 1;
}

namespace {

[[maybe_unused]] const bool inputHooksInstalled = [] {
    INPUT_HOOKS hooks;
    hooks.hasInput = &IsInputActive;
    hooks.onKey = [](int key, int isUp, int modifiers) {
        return RouteKey(key, isUp, static_cast<unsigned>(modifiers));
    };
    hooks.onChar = &RouteChar;
    SetInputHooks(hooks);
    return true;
}();

}  // namespace

}  // namespace GUI
