// What the type model gives the property editor before its windows exist:
// member types create and rebind elements through their prototypes, and
// label columns are measured through the installed measure.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "base/types/logical_font.h"
#include "base/types/structure_types.h"
#include "base/types/type_info.h"
#include "base/types/win_elements.h"

namespace {

// An element that remembers the value it shows.
class INT_ELEMENT : public OTI::OTI_WIN_ELEMENT<int> {
public:
    int GetHeight(int) const override { return 20; }
    // Called on the prototype, which stays unchanged: each call returns a new element with its own
    // label, value pointer and position.
    GCPTR<OTI::BASE_WIN_ELEMENT> Create(const CORE::STRING& label, OTI::WINDOW_HANDLE, int* value,
                                        int labelWidth, int, int y, int, int) const override {
        auto* element = new INT_ELEMENT;
        element->label = label;
        element->value = value;
        element->labelWidth = labelWidth;
        element->y = y;
        return element;
    }
    // Only redirects the pointer. The element does not own the int, so the bound value must
    // outlive its use; in the prototype the pointer stays null.
    void Bind(int* other) override { value = other; }

    CORE::STRING label;
    int* value = nullptr;
    int labelWidth = 0;
    int y = 0;
};

TEST(WinElementsTest, MemberTypesCreateAndRebindThroughTheirPrototype) {
    // The third argument is the prototype, owned by the type. CreateWinElement passes its
    // arguments on to the prototype's Create, in a different order: label width 60 and y 40 below
    // must arrive in the right fields.
    const OTI::STRUCTURE_MEMBERINFO_TYPEINFO_BASE<int> type(std::make_unique<OTI::BINARY_WRAPPER_BASE<int>>(),
                                                            std::make_unique<OTI::INT_TEXT_WRAPPER>(),
                                                            std::make_unique<INT_ELEMENT>());
    int first = 1;
    int second = 2;
    GCPTR<OTI::BASE_WIN_ELEMENT> element =
        type.CreateWinElement(nullptr, &first, 60, 0, 40, 200, 0, "Height");
    // Get does not take ownership, so shown is valid only while element holds the object.
    auto* shown = dynamic_cast<INT_ELEMENT*>(element.Get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->label, "Height");
    EXPECT_EQ(shown->value, &first);
    EXPECT_EQ(shown->labelWidth, 60);
    EXPECT_EQ(shown->y, 40);
    // Rebinding keeps the same element, and shown sees the new address without a second
    // CreateWinElement.
    type.BindWinElement(element, &second);
    EXPECT_EQ(shown->value, &second);

    // Without a prototype there is no editor, as for every member type of the fonts.
    int value = 0;
    const OTI::TYPEINFO& logFont = *OTI::FindType(kOlogfontTypeId);
    OLOGFONT font;
    // The caller owns what NewIntMemberType returns, hence the unique_ptr; the description from
    // FindType belongs to the registry and is not wrapped.
    const std::unique_ptr<OTI::TYPEINFO> plainInt(OTI::NewIntMemberType());
    EXPECT_EQ(plainInt->CreateWinElement(nullptr, &value, 0, 0, 0, 0, 0, "x"), nullptr);
    EXPECT_EQ(logFont.CreateWinElement(nullptr, &font, 0, 0, 0, 200, 0, "Font"), nullptr);
}

struct LABELS {
    OLOGFONT Font;
    std::int32_t A = 0;
    std::int32_t LongerName = 0;
};

class LABELS_TYPE : public OTI::STRUCTURE_TYPEINFO {
public:
    LABELS_TYPE() : STRUCTURE_TYPEINFO(0, "LABELS", "", sizeof(LABELS), "LABELS", "TEST") {
        // The nested font comes first and the two 4-byte numbers follow it without a gap, as the
        // CheckLayout call at the end of this constructor demands.
        AddMember("Font", "", offsetof(LABELS, Font), OTI::FindType(kOlogfontTypeId));
        AddMember("A", "", offsetof(LABELS, A), OTI::NewIntMemberType());
        AddMember("LongerName", "Longer name", offsetof(LABELS, LongerName), OTI::NewIntMemberType());
        CheckLayout();
    }
    void* New() const override { return new LABELS(); }
    void DeleteValue(void* value) const override { delete static_cast<LABELS*>(value); }
    // Left empty, as are the copy and destroy functions below, because this type is only asked for
    // label widths and never builds a value in place.
    void Construct(void*) const override {}
    void CopyConstruct(void*, const void*) const override {}
    void Assign(void*, const void*) const override {}
    void Destruct(void*) const override {}
};

TEST(WinElementsTest, LabelColumnIsTheWidestCaptionWithNestedStructuresFourWider) {
    // The hook is shared by the whole program, so its previous value is kept and put back at the
    // end. In between, every character counts as 10.
    const OTI::LABEL_MEASURE saved = *OTI::LabelMeasureHook();
    *OTI::LabelMeasureHook() = [](const CORE::STRING& label) { return 10 * label.Length(); };
    const LABELS_TYPE labels;
    // The font's widest caption is "ClipPrecision" (13 letters): 130 + 4 beats
    // "Longer name" (110).
    EXPECT_EQ(OTI::FindType(kOlogfontTypeId)->GetLabelWidth("ignored"), 130);
    // The widest entry wins: the nested font gives 130 + 4 = 134 and "Longer name" gives 11 * 10 =
    // 110. The label passed in does not take part.
    EXPECT_EQ(labels.GetLabelWidth(""), 134);
    *OTI::LabelMeasureHook() = nullptr;
    // Without a measure every caption counts as 0 wide, and only the 4 added for the nested
    // structure remains.
    EXPECT_EQ(labels.GetLabelWidth(""), 4);
    *OTI::LabelMeasureHook() = saved;
}

}  // namespace
