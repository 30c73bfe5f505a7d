// The window factories of the controls, made when the engine wakes level 0.

#include "core/runtime/wakeup.h"
#include "gui/widgets/bitmap_buttons.h"
#include "gui/widgets/editable_text.h"
#include "gui/widgets/holder_window.h"
#include "gui/widgets/list_boxes.h"
#include "gui/widgets/passive_bitmaps.h"
#include "gui/widgets/sliders.h"
#include "gui/windows/window_description.h"

namespace REGISTRY {

namespace {

template <class W, const char* NAME>
class CONTROL_FACTORY : public GUI::WINDOW_FACTORY<W> {
public:
    CONTROL_FACTORY() : GUI::WINDOW_FACTORY<W>(NAME) {}
};

constexpr char kHolder[] = "GUI_HOLDER8";
constexpr char kStaticBitmap[] = "GUI_STATICBITMAP8";
constexpr char kFrame[] = "GUI_FRAME8";
constexpr char kProgressBar[] = "GUI_PROGRESSBAR8";
constexpr char kBitmapButton[] = "GUI_BITMAPBUTTON8";
constexpr char kRadioButton[] = "GUI_RADIOBITMAPBUTTON8";
constexpr char kCheckBox[] = "GUI_BITMAPCHECKBOX8";
constexpr char kStaticText[] = "GUI_STATICTEXT8";
constexpr char kMultilineText[] = "GUI_MULTILINESTATICTEXT8";
constexpr char kEditableText[] = "GUI_EDITABLETEXT8";
constexpr char kChatText[] = "GUI_CHAT_EDITABLETEXT8";
constexpr char kListBox[] = "GUI_LISTBOX8";
constexpr char kMultiColumnList[] = "GUI_MULTICOLUMNLISTBOX8";
constexpr char kDownList[] = "GUI_DOWNLISTBOX8";
constexpr char kSlider[] = "GUI_SLIDER8";
constexpr char kScroller[] = "GUI_SCROLLER8";
constexpr char kScrollButton[] = "GUI_SCROLLBITMAPBUTTON8";
constexpr char kDropDownButton[] = "GUI_DROPDOWNBITMAPBUTTON8";

}  // namespace

using GUI_HOLDER_FACTORY8 = CONTROL_FACTORY<GUI::UIHolder, kHolder>;
using GUI_STATICBITMAP_FACTORY8 = CONTROL_FACTORY<GUI::UIStaticBitmap, kStaticBitmap>;
using GUI_FRAME_FACTORY8 = CONTROL_FACTORY<GUI::UIFrame, kFrame>;
using GUI_PROGRESSBAR_FACTORY8 = CONTROL_FACTORY<GUI::UIProgressBar, kProgressBar>;
using GUI_BITMAPBUTTON_FACTORY8 = CONTROL_FACTORY<GUI::UIBitmapButton, kBitmapButton>;
using GUI_RADIOBITMAPBUTTON_FACTORY8 = CONTROL_FACTORY<GUI::UIRadioBitmapButton, kRadioButton>;
using GUI_BITMAPCHECKBOX_FACTORY8 = CONTROL_FACTORY<GUI::UIBitmapCheckBox, kCheckBox>;
using GUI_STATICTEXT_FACTORY8 = CONTROL_FACTORY<GUI::UIStaticText, kStaticText>;
using GUI_MULTILINESTATICTEXT_FACTORY8 = CONTROL_FACTORY<GUI::UIMultilineStaticText, kMultilineText>;
using GUI_EDITABLETEXT_FACTORY8 = CONTROL_FACTORY<GUI::UIEditableText, kEditableText>;
using GUI_CHAT_EDITABLETEXT_FACTORY8 = CONTROL_FACTORY<GUI::UIChatEditableText, kChatText>;
using GUI_LISTBOX_FACTORY8 = CONTROL_FACTORY<GUI::UIListBox, kListBox>;
using GUI_MULTICOLUMNLISTBOX_FACTORY8 = CONTROL_FACTORY<GUI::UIMultiColumnListBox, kMultiColumnList>;
using GUI_DOWNLISTBOX_FACTORY8 = CONTROL_FACTORY<GUI::UIDownListBox, kDownList>;
using GUI_SLIDER_FACTORY8 = CONTROL_FACTORY<GUI::UISlider, kSlider>;
using GUI_SCROLLER_FACTORY8 = CONTROL_FACTORY<GUI::UIScroller, kScroller>;
using GUI_SCROLLBITMAPBUTTON_FACTORY8 = CONTROL_FACTORY<GUI::UIScrollBitmapButton, kScrollButton>;
using GUI_DROPDOWNBITMAPBUTTON_FACTORY8 = CONTROL_FACTORY<GUI::UIDropDownBitmapButton, kDropDownButton>;

namespace {

WAKEUP<GUI_HOLDER_FACTORY8, 0> holderFactory;
WAKEUP<GUI_STATICBITMAP_FACTORY8, 0> staticBitmapFactory;
WAKEUP<GUI_FRAME_FACTORY8, 0> frameFactory;
WAKEUP<GUI_PROGRESSBAR_FACTORY8, 0> progressBarFactory;
WAKEUP<GUI_BITMAPBUTTON_FACTORY8, 0> bitmapButtonFactory;
WAKEUP<GUI_RADIOBITMAPBUTTON_FACTORY8, 0> radioButtonFactory;
WAKEUP<GUI_BITMAPCHECKBOX_FACTORY8, 0> checkBoxFactory;
WAKEUP<GUI_STATICTEXT_FACTORY8, 0> staticTextFactory;
WAKEUP<GUI_MULTILINESTATICTEXT_FACTORY8, 0> multilineTextFactory;
WAKEUP<GUI_EDITABLETEXT_FACTORY8, 0> editableTextFactory;
WAKEUP<GUI_CHAT_EDITABLETEXT_FACTORY8, 0> chatTextFactory;
WAKEUP<GUI_LISTBOX_FACTORY8, 0> listBoxFactory;
WAKEUP<GUI_MULTICOLUMNLISTBOX_FACTORY8, 0> multiColumnListFactory;
WAKEUP<GUI_DOWNLISTBOX_FACTORY8, 0> downListFactory;
WAKEUP<GUI_SLIDER_FACTORY8, 0> sliderFactory;
WAKEUP<GUI_SCROLLER_FACTORY8, 0> scrollerFactory;
WAKEUP<GUI_SCROLLBITMAPBUTTON_FACTORY8, 0> scrollButtonFactory;
WAKEUP<GUI_DROPDOWNBITMAPBUTTON_FACTORY8, 0> dropDownButtonFactory;

}  // namespace

}  // namespace REGISTRY
