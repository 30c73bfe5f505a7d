#pragma once

// Controller factories with named parameters. A farsh factory declares its
// parameters once, each a wrapper binding a keyword to one of its member
// variables; the same list then resets the values to their defaults, reads
// them from a keyword text file ("RadiusCoef = 2.5 ; comment"), reads them
// from the binary form ("FARS" and the values in declaration order, strings
// as string-pool indices) and prints them as text:
//
//     class SHADOW_FACTORY : public REGISTRY::FARSH_CONTROLLER_FACTORY {
//     public:
//         SHADOW_FACTORY() {
//             DeclareParameter("Name", name_);
//             DeclareParameter("RadiusCoef", radiusCoef_);
//         }
//         CORE::STRING GetClassName() const override { return "C_SHADOW"; }
//         void SetDefaults() override { name_ = ""; radiusCoef_ = 1.0f; }
//         OBJECT_CONTROLLER* CreateController() override;
//     private:
//         CORE::STRING name_;
//         float radiusCoef_ = 1.0f;
//     };
//     static WAKEUP<SHADOW_FACTORY, 0> shadowFactory;
//
// Every farsh factory of the program is listed (newest first) so that tools
// find one by its class name.

#include <memory>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/runtime/controller.h"
#include "core/runtime/events.h"
#include "render/device/geometry_backlog.h"
#include "scene/records/keyword_file_factory.h"
#include "vfs/streams/streams.h"

namespace REGISTRY {

class FARSH_CONTROLLER_FACTORY : public FARSH_FACTORY<OBJECT_CONTROLLER> {
public:
    // One named parameter bound to a variable of its factory.
    class WRAPPER {
    public:
        virtual ~WRAPPER() = default;
        // 1 when the token is this parameter's name (compared without regard
        // to case) and its value was taken from the line; 0 otherwise.
        // A missing value raises FARSH_LOAD::FL_EXCEPTION.
        virtual int Parse(const char* token, FARSH_LOAD::LINE& line) = 0;
        virtual WRAPPER* Clone() const = 0;
        virtual void ReadBinary(VFS::ISTREAM& stream) = 0;
        virtual void WriteBinary(VFS::OSTREAM& stream) const = 0;
        // The value as it follows "name = " in a keyword file.
        virtual CORE::STRING ToText() const = 0;
        virtual int IsParameter() const { return 1; }

        CORE::STRING name;
    };
    // float ("%f", 4 bytes) and int ("%d", 4 bytes little-endian).
    template <class T>
    class TWRAPPER;
    // A string in quotes ("'value'", a string-pool index).
    class STRING_WRAPPER;

    using PARAMETERS = CORE::ARRAY<std::unique_ptr<WRAPPER>>;

    FARSH_CONTROLLER_FACTORY();
    FARSH_CONTROLLER_FACTORY(const FARSH_CONTROLLER_FACTORY&) = delete;
    FARSH_CONTROLLER_FACTORY& operator=(const FARSH_CONTROLLER_FACTORY&) = delete;
    ~FARSH_CONTROLLER_FACTORY() override;

    CORE::STRING GetGroupName() const final { return "CONTROLLER"; }

    // Stores the default value in every parameter variable.
    virtual void SetDefaults() = 0;
    // A new controller from the current parameter values.
    virtual OBJECT_CONTROLLER* CreateController() = 0;

    // Offers a keyword to the parameters, the last declared first; 1 when
    // one took it.
    int ParseToken(const char* token, FARSH_LOAD::LINE& line);
    // The binary form: "FARS", then every value in declaration order.
    void WriteBinary(VFS::OSTREAM& stream) const;
    const PARAMETERS& GetParameters() const { return parameters_; }

    // The program's farsh factories, the newest first.
    static const CORE::LIST<FARSH_CONTROLLER_FACTORY*>& GetList();
    // The listed factory whose class name is exactly className, or null.
    static FARSH_CONTROLLER_FACTORY* Find(const CORE::STRING& className);

protected:
    void DeclareParameter(const CORE::STRING& parameterName, float& variable);
    void DeclareParameter(const CORE::STRING& parameterName, int& variable);
    void DeclareParameter(const CORE::STRING& parameterName, CORE::STRING& variable);

    void Begin() final { SetDefaults(); }
    int Keyword(const char* token, FARSH_LOAD::LINE& line) final { return ParseToken(token, line); }
    OBJECT_CONTROLLER* End() final { return CreateController(); }
    void ReadSections(VFS::ISTREAM& stream) final;

private:
    // Empties the shared controller prototypes when the record caches are freed.
    class FREEHASH_HELPER : public subscriber2<FREEHASH_EVENT> {
    public:
        void OnEvent(FREEHASH_EVENT*) override;
    };

    void Declare(const WRAPPER& wrapper, const CORE::STRING& parameterName);

    FREEHASH_HELPER freehash_;
    CORE::LIST<FARSH_CONTROLLER_FACTORY*>::NODE* listNode_ = nullptr;
    PARAMETERS parameters_;
};

}  // namespace REGISTRY
