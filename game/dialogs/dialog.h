#pragma once

// A dialog: a control list on the dialog stack, with focus and tab order,
// the game cursor, double-click detection, event fan-out to its controls
// between pre- and post-hooks, and its drawing (background, controls by
// layer, focus frame, border, cursor). Constructing a dialog opens it on top
// of the stack; only the stack operations (dialog_stack.h) delete it.
// BORDERED_DIALOG adds a frame.

#include <cstdint>

#include "base/events/receivers.h"
#include "core/containers/array.h"
#include "dialogs/control.h"
#include "dialogs/text/ime_events.h"

namespace UI {

// The picture drawn as the mouse cursor of a dialog.
struct DIALOG_CURSOR {
    DIALOG_CURSOR();
    void Hide();
    void MoveTo(int x, int y);
    // Hidden: only flushes the batch.
    void Draw();

    int x = 400, y = 300;
    int width = 20, height = 20;
    int hotX = 0, hotY = 0;
    TEXTURE_DESC picture;
    int visible = 1;
};

class DIALOG : public BASE_CNTR,
               public GAME::RECEIVER<DLG_IME_EVENT_START_COMPOSITION>,
               public GAME::RECEIVER<DLG_IME_EVENT_CHANGE_COMPOSITION>,
               public GAME::RECEIVER<DLG_IME_EVENT_FINISH_COMPOSITION>,
               public GAME::RECEIVER<DLG_IME_EVENT_CANCEL_COMPOSITION> {
public:
    DIALOG();
    explicit DIALOG(const RECT& rect);
    explicit DIALOG(const char* dialogName);
    ~DIALOG() override;

    DIALOG* AsDialog() override { return this; }
    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Process(int flag) override;
    // The composition events, handed to the focused control (see control.h).
    void Receive(DLG_IME_EVENT_START_COMPOSITION& event) override;
    void Receive(DLG_IME_EVENT_CHANGE_COMPOSITION& event) override;
    void Receive(DLG_IME_EVENT_FINISH_COMPOSITION& event) override;
    void Receive(DLG_IME_EVENT_CANCEL_COMPOSITION& event) override;

    int OnMouseMove(int x, int y) override;
    int OnDoubleClick(int x, int y) override;
    int OnLeftButtonUp(int x, int y) override;
    int OnLeftButtonDown(int x, int y) override;
    int OnRightButtonUp(int x, int y) override;
    int OnRightButtonDown(int x, int y) override;
    int OnWheelUp(int x, int y) override;
    int OnWheelDown(int x, int y) override;
    int OnKeyUp(int code, int isKey) override;
    int OnKeyDown(int code, int isKey) override;
    int OnIdle(int x, int y) override;

    virtual int OnEscape() { return 1; }
    virtual void BeforeDraw(int) {}
    virtual void AfterControlsDrawn(int) {}
    virtual void AfterBackgroundDrawn(int) {}
    virtual int OnMouseMovePre(int, int) { return 1; }
    virtual int OnMouseMovePost(int, int) { return 1; }
    virtual int OnLeftButtonUpPre(int, int) { return 1; }
    virtual int OnLeftButtonUpPost(int, int) { return 1; }
    virtual int OnLeftButtonDownPre(int, int) { return 1; }
    virtual int OnLeftButtonDownPost(int, int) { return 1; }
    virtual int OnRightButtonUpPre(int, int) { return 1; }
    virtual int OnRightButtonUpPost(int, int) { return 1; }
    virtual int OnRightButtonDownPre(int, int) { return 1; }
    virtual int OnRightButtonDownPost(int, int) { return 1; }
    virtual int OnDoubleClickPre(int, int) { return 1; }
    virtual int OnDoubleClickPost(int, int) { return 1; }
    virtual int OnWheelUpPre(int, int) { return 1; }
    virtual int OnWheelUpPost(int, int) { return 1; }
    virtual int OnWheelDownPre(int, int) { return 1; }
    virtual int OnWheelDownPost(int, int) { return 1; }
    virtual int OnKeyUpPre(int, int) { return 1; }
    virtual int OnKeyUpPost(int, int) { return 1; }
    // Escape (character 27) asks OnEscape; nonzero closes the dialog.
    virtual int OnKeyDownPre(int code, int isKey);
    // Tab (character 9) moves the focus; character 26 asks for a screenshot.
    virtual int OnKeyDownPost(int code, int isKey);
    virtual int OnIdlePre(int, int) { return 1; }
    virtual int OnIdlePost(int, int) { return 1; }
    virtual int CanClose() { return 1; }
    virtual void OnClose() {}
    // 0 closes this dialog as well.
    virtual int OnUncovered() { return 1; }
    virtual void DrawFocusFrame(std::uint32_t frameColour, CONTROL* control, int margin, int frameThickness);

    // Reads the block of this dialog's name from the description file
    // ("Dlgs\" or "DlgsJ\" + name).
    void LoadFromFile(const char* fileName);
    void LoadDescription(const char* path);

    int IsFocusable(CONTROL* control) const;
    int KillFocus(CONTROL* control);
    int SetFocus(CONTROL* control);
    CONTROL* FindNextTabStop();
    CONTROL* FindPrevTabStop();
    // The first control of that name (any case), or null.
    CONTROL* FindControl(const char* controlName) const;
    void SetKeyboardCapture(int flag);
    void SortControls();
    void MoveCursorToControl(CONTROL* control);
    // The left press of the per-frame pass (focus, pressed state, double click).
    int HandleLeftButtonDown(int x, int y);
    // The control under the cursor at (x, y) as the pass's hit test finds it.
    CONTROL* HitTest(int x, int y);

    CORE::ARRAY<CONTROL*> controls;
    int screenshotRequest = 0;
    int previousX = 10000, previousY = 10000;
    int id = 0;
    int tabNavigation = 1;
    int focusMargin = 4;
    int focusThickness = 1;
    std::uint32_t focusColour = 0xFF000000u;
    CONTROL* focused = nullptr;
    CONTROL* lastFocused = nullptr;
    CONTROL* underMouse = nullptr;
    DIALOG_CURSOR cursor;
    int lastPressX = 10000, lastPressY = 10000;
    std::uint32_t lastPressTime = 0;
    int controlsSorted = 0;
    int keyboardCapture = 1;

private:
    void Open();
    template <class PRE, class CALL, class POST>
    int FanOutToOne(CONTROL* target, int a, int b, PRE pre, CALL call, POST post);
};

class BORDERED_DIALOG : public DIALOG {
public:
    BORDERED_DIALOG() = default;
    explicit BORDERED_DIALOG(const RECT& rect) : DIALOG(rect) {}
    explicit BORDERED_DIALOG(const char* dialogName) : DIALOG(dialogName) {}

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void AfterControlsDrawn(int flag) override;
    void DrawBorder();
    int GetThicknessUnitsX() const;
    int GetThicknessUnitsY() const;

    std::uint32_t borderColour = 0xFF000000u;
    int thickness = 1;
    int borderOffset = 0;
    int thicknessInPixels = 1;
};

}  // namespace UI
