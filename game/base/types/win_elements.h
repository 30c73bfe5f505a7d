#pragma once

// The editing elements of the property editor, as far as the type model
// names them: the counted element base and the typed element whose
// prototype a member type keeps. The element classes over the control
// models are in edit_elements.h.

#include "base/types/type_info.h"
#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace OTI {

class BASE_WIN_ELEMENT : public REFERENCEABLE {
public:
    // A child element and the index of the member it edits (-1: kept alive
    // for no member).
    struct INFO_WIN_ELEMENT {
        GCPTR<BASE_WIN_ELEMENT> element;
        int member = -1;
    };

    // Nonzero when the value differs from the remembered value.
    virtual int IsModified() const { return 0; }
    // Keeps a copy of the current value as the remembered value.
    virtual void RememberValue() {}
    // Stores the control's state into the value.
    virtual void Apply() {}
    // Height in pixels, nested elements to the given depth (0 gives 0, a
    // negative depth counts everything).
    virtual int GetHeight(int depth) const = 0;
    // Resizes the controls to a new row width.
    virtual void SetWidth(int) {}

    CORE::ARRAY<INFO_WIN_ELEMENT> children;
};

template <class T>
class OTI_WIN_ELEMENT : public BASE_WIN_ELEMENT {
public:
    // A new element like this prototype, showing the value in the parent.
    virtual GCPTR<BASE_WIN_ELEMENT> Create(const CORE::STRING& label, WINDOW_HANDLE parent, T* value,
                                           int labelWidth, int x, int y, int rowWidth, int spare) const = 0;
    // Shows another value.
    virtual void Bind(T* value) = 0;
};

// Measures a label in the property editors' font (pixels); installed by the
// property editor. Without one, labels measure 0.
using LABEL_MEASURE = int (*)(const CORE::STRING& label);
LABEL_MEASURE* LabelMeasureHook();
int MeasureLabel(const CORE::STRING& label);

}  // namespace OTI
