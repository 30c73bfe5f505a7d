#pragma once

// Test support: an interface implementation installed for the life of the
// object, in place of whatever was installed (which comes back afterwards).

#include "base/interfaces.h"

namespace GAME_TESTING {

template <class T>
class SCOPED_INTERFACE {
public:
    explicit SCOPED_INTERFACE(T& implementation) : previous_(GAME::Installed<T>()) {
        GAME::Remove<T>();
        GAME::Install(implementation);
    }
    ~SCOPED_INTERFACE() {
        GAME::Remove<T>();
        if (previous_ != nullptr)
            GAME::Install(*previous_);
    }
    SCOPED_INTERFACE(const SCOPED_INTERFACE&) = delete;
    SCOPED_INTERFACE& operator=(const SCOPED_INTERFACE&) = delete;

private:
    T* previous_;
};

}  // namespace GAME_TESTING
