#pragma once

// The bases of every dialog and control: BASE_CNTR (rectangle in units,
// enabled and visible flags, background picture or colour, name, parent),
// CONTROL (a member of a dialog's control list: pressed state, focus, draw
// layer, tab priority, key auto-repeat) and BORDERED_CONTROL (a frame along
// the inside of the rectangle); PICTURE is a bordered control with no
// behaviour of its own. Every handler answers nonzero to go on and 0 to have
// the dialog that received the event closed. Mouse handlers take the cursor
// in screen units; key handlers take (code, isKey): isKey 1 for a key code,
// 0 for a typed character.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/drawing.h"
#include "dialogs/key_args.h"
#include "dialogs/texture_desc.h"

namespace GAME {
class TEXT_READER;
}

namespace UI {

class DEFINE_TABLE;
class DIALOG;

class BASE_CNTR {
public:
    BASE_CNTR() = default;
    BASE_CNTR(const BASE_CNTR&) = delete;
    BASE_CNTR& operator=(const BASE_CNTR&) = delete;
    virtual ~BASE_CNTR();

    // One description key; 0 ends the block.
    virtual int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                        DEFINE_TABLE& defines);
    virtual void OnPositionRead() {}
    virtual void DrawBackgroundTexture();
    virtual RECT GetRect() const;
    CORE::STRING GetName() const { return name; }
    virtual void SetVisible(int flag) { visible = flag; }
    virtual void Enable(int flag) { enabled = flag; }
    virtual int ClientToScreenX(int x) const { return x; }
    virtual int ClientToScreenY(int y) const { return y; }
    virtual int ScreenToClientX(int x) const { return x; }
    virtual int ScreenToClientY(int y) const { return y; }
    virtual void MoveTo(int x, int y);
    virtual void SetSize(int w, int h);
    virtual int ContainsPoint(int x, int y) const;
    virtual void Draw();
    virtual int OnMouseMove(int, int) { return 1; }
    virtual int OnMouseEnter(int, int) { return 1; }
    virtual int OnMouseLeave(int, int) { return 1; }
    virtual int OnDoubleClick(int, int) { return 1; }
    virtual int OnLeftButtonUp(int, int) { return 1; }
    virtual int OnLeftButtonDown(int, int) { return 1; }
    virtual int OnRightButtonUp(int, int) { return 1; }
    virtual int OnRightButtonDown(int, int) { return 1; }
    virtual int OnWheelUp(int, int) { return 1; }
    virtual int OnWheelDown(int, int) { return 1; }
    virtual int OnKeyUp(int, int) { return 1; }
    virtual int OnKeyDown(int, int) { return 1; }
    virtual int OnSetFocus() { return 1; }
    virtual int OnKillFocus() { return 1; }
    virtual int OnIdle(int, int) { return 1; }
    // Draws when visible; the dialog's pass gives 1, a composite control
    // drawing its parts 0.
    virtual void Process(int flag);

    virtual DIALOG* AsDialog() { return nullptr; }
    void SetRect(const RECT& rect);
    // The rectangle in screen units (through the client conversions).
    RECT ScreenRect() const;
    // A client rectangle in screen units.
    RECT ClientToScreen(const RECT& r) const;
    // The background picture over a screen rectangle, or the colour without one.
    void FillWithBackground(const RECT& screen);

    int left = -1, top = -1, right = -1, bottom = -1;
    int enabled = 1;
    int visible = 1;
    TEXTURE_DESC background;
    std::uint32_t colour = 0xFFFFFFFFu;
    CORE::STRING name;
    BASE_CNTR* parent = nullptr;
};

class CONTROL : public BASE_CNTR {
public:
    // With register set, the control joins the dialog being built.
    explicit CONTROL(int registerIt);
    CONTROL(const RECT& rect, int registerIt);
    // Always joins the dialog being built.
    explicit CONTROL(const char* controlName);
    ~CONTROL() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Enable(int flag) override;
    int ClientToScreenX(int x) const override;
    int ClientToScreenY(int y) const override;
    int ScreenToClientX(int x) const override;
    int ScreenToClientY(int y) const override;
    int OnKeyUp(int code, int isKey) override;
    int OnKeyDown(int code, int isKey) override;
    int OnIdle(int x, int y) override;

    virtual RECT GetFocusRect() const { return GetRect(); }
    virtual int IsPressable() const { return 0; }
    virtual int WantsKeyboard() const { return 0; }
    virtual int IsTabStop() const { return WantsKeyboard(); }
    virtual std::uint32_t GetPressPauseTime() const;
    virtual std::uint32_t GetPressRunTime() const;
    virtual int IsRepeatKey(int) const { return 0; }
    virtual CONTROL* GetOwnerControl() const { return nullptr; }
    virtual int GetTextAreaWidth() const { return 0; }
    virtual int OnPressChange(int, int, int) { return 1; }
    virtual int OnChanged() { return 1; }
    // The input method's composition, for the focused control of the top
    // dialog in the Japanese setting (text in the code page, cursor in bytes).
    virtual int OnImeStartComposition() { return 1; }
    virtual int OnImeChangeComposition(const char*, int) { return 1; }
    virtual int OnImeFinishComposition(const char*) { return 1; }
    virtual int OnImeCancelComposition() { return 1; }

    DIALOG* GetDialog() const;
    CONTROL* GetRootControl();
    int InTabNavigation() const;
    // Stores the state and answers OnPressChange (1 when not pressable).
    int SetPressed(int state, int x, int y);
    // Leaves the dialog's list (owned controls are then the caller's).
    void Detach();

    int pressed = 0;
    int hasFocus = 0;
    int owned = 0;
    int drawLayer = 1;
    int tabPriority = 0;
    int repeatState = 0;
    int repeatKey = 0;
    std::uint32_t repeatStamp = 0;

private:
    void Join();
};

class BORDERED_CONTROL : public CONTROL {
public:
    using CONTROL::CONTROL;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    // The rectangle less the border.
    RECT GetRect() const override;
    void Draw() override;
    virtual void DrawBorder();

    int GetThicknessUnitsX() const;
    int GetThicknessUnitsY() const;
    int GetThicknessPixelsX() const;
    int GetThicknessPixelsY() const;

    std::uint32_t borderColour = 0xFF000000u;
    int thickness = 0;
    int thicknessInPixels = 1;
};

class PICTURE : public BORDERED_CONTROL {
public:
    using BORDERED_CONTROL::BORDERED_CONTROL;
};

// The border keys of bordered controls and dialogs ("PixelsThickness",
// "UnitsThickness", "BorderColor"); false for any other key.
bool ReadBorderKey(const char* key, const KEY_ARGS& args, std::uint32_t& colour, int& thickness,
                   int& inPixels);
// A thickness in units whatever its measure.
int ThicknessUnitsX(int thickness, int inPixels);
int ThicknessUnitsY(int thickness, int inPixels);

// The pause before a held key repeats and the repeat interval (ms), set when
// the toolkit comes up from the system's keyboard settings.
void SetKeyRepeatTimes(std::uint32_t pause, std::uint32_t run);
// Pause (delay + 1) x 250, at least 500; run 400 - speed x 11.83, at least
// 100; 500 and 200 when the settings cannot be read.
void ReadKeyRepeatTimes();

}  // namespace UI
