#pragma once

// FUNCTION_REF<R(ARGS...)>: a non-owning reference to any callable, so that
// container code taking a comparison or a visitor can live in a .cpp file.
// The callable must outlive the call it is passed to. (The address is taken
// with the builtin behind std::addressof, which spares every container header
// the whole of <memory>.)

#include <type_traits>
#include <utility>

namespace CORE {

template <class SIGNATURE>
class FUNCTION_REF;

template <class R, class... ARGS>
class FUNCTION_REF<R(ARGS...)> {
public:
    // Implicit on purpose: any callable converts.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FUNCTION_REF> &&
             !std::is_function_v<std::remove_reference_t<F>> && std::is_invocable_r_v<R, F&, ARGS...>)
        FUNCTION_REF(F&& f)
    noexcept
        : target_{.object = const_cast<void*>(static_cast<const void*>(__builtin_addressof(f)))},
          call_([](TARGET target, ARGS... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(target.object))(std::forward<ARGS>(args)...);
          }) {}
    FUNCTION_REF(R (*function)(ARGS...))
    noexcept
        : target_{.function = function}, call_([](TARGET target, ARGS... args) -> R {
              return target.function(std::forward<ARGS>(args)...);
          }) {}

    R operator()(ARGS... args) const { return call_(target_, std::forward<ARGS>(args)...); }

private:
    union TARGET {
        void* object;
        R (*function)(ARGS...);
    };
    TARGET target_;
    R (*call_)(TARGET, ARGS...);
};

}  // namespace CORE
