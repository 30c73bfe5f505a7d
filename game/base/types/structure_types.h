#pragma once

// Structure types: a structure is described as an ordered list of members
// (identifier, caption, byte offset, member type) that prints, parses, edits
// and stores the whole value member by member, and whose layout is checked
// once against the real structure. Members of simple values get an anonymous
// member type assembled from a binary wrapper, a text wrapper and an editing
// prototype.

#include <memory>
#include <new>
#include <typeinfo>

#include "base/types/edit_elements.h"
#include "base/types/type_info.h"
#include "base/types/value_wrappers.h"
#include "base/types/win_elements.h"
#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/text/strings.h"

namespace OTI {

class STRUCTURE_MEMBERINFO {
public:
    // An anonymous type (id 0) is owned and deleted with the member; a
    // registered one is shared. An empty caption takes the identifier.
    STRUCTURE_MEMBERINFO(const CORE::STRING& identifier, const CORE::STRING& caption, int offset,
                         TYPEINFO* type);

    const CORE::STRING& GetIdentifier() const { return identifier_; }
    const CORE::STRING& GetCaption() const { return caption_; }
    int GetOffset() const { return offset_; }
    TYPEINFO& GetType() const { return *type_; }

    void* Address(void* structure) const { return static_cast<char*>(structure) + offset_; }
    const void* Address(const void* structure) const { return static_cast<const char*>(structure) + offset_; }

private:
    CORE::STRING identifier_;
    CORE::STRING caption_;
    int offset_;
    TYPEINFO* type_;
    std::unique_ptr<TYPEINFO> owned_;
};

class STRUCTURE_TYPEINFO : public TYPEINFO {
public:
    // Made plain, unchecked, without members, the plain prefix the whole size.
    STRUCTURE_TYPEINFO(std::uint32_t id, const CORE::STRING& typeName, const CORE::STRING& caption, int size,
                       const CORE::STRING& name, const CORE::STRING& group);

    void AddMember(std::unique_ptr<STRUCTURE_MEMBERINFO> member);
    void AddMember(const CORE::STRING& identifier, const CORE::STRING& caption, int offset, TYPEINFO* type);
    // Checks that the members follow each other without gaps and fill the
    // structure (fatal otherwise), and takes the plain prefix.
    void CheckLayout();

    int GetMemberCount() const { return members_.Count(); }
    const STRUCTURE_MEMBERINFO& GetMember(int index) const { return *members_[index]; }
    bool IsChecked() const { return checked_ != 0; }
    int GetFirstNonPlainIndex() const { return firstNonPlain_; }

    // Lines of every member under "prefix." (no dot for an empty prefix).
    void ToText(CORE::STRING& out, const void* value, const CORE::STRING& path) const override;
    // The member the path names (identifier, identifier.rest or
    // identifier[...].rest, without case); fatal for an unknown path.
    void FromText(void* value, const CORE::STRING& path, const CORE::STRING& text) const override;
    // A structure element with one row per member (a roll-up holding the
    // editor of a nested structure); null without control windows.
    GCPTR<BASE_WIN_ELEMENT> CreateWinElement(WINDOW_HANDLE parent, void* value, int labelWidth, int x, int y,
                                             int rowWidth, int spare,
                                             const CORE::STRING& label) const override;
    // The widest member label (a nested structure's own width plus 4).
    int GetLabelWidth(const CORE::STRING& label) const override;
    void BindWinElement(const GCPTR<BASE_WIN_ELEMENT>& element, void* value) const override;

    bool IsPlain() const override { return plain_ != 0; }
    int GetPlainPrefixSize() const override { return plainPrefix_; }
    // Each member from the first non-plain one on, in its own form.
    void ZeroTail(void* address) const override;
    void WriteTail(const void* address, const GCPTR<VFS::OSTREAM>& stream) const override;
    void ReadTail(void* address, const GCPTR<VFS::ISTREAM>& stream) const override;

private:
    int plain_ = 1;
    int checked_ = 0;
    CORE::ARRAY<std::unique_ptr<STRUCTURE_MEMBERINFO>> members_;
    int plainPrefix_;
    int firstNonPlain_ = 0;
};

// The description of the structure S: value operations from S itself, the
// member list built (once) on CONSTRUCT_TYPES by BuildMembers, then checked.
// The constructor registers the description.
template <class S>
class DESCRIBED_STRUCTURE : public STRUCTURE_TYPEINFO, public subscriber2<CONSTRUCT_TYPES> {
public:
    DESCRIBED_STRUCTURE(std::uint32_t id, const CORE::STRING& caption, const CORE::STRING& name,
                        const CORE::STRING& group)
        : STRUCTURE_TYPEINFO(id, NativeTypeName(typeid(S)), caption, sizeof(S), name, group) {
        RegisterType(this);
    }

    void* New() const override { return new S(); }
    void DeleteValue(void* value) const override { delete static_cast<S*>(value); }
    void Construct(void* address) const override {
        if (address)
            new (address) S();
    }
    void CopyConstruct(void* address, const void* source) const override {
        if (address)
            new (address) S(*static_cast<const S*>(source));
    }
    void Assign(void* address, const void* source) const override {
        *static_cast<S*>(address) = *static_cast<const S*>(source);
    }
    void Destruct(void* address) const override { static_cast<S*>(address)->~S(); }

    void OnEvent(CONSTRUCT_TYPES*) override {
        if (IsChecked())
            return;
        BuildMembers();
        CheckLayout();
    }

protected:
    virtual void BuildMembers() = 0;
};

// The anonymous type of a member of type T (an int, an enumeration, a
// STRING): id 0, group "CONTROLLER", size sizeof(T). It owns its wrappers
// and its editing prototype (which may be null).
template <class T>
class STRUCTURE_MEMBERINFO_TYPEINFO_BASE : public TYPEINFO {
public:
    STRUCTURE_MEMBERINFO_TYPEINFO_BASE(std::unique_ptr<BINARY_WRAPPER_BASE<T>> binary,
                                       std::unique_ptr<TEXT_WRAPPER_BASE<T>> text,
                                       std::unique_ptr<OTI_WIN_ELEMENT<T>> prototype = nullptr)
        : TYPEINFO(0, NativeTypeName(typeid(T)), "", sizeof(T), "", "CONTROLLER"),
          binary_(std::move(binary)),
          text_(std::move(text)),
          prototype_(std::move(prototype)) {}

    void ToText(CORE::STRING& out, const void* value, const CORE::STRING& path) const override {
        out += path;
        out += " = ";
        out += text_->ToText(Of(value));
        out += "\r\n";
    }
    void FromText(void* value, const CORE::STRING&, const CORE::STRING& text) const override {
        text_->FromText(Of(value), text);
    }
    GCPTR<BASE_WIN_ELEMENT> CreateWinElement(WINDOW_HANDLE parent, void* value, int labelWidth, int x, int y,
                                             int rowWidth, int spare,
                                             const CORE::STRING& label) const override {
        if (!prototype_)
            return nullptr;
        return prototype_->Create(label, parent, static_cast<T*>(value), labelWidth, x, y, rowWidth, spare);
    }
    int GetLabelWidth(const CORE::STRING& label) const override { return MeasureLabel(label); }
    void BindWinElement(const GCPTR<BASE_WIN_ELEMENT>& element, void* value) const override {
        if (auto* typed = dynamic_cast<OTI_WIN_ELEMENT<T>*>(element.Get()))
            typed->Bind(static_cast<T*>(value));
    }

    void* New() const override { return new T(); }
    void DeleteValue(void* value) const override { delete static_cast<T*>(value); }
    // Default-initialises: an int keeps its bytes, a STRING becomes empty.
    void Construct(void* address) const override {
        if (address)
            new (address) T;
    }
    void CopyConstruct(void* address, const void* source) const override {
        if (address)
            new (address) T(*static_cast<const T*>(source));
    }
    void Assign(void* address, const void* source) const override {
        Of(address) = *static_cast<const T*>(source);
    }
    void Destruct(void* address) const override { Of(address).~T(); }

    bool IsPlain() const override { return binary_->IsPlain(); }
    int GetPlainPrefixSize() const override { return IsPlain() ? static_cast<int>(sizeof(T)) : 0; }
    void ZeroTail(void* address) const override {
        if (!IsPlain())
            binary_->Reset(Of(address));
    }
    void WriteTail(const void* address, const GCPTR<VFS::OSTREAM>& stream) const override {
        binary_->Write(*static_cast<const T*>(address), stream);
    }
    void ReadTail(void* address, const GCPTR<VFS::ISTREAM>& stream) const override {
        binary_->Read(Of(address), stream);
    }

private:
    static T& Of(void* value) { return *static_cast<T*>(value); }
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }

    std::unique_ptr<BINARY_WRAPPER_BASE<T>> binary_;
    std::unique_ptr<TEXT_WRAPPER_BASE<T>> text_;
    std::unique_ptr<OTI_WIN_ELEMENT<T>> prototype_;
};

// Member types of the common kinds.
TYPEINFO* NewIntMemberType();     // decimal
TYPEINFO* NewFlagMemberType();    // TRUE / FALSE
TYPEINFO* NewStringMemberType();  // quoted, counted or pooled
template <class E>
TYPEINFO* NewEnumMemberType(const VALUE_NAME* table) {
    return new STRUCTURE_MEMBERINFO_TYPEINFO_BASE<E>(
        std::make_unique<BINARY_WRAPPER_BASE_INT<E>>(),
        std::make_unique<ENUM_TEXT_WRAPPER<E>>(table, std::make_unique<TEXT_WRAPPER_BASE_INT<E>>(), 1),
        std::make_unique<ENUM_WIN_ELEMENT<E>>(table));
}

}  // namespace OTI
