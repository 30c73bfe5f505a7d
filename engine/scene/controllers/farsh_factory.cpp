/*
 * Binds keywords to the member variables of a factory through small typed wrappers, then runs text
 * parsing, binary reading, binary writing and printing over that one list. The order of
 * declaration is also the binary layout, so reordering the declarations changes which stored value
 * lands in which variable. Each factory links itself into a shared list on construction and
 * unlinks itself on destruction, and Find searches that list.
 */
#include "scene/controllers/farsh_factory.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/base/byte_order.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace REGISTRY {

namespace {

// A function-local static, so a factory constructed during static initialisation finds the list
// ready, and the list is destroyed after that factory.
CORE::LIST<FARSH_CONTROLLER_FACTORY*>& FactoryList() {
    static CORE::LIST<FARSH_CONTROLLER_FACTORY*> list;
    return list;
}

void WriteInt32(VFS::OSTREAM& stream, std::int32_t value) {
    unsigned char bytes[4];
    CORE::StoreLEInt32(bytes, value);
    stream.Write(bytes, 4);
}

std::uint32_t ReadUInt32(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    return CORE::LoadLE32(bytes);
}

}  // namespace

template <class T>
class FARSH_CONTROLLER_FACTORY::TWRAPPER : public WRAPPER {
public:
    explicit TWRAPPER(T& variable) : value_(&variable) {}

    int Parse(const char* token, FARSH_LOAD::LINE& line) override {
        if constexpr (std::is_same_v<T, float>)
            return FARSH_LOAD::ReadValue(name.c_str(), token, line, *value_);
        else
            return FARSH_LOAD::ReadInt(name.c_str(), token, line, *value_);
    }
    // The copy keeps the same pointer, so it still reads and writes the factory's own variable.
    WRAPPER* Clone() const override { return new TWRAPPER(*this); }
    void ReadBinary(VFS::ISTREAM& stream) override {
        const std::uint32_t bits = ReadUInt32(stream);
        // Moves raw bits, not a converted number: a float 1.0 is the bytes 00 00 80 3F in the
        // stream.
        std::memcpy(value_, &bits, 4);
    }
    void WriteBinary(VFS::OSTREAM& stream) const override {
        std::int32_t bits;
        std::memcpy(&bits, value_, 4);
        WriteInt32(stream, bits);
    }
    CORE::STRING ToText() const override {
        if constexpr (std::is_same_v<T, float>)
            return CORE::STRING().Format("%f", static_cast<double>(*value_));
        else
            return CORE::STRING().Format("%d", *value_);
    }

private:
    // The binary methods copy exactly four bytes in and out of the variable.
    static_assert(sizeof(T) == 4);
    T* value_;
};

class FARSH_CONTROLLER_FACTORY::STRING_WRAPPER : public WRAPPER {
public:
    explicit STRING_WRAPPER(CORE::STRING& variable) : value_(&variable) {}

    int Parse(const char* token, FARSH_LOAD::LINE& line) override {
        return FARSH_LOAD::ReadString(name.c_str(), token, line, *value_);
    }
    WRAPPER* Clone() const override { return new STRING_WRAPPER(*this); }
    void ReadBinary(VFS::ISTREAM& stream) override { *value_ = VFS::STREAM::ReadString(stream); }
    void WriteBinary(VFS::OSTREAM& stream) const override {
        WriteInt32(stream, stream.WritePoolString(*value_));
    }
    CORE::STRING ToText() const override {
        return value_->IsEmpty() ? CORE::STRING("' '") : "'" + *value_ + "'";
    }

private:
    CORE::STRING* value_;
};

FARSH_CONTROLLER_FACTORY::FARSH_CONTROLLER_FACTORY() {
    // The node is kept so that the destructor can unlink this factory without searching the list.
    listNode_ = FactoryList().PushFront(this);
}

FARSH_CONTROLLER_FACTORY::~FARSH_CONTROLLER_FACTORY() {
    parameters_.Clear();
    FactoryList().Erase(listNode_);
}

void FARSH_CONTROLLER_FACTORY::Declare(const WRAPPER& wrapper, const CORE::STRING& parameterName) {
    // The wrapper passed in is a temporary without a name, so the list owns a clone and the name
    // is set on that clone.
    parameters_.Add(std::unique_ptr<WRAPPER>(wrapper.Clone()));
    parameters_[parameters_.Count() - 1]->name = parameterName;
}

void FARSH_CONTROLLER_FACTORY::DeclareParameter(const CORE::STRING& parameterName, float& variable) {
    Declare(TWRAPPER<float>(variable), parameterName);
}

void FARSH_CONTROLLER_FACTORY::DeclareParameter(const CORE::STRING& parameterName, int& variable) {
    Declare(TWRAPPER<int>(variable), parameterName);
}

void FARSH_CONTROLLER_FACTORY::DeclareParameter(const CORE::STRING& parameterName, CORE::STRING& variable) {
    Declare(STRING_WRAPPER(variable), parameterName);
}

int FARSH_CONTROLLER_FACTORY::ParseToken(const char* token, FARSH_LOAD::LINE& line) {
    // Going backward means that of two parameters with the same name the later declaration takes
    // the token.
    for (int i = parameters_.Count() - 1; i >= 0; --i) {
        if (parameters_[i]->Parse(token, line))
            return 1;
    }
    return 0;
}

void FARSH_CONTROLLER_FACTORY::ReadSections(VFS::ISTREAM& stream) {
    // Reads values only. WriteBinary puts a four-byte tag before them, so the stream must already
    // stand past it.
    for (const std::unique_ptr<WRAPPER>& parameter : parameters_) parameter->ReadBinary(stream);
}

void FARSH_CONTROLLER_FACTORY::WriteBinary(VFS::OSTREAM& stream) const {
    stream.Write("FARS", 4);
    for (const std::unique_ptr<WRAPPER>& parameter : parameters_) parameter->WriteBinary(stream);
}

const CORE::LIST<FARSH_CONTROLLER_FACTORY*>& FARSH_CONTROLLER_FACTORY::GetList() {
    return FactoryList();
}

FARSH_CONTROLLER_FACTORY* FARSH_CONTROLLER_FACTORY::Find(const CORE::STRING& className) {
    // The list runs from newest to oldest, so the newest of several factories with one class name
    // is found.
    for (FARSH_CONTROLLER_FACTORY* factory : FactoryList()) {
        const CORE::STRING name = factory->GetClassName();
        if (name.Length() == className.Length() && name == className)
            return factory;
    }
    return nullptr;
}

void FARSH_CONTROLLER_FACTORY::FREEHASH_HELPER::OnEvent(FREEHASH_EVENT*) {
    PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().DeleteAll();
}

}  // namespace REGISTRY
