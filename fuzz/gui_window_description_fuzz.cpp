// Window description files: the header, the parameter lengths and texts, the
// child names from a fixed string pool (children that cannot be opened
// raise), and the window built with its parameters applied; then every
// control class takes the same parameters and a few keys.

#include "fuzz_engine.h"
#include "gui/widgets/bitmap_buttons.h"
#include "gui/widgets/editable_text.h"
#include "gui/widgets/holder_window.h"
#include "gui/widgets/list_boxes.h"
#include "gui/widgets/passive_bitmaps.h"
#include "gui/widgets/sliders.h"
#include "gui/windows/window_description.h"
#include "scene/testing/bytes_stream.h"

namespace {

class FUZZ_WINDOW : public GUI::UIWND {
public:
    using UIWND::UIWND;
    CORE::STRING GetTypeName() const override { return "GUI_FUZZ8"; }
    UIWND* Clone() const override { return new FUZZ_WINDOW(*this); }
    void SetTextParameter(const CORE::STRING& name, const CORE::STRING& value) override {
        CORE::STRING text;
        GUI::GetParam(params, name, text, 0);
        touched += value.Length();
    }
    int touched = 0;
};

// The control applies the parameters as its factory would, then takes keys.
template <class W>
void Control(const GUI::UIWND& read) {
    try {
        GCPTR<W> control(new W(read, read.GetName(), read.params));
        control->ApplyParametersInFolder();
        for (int code : {GUI::kCodeDown, GUI::kCodePageDown, GUI::kCodeLeft, int{'a'}, GUI::kCodeBackspace})
            control->OnChar(code);
    } catch (const CORE::Exception&) {
        // a missing picture: the look's own error
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    static auto* factory = new GUI::WINDOW_FACTORY<FUZZ_WINDOW>("GUI_FUZZ8");  // kept to the end
    try {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
            std::string(reinterpret_cast<const char*>(data), size), {"child", "..\\up"}));
        GCPTR<GUI::UIWND> window(factory->Read(stream));
        window->Find("./x/y");
        Control<GUI::UIHolder>(*window);
        Control<GUI::UIStaticBitmap>(*window);
        Control<GUI::UIFrame>(*window);
        Control<GUI::UIProgressBar>(*window);
        Control<GUI::UIRadioBitmapButton>(*window);
        Control<GUI::UIBitmapCheckBox>(*window);
        Control<GUI::UIMultilineStaticText>(*window);
        Control<GUI::UIChatEditableText>(*window);
        Control<GUI::UIDownListBox>(*window);
        Control<GUI::UIMultiColumnListBox>(*window);
        Control<GUI::UIScroller>(*window);
        Control<GUI::UIScrollBitmapButton>(*window);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
