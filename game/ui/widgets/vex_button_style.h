#pragma once

// The game's standard push button: a textured button acting on release in
// the game's default style (no border, font 7, text colours 15, pressed 14,
// not active 7) with an optional second picture ("AdvancedTexture", sized by
// "AdvancedTextureSize", 5 x 5 units unless given) drawn right of its text
// while it is enabled; and its three ready-skinned sizes with the "key1",
// "key2" and "key4" plates.

#include "dialogs/buttons.h"
#include "dialogs/texture_desc.h"

namespace UI {

class VEX_BUTTON_SPEC : public BUTTON_TEXTURED_UP_REACTION {
public:
    explicit VEX_BUTTON_SPEC(const char* controlName);
    VEX_BUTTON_SPEC(const RECT& rect, int id);
    // A button made in code, joined to the dialog being built when registerIt.
    explicit VEX_BUTTON_SPEC(int registerIt);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    void SetDefaultStyle();

    TEXTURE_DESC advanced;
    int advancedWidth = 5;
    int advancedHeight = 5;
    // The identifier of a button placed in code.
    int id = 0;
};

// The skins' plates: normal, pressed, not active and lit.
class BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit BUTTON_SPEC_100x31(const char* controlName);
    BUTTON_SPEC_100x31(const RECT& rect, int id);
    explicit BUTTON_SPEC_100x31(int registerIt);
};

class BUTTON_SPEC_200x31 : public VEX_BUTTON_SPEC {
public:
    explicit BUTTON_SPEC_200x31(const char* controlName);
};

class BUTTON_SPEC_200x62 : public VEX_BUTTON_SPEC {
public:
    explicit BUTTON_SPEC_200x62(const char* controlName);
};

}  // namespace UI
