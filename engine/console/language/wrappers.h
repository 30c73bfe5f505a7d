#pragma once

// Console wrappers: small value objects that bind a console name to its
// target. A command wrapper (FUNCTION_WRAPPER) can only be invoked with an
// argument text; a variable wrapper (VARIABLE_WRAPPER) can also print its
// value. The registry keeps a Clone of the wrapper a caller passes, so callers
// usually pass a temporary:
//
//     CONSOLE::RegisterVariable("m_alpha", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&alpha), 1, 0);
//
// Wrappers never reject text: what a number parser cannot read counts as 0.
// Colour and vector texts must carry all three numbers; otherwise the target
// keeps its old value.

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "core/text/strings.h"

namespace CONSOLE {

class FUNCTION_WRAPPER {
public:
    virtual ~FUNCTION_WRAPPER() = default;
    // Sets the target from the text (variables) or runs the command.
    virtual void Invoke(const CORE::STRING& text) = 0;
    // A new heap copy of this wrapper.
    virtual FUNCTION_WRAPPER* Clone() const = 0;
};

class VARIABLE_WRAPPER : public FUNCTION_WRAPPER {
public:
    // The target's value as text.
    virtual void GetValue(CORE::STRING& out) const = 0;
};

// The boolean reading of a console text: "true" or "on" (without case), or a
// number whose atoi is not 0.
int IsTrueText(const char* text);
// "TRUE" or "FALSE".
const char* BoolText(int value);
// The console's number forms.
CORE::STRING FormatFloat(double value);  // "%g"

// Clone for a wrapper class D derived from BASE.
template <class D, class BASE>
class CLONEABLE : public BASE {
public:
    FUNCTION_WRAPPER* Clone() const override { return new D(static_cast<const D&>(*this)); }
};

// ---- variables over a target in memory ----

// A float (or double): atof, printed "%g".
template <class T>
class FP_NUMERIC_WRAPPER : public CLONEABLE<FP_NUMERIC_WRAPPER<T>, VARIABLE_WRAPPER> {
public:
    explicit FP_NUMERIC_WRAPPER(T* target) : target_(target) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    T* target_;
};

// An int (atol, "%ld") or an unsigned int (the full unsigned range, "%u").
template <class T>
class INTEGRAL_NUMERIC_WRAPPER : public CLONEABLE<INTEGRAL_NUMERIC_WRAPPER<T>, VARIABLE_WRAPPER> {
public:
    explicit INTEGRAL_NUMERIC_WRAPPER(T* target) : target_(target) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    T* target_;
};

// An int flag: 1 or 0 by IsTrueText, printed "TRUE"/"FALSE".
class BOOL_WRAPPER : public CLONEABLE<BOOL_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit BOOL_WRAPPER(int* target) : target_(target) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    int* target_;
};

// Three floats r, g, b in 0..1, written and read as "(r,g,b)" with 0..255 channels.
class FRGB_WRAPPER : public CLONEABLE<FRGB_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit FRGB_WRAPPER(float* rgb) : rgb_(rgb) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    float* rgb_;
};

// A VECTOR3 as "(x,y,z)".
class VECTOR3_WRAPPER : public CLONEABLE<VECTOR3_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit VECTOR3_WRAPPER(VECTOR3* target) : target_(target) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    VECTOR3* target_;
};

// A STRING held elsewhere.
class STRING_WRAPPER : public CLONEABLE<STRING_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit STRING_WRAPPER(CORE::STRING* target) : target_(target) {}
    void Invoke(const CORE::STRING& text) override { *target_ = text; }
    void GetValue(CORE::STRING& out) const override { out = *target_; }

private:
    CORE::STRING* target_;
};

// A STRING of its own (the variables made by the "var" command).
class AUTOSTRING_WRAPPER : public CLONEABLE<AUTOSTRING_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit AUTOSTRING_WRAPPER(const CORE::STRING& value = CORE::STRING()) : value_(value) {}
    void Invoke(const CORE::STRING& text) override { value_ = text; }
    void GetValue(CORE::STRING& out) const override { out = value_; }

private:
    CORE::STRING value_;
};

// An engine setting by name: sets the run-time value, reads the current text.
class SETTINGSTRING_WRAPPER : public CLONEABLE<SETTINGSTRING_WRAPPER, VARIABLE_WRAPPER> {
public:
    explicit SETTINGSTRING_WRAPPER(const CORE::STRING& settingName) : setting_(settingName) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    CORE::STRING setting_;
};

// ---- variables over a setter and a getter ----
// A setter that does nothing makes a read-only variable.

class BIFUNCTIONAL_WRAPPER : public CLONEABLE<BIFUNCTIONAL_WRAPPER, VARIABLE_WRAPPER> {
public:
    using SETTER = void (*)(const CORE::STRING&);
    using GETTER = CORE::STRING (*)();
    BIFUNCTIONAL_WRAPPER(SETTER setter, GETTER getter) : setter_(setter), getter_(getter) {}
    void Invoke(const CORE::STRING& text) override { setter_(text); }
    void GetValue(CORE::STRING& out) const override { out = getter_(); }

private:
    SETTER setter_;
    GETTER getter_;
};

class BIFUNCTIONAL_BOOL_WRAPPER : public CLONEABLE<BIFUNCTIONAL_BOOL_WRAPPER, VARIABLE_WRAPPER> {
public:
    using SETTER = void (*)(int);
    using GETTER = int (*)();
    BIFUNCTIONAL_BOOL_WRAPPER(SETTER setter, GETTER getter) : setter_(setter), getter_(getter) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    SETTER setter_;
    GETTER getter_;
};

template <class T>
class BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER
    : public CLONEABLE<BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<T>, VARIABLE_WRAPPER> {
public:
    using SETTER = void (*)(T);
    using GETTER = T (*)();
    BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER(SETTER setter, GETTER getter) : setter_(setter), getter_(getter) {}
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    SETTER setter_;
    GETTER getter_;
};

class BIFUNCTIONAL_VECTOR3_WRAPPER : public CLONEABLE<BIFUNCTIONAL_VECTOR3_WRAPPER, VARIABLE_WRAPPER> {
public:
    using SETTER = void (*)(const VECTOR3&);
    using GETTER = VECTOR3 (*)();
    BIFUNCTIONAL_VECTOR3_WRAPPER(SETTER setter, GETTER getter) : setter_(setter), getter_(getter) {}
    // The setter is called only when the text holds all three numbers.
    void Invoke(const CORE::STRING& text) override;
    void GetValue(CORE::STRING& out) const override;

private:
    SETTER setter_;
    GETTER getter_;
};

// Read-only list: the elements, each in single quotes, joined by ", ".
class FUNCTIONAL_STRING_ARRAY_WRAPPER : public CLONEABLE<FUNCTIONAL_STRING_ARRAY_WRAPPER, VARIABLE_WRAPPER> {
public:
    using GETTER = CORE::ARRAY<CORE::STRING> (*)();
    explicit FUNCTIONAL_STRING_ARRAY_WRAPPER(GETTER getter) : getter_(getter) {}
    void Invoke(const CORE::STRING&) override {}
    void GetValue(CORE::STRING& out) const override;

private:
    GETTER getter_;
};

// A function of the text that counts as a variable with an empty value.
class CAL_WRAPPER1 : public CLONEABLE<CAL_WRAPPER1, VARIABLE_WRAPPER> {
public:
    using FUNCTION = void (*)(const CORE::STRING&);
    explicit CAL_WRAPPER1(FUNCTION function) : function_(function) {}
    void Invoke(const CORE::STRING& text) override { function_(text); }
    void GetValue(CORE::STRING& out) const override { out.Empty(); }

private:
    FUNCTION function_;
};

// ---- commands ----

// Runs the function; the text is ignored.
class CALL_WRAPPER0 : public CLONEABLE<CALL_WRAPPER0, FUNCTION_WRAPPER> {
public:
    using FUNCTION = void (*)();
    explicit CALL_WRAPPER0(FUNCTION function) : function_(function) {}
    void Invoke(const CORE::STRING&) override { function_(); }

private:
    FUNCTION function_;
};

// Runs the function with the text.
class CALL_WRAPPER1 : public CLONEABLE<CALL_WRAPPER1, FUNCTION_WRAPPER> {
public:
    using FUNCTION = void (*)(const CORE::STRING&);
    explicit CALL_WRAPPER1(FUNCTION function) : function_(function) {}
    void Invoke(const CORE::STRING& text) override { function_(text); }

private:
    FUNCTION function_;
};

// The numeric kinds are built once, in wrappers.cpp, for these types.
extern template class FP_NUMERIC_WRAPPER<float>;
extern template class FP_NUMERIC_WRAPPER<double>;
extern template class INTEGRAL_NUMERIC_WRAPPER<int>;
extern template class INTEGRAL_NUMERIC_WRAPPER<unsigned>;
extern template class BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<int>;
extern template class BIFUNCTIONAL_INTEGRAL_NUMERIC_WRAPPER<unsigned>;

}  // namespace CONSOLE
