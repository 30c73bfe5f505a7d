/*
 * Lets code that holds only void pointers destroy, relocate, construct and copy runs of STRING
 * objects. Each operation takes a half-open range from first up to but not including last, so an
 * empty range does nothing in the loops. One stateless constant object serves every caller through
 * the ELEMENT_TRAITS interface.
 */
#include "core/containers/element_traits.h"
#include "core/text/strings.h"

namespace CORE {

static_assert(sizeof(STRING) == sizeof(char*), "STRING is relocated bitwise as one pointer");

// A STRING is one pointer to a counted buffer and holds no pointer to itself,
// so relocating it is a plain memory move.
class TRAITS_OF<STRING>::STRING_TRAITS final : public ELEMENT_TRAITS {
public:
    constexpr STRING_TRAITS() = default;

    void DestroyRange(void* first, void* last) const override {
        for (STRING* s = Cast(first); s != Cast(last); ++s) {
            s->~STRING();
        }
    }
    void MoveRange(void* destination, void* first, void* last) const override {
        // No constructor or destructor runs here: ownership of the buffers passes to the
        // destination, and the source must afterwards count as raw memory.
        MoveBytes(destination, first, last);
    }
    void ConstructRange(void* first, void* last) const override {
        for (STRING* s = Cast(first); s != Cast(last); ++s) {
            ::new (static_cast<void*>(s)) STRING();
        }
    }
    void CopyRange(void* destination, const void* first, const void* last) const override {
        // The loop assigns rather than constructs, so the destination must already hold live
        // STRINGs.
        STRING* to = Cast(destination);
        for (const STRING* s = static_cast<const STRING*>(first); s != static_cast<const STRING*>(last);
             ++s) {
            *to++ = *s;
        }
    }

private:
    static STRING* Cast(void* p) { return static_cast<STRING*>(p); }
};

const ELEMENT_TRAITS& TRAITS_OF<STRING>::Instance() {
    static constexpr STRING_TRAITS instance;
    return instance;
}

}  // namespace CORE
