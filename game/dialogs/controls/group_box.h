#pragma once

// The group box: a frame whose caption sits in a gap of its top edge. It
// never takes the mouse and cannot be disabled; its caption is a static
// text of its own, drawn only in the group box's pass.

#include "dialogs/static_text.h"

namespace UI {

class STATIC_TEXT_FOR_GROUP_BOX : public STATIC_TEXT {
public:
    STATIC_TEXT_FOR_GROUP_BOX();
    void Enable(int) override {}
    // Drawn only by its owner.
    void Process(int) override {}
};

class GROUP_BOX : public BORDERED_CONTROL {
public:
    explicit GROUP_BOX(int registerIt);
    explicit GROUP_BOX(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    void DrawBorder() override;
    void Process(int flag) override;
    int ContainsPoint(int, int) const override { return 0; }
    void Enable(int) override {}
    int GetTextAreaWidth() const override;

    // Where the caption goes (client units); -1s without a caption.
    RECT CaptionRect() const;

    STATIC_TEXT_FOR_GROUP_BOX caption;

private:
    void Init();
};

}  // namespace UI
