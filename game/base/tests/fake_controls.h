/*
 * Replaces real windows and the clipboard with objects in memory, so that code using the control
 * factory and clipboard interfaces can be driven and inspected by a test. FAKE_CONTROLS and
 * FAKE_CLIPBOARD register themselves on construction and clear the registration on destruction, so
 * two of the same kind must not overlap. Created windows belong to the caller, while the links
 * between parent and child own nothing.
 */
#pragma once

// A fake control set for the property-editor models: windows are plain
// records in a tree, lists keep their rows, check boxes their state.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/types/win_controls.h"
#include "base/types/win_edit_line.h"

namespace OTI::TESTING {

class FAKE_WINDOW : public CONTROL_WINDOW {
public:
    FAKE_WINDOW(CONTROL_KIND kind, CONTROL_WINDOW* parent, const WIN_RECT& rect, const CORE::STRING& text)
        : kind(kind), text(text.c_str()), rect_(rect) {
        // SetParent reads the old parent, which its member initialiser has already set to null by
        // the time this body runs.
        SetParent(parent);
    }
    ~FAKE_WINDOW() override {
        SetParent(nullptr);
        // Children may outlive their parent, so their back links are cleared. Calling SetParent on
        // them instead would erase from children_ while it is being walked.
        for (FAKE_WINDOW* child : children_) child->parent_ = nullptr;
    }
    WIN_RECT GetRect() const override { return rect_; }
    void SetRect(const WIN_RECT& rect) override { rect_ = rect; }
    CONTROL_WINDOW* GetParent() const override { return parent_; }
    void SetParent(CONTROL_WINDOW* parent) override {
        // Leaving the old parent comes first, so a window is listed once at most; giving it the
        // same parent again moves it to the end.
        if (parent_ != nullptr)
            std::erase(parent_->children_, this);
        // The cast is unchecked: a parent must be null or a FAKE_WINDOW.
        parent_ = static_cast<FAKE_WINDOW*>(parent);
        if (parent_ != nullptr)
            parent_->children_.push_back(this);
    }
    int ChildCount() const override { return static_cast<int>(children_.size()); }
    // The index must lie between 0 and ChildCount() - 1.
    CONTROL_WINDOW* GetChild(int index) const override { return children_[static_cast<std::size_t>(index)]; }
    void SetText(const CORE::STRING& value) override { text = value.c_str(); }
    void SetCheck(bool value) override { checked = value; }
    bool GetCheck() const override { return checked; }
    void ResetContent() override {
        rows.clear();
        selected = -1;
    }
    void AddString(const CORE::STRING& row) override { rows.emplace_back(row.c_str()); }
    void SetCurSel(int row) override { selected = row; }
    int GetCurSel() const override { return selected; }

    CONTROL_KIND kind;
    std::string text;
    bool checked = false;
    std::vector<std::string> rows;
    int selected = -1;

private:
    WIN_RECT rect_;
    FAKE_WINDOW* parent_ = nullptr;
    std::vector<FAKE_WINDOW*> children_;
};

// Installs itself for the lifetime of the object.
class FAKE_CONTROLS : public CONTROL_FACTORY {
public:
    FAKE_CONTROLS() { SetControlFactory(this); }
    ~FAKE_CONTROLS() override { SetControlFactory(nullptr); }
    std::unique_ptr<CONTROL_WINDOW> Create(CONTROL_KIND kind, CONTROL_WINDOW* parent, const WIN_RECT& rect,
                                           const CORE::STRING& text) override {
        ++created;
        return std::make_unique<FAKE_WINDOW>(kind, parent, rect, text);
    }
    int created = 0;
};

class FAKE_CLIPBOARD : public CLIPBOARD {
public:
    FAKE_CLIPBOARD() { SetClipboard(this); }
    ~FAKE_CLIPBOARD() override { SetClipboard(nullptr); }
    bool HasText() override { return full; }
    bool GetText(CORE::STRING& out) override {
        if (!full)
            return false;
        out = text.c_str();
        return true;
    }
    bool SetText(const CORE::STRING& value) override {
        text = value.c_str();
        full = true;
        return true;
    }
    std::string text;
    // Kept apart from the text, so that an empty string put on the clipboard still counts as text.
    bool full = false;
};

}  // namespace OTI::TESTING
