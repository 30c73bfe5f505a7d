#pragma once

// Controllers: the per-object behaviour of the scene model. A controller is
// created unattached, put into an object's controller list, attached once
// (attached := 1, then Attach with the object), stepped every frame through
// Process while its object is visited, and leaves the list when Process
// answers 0 or an object operation removes it: an attached one then gets
// OnDetach and its listener's notification, then it is deleted. The owning
// object is never stored; it is passed to every call.
//
// Every controller class T derives from OBJECTCONTROLLERQ<T>, which supplies
// its type name, its clone and its program-wide type id:
//
//     class MY_CONTROLLER : public OBJECTCONTROLLERQ<MY_CONTROLLER> {
//     public:
//         static constexpr const char kClassName[] = "MY_CONTROLLER";  // type-list entry
//         static constexpr const char kTypeName[] = "C_MINE";          // GetTypeName
//         int Process(OBJECT& owner) override;
//     };
//     static WAKEUP<MY_CONTROLLER::TYPE_REGISTRATOR, 0> myControllerType;

#include "core/containers/array.h"
#include "core/text/strings.h"

class OBJECT;

// The extended-step ids of object controllers: none.
enum EMPTYCONTROLLERPROCESSEXID : int {};

template <class O, class E>
class CONTROLLER {
public:
    struct CONTROLLERPARAM {
        CORE::STRING name;
        CORE::STRING value;
    };
    using PARAMS = CORE::ARRAY<CONTROLLERPARAM>;

    // Told after OnDetach when the controller leaves its object.
    class LISTENER {
    public:
        virtual ~LISTENER() = default;
        virtual void OnControllerDetached(CONTROLLER* controller, O& owner) = 0;
    };

    virtual ~CONTROLLER() = default;

    // Parameters of the timeline key that placed the controller; ignored by default.
    virtual void SetParams(const PARAMS&) {}
    // The per-frame step; 0 asks to be removed.
    virtual int Process(O& owner) = 0;
    virtual int ProcessEx(O&, E) { return 1; }
    // Called once when the controller starts working on an object (the
    // caller has set the attached flag).
    virtual void Attach(O&) {}
    // Called for an attached controller when it leaves its object.
    virtual void OnDetach(O&) {}
    // An unattached copy with the same listener.
    virtual CONTROLLER* Clone() const = 0;
    // The class's type name ("C_LOD", "INTENTION6", ...).
    virtual const CORE::STRING& GetTypeName() const = 0;
    // The class's program-wide id (valid within one run).
    virtual int GetTypeId() const = 0;

    int attached = 0;
    LISTENER* listener = nullptr;

protected:
    CONTROLLER() = default;
    CONTROLLER(const CONTROLLER&) = default;
    CONTROLLER& operator=(const CONTROLLER&) = default;
};

using OBJECT_CONTROLLER = CONTROLLER<OBJECT, EMPTYCONTROLLERPROCESSEXID>;

// The controller type list: {class name, id} per registered class, ids
// counted from 0 in registration order.
namespace CONTROLLERQHELPERS {

struct TYPE {
    CORE::STRING name;
    int id = 0;
};
using TYPE_LIST = CORE::ARRAY<TYPE>;

// Appends {className, count before the append} and answers that id. It never
// looks for an existing entry: each class asks once, through its id cell.
int RegisterType(TYPE_LIST& list, const CORE::STRING& className);
// The same on the program's list (held from start-up level -2).
int RegisterType(const CORE::STRING& className);
// The program's list; null while its level is asleep.
const TYPE_LIST* GetTypeList();

}  // namespace CONTROLLERQHELPERS

template <class T, class O, class E>
class CONTROLLERQ : public CONTROLLER<O, E> {
public:
    // The class's id cell: one per class in the program (a function-local
    // static of the template), registered as "class <kClassName>" on first use.
    static int& TYPE_REGISTER() {
        static int id = CONTROLLERQHELPERS::RegisterType(CORE::STRING("class ") + T::kClassName);
        return id;
    }
    static const CORE::STRING& TypeName() {
        static const CORE::STRING name(T::kTypeName);
        return name;
    }

    // Requests the id cell when its start-up level wakes, so every class
    // compiled in gets its id at start-up:
    //     static WAKEUP<T::TYPE_REGISTRATOR, 0> holder;
    struct TYPE_REGISTRATOR {
        TYPE_REGISTRATOR() { TYPE_REGISTER(); }
    };

    const CORE::STRING& GetTypeName() const override { return TypeName(); }
    int GetTypeId() const override { return TYPE_REGISTER(); }
    CONTROLLER<O, E>* Clone() const override {
        T* copy = new T(static_cast<const T&>(*this));
        copy->attached = 0;
        return copy;
    }
};

template <class T>
using OBJECTCONTROLLERQ = CONTROLLERQ<T, OBJECT, EMPTYCONTROLLERPROCESSEXID>;
