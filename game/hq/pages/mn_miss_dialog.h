#pragma once

// The arena's offline missions screen: the player picks the camp, the type
// and count of two object groups and the difficulty that the definition's
// "ExtraParams" offer. A missing key hides and disables its control and
// label (a group needs both its keys). With "PerformCampTranslation" a
// picked camp takes effect at once (the world loaded again); the other
// choices reach the program's record when the screen closes. While a
// mission object exists the screen only shows the record and stores
// nothing.

#include <vector>

#include "dialogs/controls/group_box.h"
#include "dialogs/static_text.h"
#include "hq/frames/art_mn_dialog.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

class MN_MISS_DIALOG : public ART_MN_DIALOG {
public:
    static constexpr int kLockedTextColour = 16;

    MN_MISS_DIALOG();
    ~MN_MISS_DIALOG() override;

    // The choices shown written into the record (camp, groups, difficulty);
    // the loadout and the restart flag, which the screen never shows, stay.
    void StoreExtraParams();

    // A list filled from the value of its key.
    class EXTRA_PARAMS_LIST_BOX : public MN_LIST_BOX_FORMATTED {
    public:
        EXTRA_PARAMS_LIST_BOX(const char* controlName, const char* keyName);
        virtual bool FillFromValue(const CORE::STRING&) { return true; }
        int LoadFromKey();

        CORE::STRING key;
        int present = 1;
    };
    // Object types: "name" or "name:value" rows with their value texts.
    class EXTRA_PARAMS_TEXT_LIST_BOX : public EXTRA_PARAMS_LIST_BOX {
    public:
        using EXTRA_PARAMS_LIST_BOX::EXTRA_PARAMS_LIST_BOX;
        bool FillFromValue(const CORE::STRING& text) override;
        // Every row drawn in one colour and no selection taken (locked).
        void Lock();
        int OnLeftButtonDown(int x, int y) override;
        int OnKeyDown(int code, int isKey) override;

        std::vector<CORE::STRING> values;
        bool locked = false;
    };
    class EXTRA_PARAMS_COMBO_BOX : public MN_COMBO_BOX {
    public:
        EXTRA_PARAMS_COMBO_BOX(const char* controlName, const char* keyName);
        virtual bool FillFromValue(const CORE::STRING&) { return true; }
        int LoadFromKey();
        void AddRow(const char* text, int userValue);

        CORE::STRING key;
        int present = 1;
    };
    // Comma-list rows (camps, difficulties).
    class EXTRA_PARAMS_TEXT_COMBO_BOX : public EXTRA_PARAMS_COMBO_BOX {
    public:
        using EXTRA_PARAMS_COMBO_BOX::EXTRA_PARAMS_COMBO_BOX;
        bool FillFromValue(const CORE::STRING& text) override;
    };
    // One row per count of "a" or "a-b", its user value the count.
    class EXTRA_PARAMS_DIGIT_COMBO_BOX : public EXTRA_PARAMS_COMBO_BOX {
    public:
        using EXTRA_PARAMS_COMBO_BOX::EXTRA_PARAMS_COMBO_BOX;
        bool FillFromValue(const CORE::STRING& text) override;
    };
    class CAMPS_COMBO_BOX : public EXTRA_PARAMS_TEXT_COMBO_BOX {
    public:
        CAMPS_COMBO_BOX() : EXTRA_PARAMS_TEXT_COMBO_BOX("CAMPS_COMBO_BOX", "Camp") {}
        int OnSelChange(int index) override;
    };

    CAMPS_COMBO_BOX camps;
    EXTRA_PARAMS_TEXT_LIST_BOX types1{"OBJECT_TYPE_1_LIST_BOX", "ObjectType1"};
    EXTRA_PARAMS_DIGIT_COMBO_BOX counts1{"OBJECT_COUNT_1_COMBO_BOX", "Objects1"};
    EXTRA_PARAMS_TEXT_LIST_BOX types2{"OBJECT_TYPE_2_LIST_BOX", "ObjectType2"};
    EXTRA_PARAMS_DIGIT_COMBO_BOX counts2{"OBJECT_COUNT_2_COMBO_BOX", "Objects2"};
    EXTRA_PARAMS_TEXT_COMBO_BOX difficulty{"DIFFICULTY_COMBO_BOX", "Difficulty"};
    STATIC_TEXT campLabel{"CAMP_STATIC_TEXT"};
    STATIC_TEXT count1Label{"COUNT_TYPE_1_STATIC_TEXT"};
    STATIC_TEXT count2Label{"COUNT_TYPE_2_STATIC_TEXT"};
    STATIC_TEXT difficultyLabel{"DIFFICULTY_STATIC_TEXT"};
    GROUP_BOX group1{"OBJECT_TYPE_1_GROUP_BOX"};
    GROUP_BOX group2{"OBJECT_TYPE_2_GROUP_BOX"};

    int campPresent = 0;
    int group1Present = 0;
    int group2Present = 0;
    int difficultyPresent = 0;

private:
    void ShowGroup(int group);
};

}  // namespace UI
