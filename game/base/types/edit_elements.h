#pragma once

// The editing elements: one value in memory tied to the control that shows
// and edits it. Leaf elements are made from a prototype (Create) and can be
// pointed at another value (Bind); without a control factory no control and
// so no element is made.
//
//     OTI::INT_WIN_ELEMENT prototype;
//     GCPTR<OTI::BASE_WIN_ELEMENT> row = prototype.Create("Height", parent, &height, 60, 0, y, 200, 0);

#include "base/types/value_wrappers.h"
#include "base/types/win_controls.h"
#include "base/types/win_elements.h"
#include "core/text/strings.h"

namespace OTI {

// Row heights of the editors.
constexpr int kLeafRowHeight = 20;
constexpr int kEnumRowHeight = 22;
constexpr int kRollUpRowHeight = 23;
constexpr int kSpinnerUpper = 65536;
constexpr int kSpinnerLower = -65536;

// The integer elements share the remembered-value rules; the control keeps
// the value address and writes edits straight into the value.
template <class CONTROL>
class INT_VALUE_WIN_ELEMENT : public OTI_WIN_ELEMENT<int> {
public:
    void Bind(int* value) override {
        value_ = value;
        control_.Bind(value);
    }
    int IsModified() const override { return value_ != nullptr && *value_ != remembered_ ? 1 : 0; }
    void RememberValue() override {
        if (value_ != nullptr)
            remembered_ = *value_;
    }
    int GetHeight(int depth) const override { return depth == 0 ? 0 : kLeafRowHeight; }
    CONTROL& Control() { return control_; }

protected:
    // The new element's value and settings once its control exists.
    void Created(int* value, int rowWidth) {
        value_ = value;
        width_ = rowWidth;
        RememberValue();
    }

    int* value_ = nullptr;
    int remembered_ = 0;
    int width_ = 0;
    CONTROL control_;
};

// A spinner in the range -65536 to 65536.
class INT_WIN_ELEMENT : public INT_VALUE_WIN_ELEMENT<WinSpinerInt> {
public:
    GCPTR<BASE_WIN_ELEMENT> Create(const CORE::STRING& label, WINDOW_HANDLE parent, int* value,
                                   int labelWidth, int x, int y, int rowWidth, int spare) const override;
    void SetWidth(int width) override;
};

// A check box; resizing leaves it alone.
class BOOL_WIN_ELEMENT : public INT_VALUE_WIN_ELEMENT<WinBool> {
public:
    GCPTR<BASE_WIN_ELEMENT> Create(const CORE::STRING& label, WINDOW_HANDLE parent, int* value,
                                   int labelWidth, int x, int y, int rowWidth, int spare) const override;
};

// The string elements share the remembered-text rules.
template <class CONTROL>
class TEXT_WIN_ELEMENT : public OTI_WIN_ELEMENT<CORE::STRING> {
public:
    GCPTR<BASE_WIN_ELEMENT> Create(const CORE::STRING& label, WINDOW_HANDLE parent, CORE::STRING* value,
                                   int labelWidth, int x, int y, int rowWidth, int) const override {
        GCPTR<TEXT_WIN_ELEMENT> element(new TEXT_WIN_ELEMENT);
        if (!element->control_.Create(label, value, ToWindow(parent), labelWidth, x, y, rowWidth))
            return nullptr;
        element->value_ = value;
        element->width_ = rowWidth;
        element->RememberValue();
        return element;
    }
    void Bind(CORE::STRING* value) override {
        value_ = value;
        control_.Bind(value);
    }
    // Lengths differ, or the bytes do.
    int IsModified() const override {
        if (value_ == nullptr)
            return 0;
        return value_->Length() != remembered_.Length() || remembered_.Compare(value_->c_str()) != 0 ? 1 : 0;
    }
    void RememberValue() override {
        if (value_ != nullptr)
            remembered_ = *value_;
    }
    int GetHeight(int depth) const override { return depth == 0 ? 0 : kLeafRowHeight; }
    void SetWidth(int width) override {
        control_.Widen(width - width_);
        width_ = width;
    }
    CONTROL& Control() { return control_; }

private:
    CORE::STRING* value_ = nullptr;
    CORE::STRING remembered_;
    int width_ = 0;
    CONTROL control_;
};

using STRING_WIN_ELEMENT = TEXT_WIN_ELEMENT<WinEdit>;
using PATH_WIN_ELEMENT = TEXT_WIN_ELEMENT<WinPathEdit>;

// A drop-down list of a value-name table; several names may share a value,
// and the last of them shows selected.
template <class E>
class ENUM_WIN_ELEMENT : public OTI_WIN_ELEMENT<E> {
public:
    explicit ENUM_WIN_ELEMENT(const VALUE_NAME* table) : table_(table) {}

    GCPTR<BASE_WIN_ELEMENT> Create(const CORE::STRING& label, WINDOW_HANDLE parent, E* value, int labelWidth,
                                   int x, int y, int rowWidth, int) const override {
        GCPTR<ENUM_WIN_ELEMENT> element(new ENUM_WIN_ELEMENT(table_));
        if (!element->control_.Create(label, element.Get(), ToWindow(parent), labelWidth, x, y, rowWidth))
            return nullptr;
        element->width_ = rowWidth;
        element->Fill(value);
        element->RememberValue();
        return element;
    }
    void Bind(E* value) override {
        control_.List()->ResetContent();
        Fill(value);
    }
    int IsModified() const override {
        return value_ != nullptr && static_cast<int>(*value_) != static_cast<int>(remembered_) ? 1 : 0;
    }
    void RememberValue() override {
        if (value_ != nullptr)
            remembered_ = *value_;
    }
    // The selected row's table value goes into the value.
    void Apply() override {
        const int row = control_.List()->GetCurSel();
        if (value_ != nullptr && row >= 0 && row < Rows())
            *value_ = static_cast<E>(table_[row].value);
    }
    int GetHeight(int depth) const override { return depth == 0 ? 0 : kEnumRowHeight; }
    void SetWidth(int width) override {
        control_.Widen(width - width_);
        width_ = width;
    }
    WinEnum& Control() { return control_; }

private:
    int Rows() const {
        int n = 0;
        while (table_[n].name != nullptr) ++n;
        return n;
    }
    void Fill(E* value) {
        value_ = value;
        CONTROL_WINDOW* list = control_.List();
        for (int row = 0; table_[row].name != nullptr; ++row) {
            list->AddString(table_[row].name);
            if (value_ != nullptr && table_[row].value == static_cast<int>(*value_))
                list->SetCurSel(row);
        }
    }

    const VALUE_NAME* table_;
    E* value_ = nullptr;
    E remembered_{};
    int width_ = 0;
    WinEnum control_;
};

// The editor of a structure: its children are the member rows, plus one
// entry (member -1) for the roll-up of each nested structure.
class STRUCTURE_WIN_ELEMENT : public BASE_WIN_ELEMENT {
public:
    void AddChild(const GCPTR<BASE_WIN_ELEMENT>& element, int member);
    int IsModified() const override;
    void RememberValue() override;
    // The rows of the structure at depth 1, nested editors' rows too at
    // greater depths.
    int GetHeight(int depth) const override;
    void SetWidth(int width) override;
};

// The roll-up row of a nested structure, with the holder window of its
// editor (made in the parent, handed to the roll-up by HoldEditor).
class ROLLUP_WIN_ELEMENT : public BASE_WIN_ELEMENT {
public:
    static GCPTR<ROLLUP_WIN_ELEMENT> Create(const CORE::STRING& caption, WINDOW_HANDLE parent, int x, int y,
                                            int rowWidth);
    WINDOW_HANDLE HolderHandle() const { return holder_.Window(); }
    // Sizes the holder to the nested editor's height and hands it to the roll-up.
    void HoldEditor(int height);
    int GetHeight(int depth) const override { return depth == 0 ? 0 : kRollUpRowHeight; }
    void SetWidth(int width) override;
    // Its own eighth operation, which does nothing.
    virtual void Reserved() {}
    WinRollUp& Control() { return rollUp_; }
    BASE_WIN& Holder() { return holder_; }

private:
    WinRollUp rollUp_;
    BASE_WIN holder_;
    int width_ = 0;
};

}  // namespace OTI
