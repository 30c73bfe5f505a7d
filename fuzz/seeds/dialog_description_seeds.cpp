// Seeds of the dialog descriptions: the notice boxes' form (defines, a new
// control, keys of members), and one with escapes, fractions and every
// member addressed.

#include "seeds.h"

namespace SEEDS {

void WriteDialogDescriptionSeeds() {
    Save("dialog_description", "notice",
         "#define BOX 32 40 56 224\nDialog D\n  Position 200 230 599 369\n  Color BOX\n  PixelsThickness 2\n"
         "  NewControl STATIC_TEXT Line1\n    Position 10 16 389 41\n    Alignment AL_CENTER\n    TextString "
         "No^server\n  EndControl\n  NewControl BUTTON_UP_REACTION Cancel\n    Position 150 92 249 122\n"
         "  EndControl\nEndDialog\n");
    Save("dialog_description", "members",
         "#define R (0,0,799,599)\nDialog OTHER\n#define T a\\,b\nEndDialog\ndialog d\nposition R\n"
         "Control PICTURE\nTexture x^y.tga \\  0 0 200/256 1/0 64\nUnitsThickness 3\nEndControl\n"
         "Control BUTTON_TEXTURED_UP_REACTION\nTexturePressed p.tga\nLitFontNumber 5\nTextString T\n"
         "Alignment AL_RIGHT\nEndControl\nControl STATIC_TEXT\nIndentUnits 10\nFontNumber 99999\nEndControl\n"
         "BorderColorDrawFocus 1 2 3 4\nBorderOffset -5\nEndDialog\n");
}

}  // namespace SEEDS
