#pragma once

// The editing elements of the property editor, as far as the type model
// names them: the counted element base and the typed element whose
// prototype a member type keeps. The windowed elements themselves come with
// the property-editor windows; until then member types have no prototypes
// and CreateWinElement answers null.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "services/type_info.h"

namespace OTI {

class BASE_WIN_ELEMENT : public REFERENCEABLE {
public:
    // Height in pixels, nested elements to the given depth (-1: all).
    virtual int GetHeight(int depth) const = 0;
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
