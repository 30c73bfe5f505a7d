#pragma once

// Class factories: objects made by group and class name.
//
// A factory derives from CORE::CFACTORY<T> (T: the interface its objects
// implement) and is held by a start-up holder, so it exists from its level on
// and enters the registry at the next CORE::REGISTER_FACTORIES_EVENT:
//
//     class TGA_READER_FACTORY : public CORE::CFACTORY<BITMAPIO::BITMAPI3> {
//         STRING GetClassName() const override { return "TGA"; }
//         STRING GetGroupName() const override { return "BITMAPI3"; }
//         BITMAPIO::BITMAPI3* CreateInstance(REFERENCEABLE*) override { return new TGA_READER(); }
//     };
//     static WAKEUP<TGA_READER_FACTORY, 0> tgaReaderFactory;
//
//     auto* reader = CORE::CreateObjectAs<BITMAPIO::BITMAPI3>("BITMAPI3", "TGA");

#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace CORE {

// The factory base: a receiver of REGISTER_FACTORIES_EVENT that registers
// itself the first time the event reaches it and unregisters when destroyed.
class RAW_FACTORY : public subscriber2<REGISTER_FACTORIES_EVENT> {
public:
    RAW_FACTORY() = default;
    // For factories that live in a channel of their own (tests).
    explicit RAW_FACTORY(EVENT_CHANNEL& channel) : ::subscriber2<REGISTER_FACTORIES_EVENT>(channel) {}
    ~RAW_FACTORY() override;

    // The receiving operation: registers once.
    void OnEvent(REGISTER_FACTORIES_EVENT* event) final;
    void Register();
    bool IsRegistered() const { return registered_; }

    virtual STRING GetClassName() const = 0;
    virtual STRING GetGroupName() const = 0;
    // A new object; argument may be null. Held by a counted reference during
    // the call.
    virtual void* Create(GCPTR<REFERENCEABLE> argument) = 0;

private:
    bool registered_ = false;
};

// A factory of objects of interface T.
template <class T>
class CFACTORY : public RAW_FACTORY {
public:
    using RAW_FACTORY::RAW_FACTORY;
    using INTERFACE = T;

    virtual T* CreateInstance(REFERENCEABLE* argument) = 0;
    void* Create(GCPTR<REFERENCEABLE> argument) override { return CreateInstance(argument.Get()); }
};

// Registers under group + "/" + class name. A second factory with that key
// raises DuplicateClassDefinitionException (the first stays); registering
// before the factory registry's level woke is a panic.
void RegisterFactory(RAW_FACTORY* factory);
// Removes the entry whose value is this factory (nothing when none).
void UnregisterFactory(RAW_FACTORY* factory);
// The registered factory of group + "/" + class name, or null.
RAW_FACTORY* FindFactory(const STRING& group, const STRING& className);

// An object made by the factory registered under group + "/" + class name;
// ClassNotFoundException ("<key>: class not found") when there is none.
void* CreateObject(const STRING& group, const STRING& className, GCPTR<REFERENCEABLE> argument = nullptr);

// CreateObject for a group whose factories are CFACTORY<T>.
template <class T>
T* CreateObjectAs(const STRING& group, const STRING& className, GCPTR<REFERENCEABLE> argument = nullptr) {
    return static_cast<T*>(CreateObject(group, className, std::move(argument)));
}

}  // namespace CORE
