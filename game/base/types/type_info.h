#pragma once

// Run-time descriptions of data types (OTI): one TYPEINFO per described type,
// through which generic code creates, copies, destroys, prints, parses,
// stores and edits values of a type it does not know when compiled. Types
// that other code looks up are registered under a 32-bit id in the type
// registry, which the start-up builds at level -1001; the structure
// descriptions register at -1000 and build their member lists at -999, when
// CONSTRUCT_TYPES is sent.

#include <cstdint>

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace OTI {

class BASE_WIN_ELEMENT;

// A window of the property editor (an opaque handle here).
using WINDOW_HANDLE = void*;

// Sent once at start-up (level -999): every structure description builds its
// member list and checks its layout.
struct CONSTRUCT_TYPES {};

class TYPEINFO {
public:
    TYPEINFO(std::uint32_t id, const CORE::STRING& typeName, const CORE::STRING& caption, int size,
             const CORE::STRING& name, const CORE::STRING& group);
    TYPEINFO(const TYPEINFO&) = delete;
    TYPEINFO& operator=(const TYPEINFO&) = delete;
    virtual ~TYPEINFO() = default;

    // The value as text lines "path = text\r\n", appended to out.
    virtual void ToText(CORE::STRING& out, const void* value, const CORE::STRING& path) const = 0;
    // Sets the part of the value that the member path names from the text.
    virtual void FromText(void* value, const CORE::STRING& path, const CORE::STRING& text) const = 0;
    // The editing element of the value in a property-editor window, or null
    // when the type has no editor.
    virtual GCPTR<BASE_WIN_ELEMENT> CreateWinElement(WINDOW_HANDLE parent, void* value, int labelWidth, int x,
                                                     int y, int rowWidth, int spare,
                                                     const CORE::STRING& label) const = 0;
    // Pixels of the label column a value of this type needs.
    virtual int GetLabelWidth(const CORE::STRING& label) const = 0;
    // Points an element made by CreateWinElement at another value.
    virtual void BindWinElement(const GCPTR<BASE_WIN_ELEMENT>& element, void* value) const = 0;

    // A new default value (free it with DeleteValue).
    virtual void* New() const = 0;
    virtual void DeleteValue(void* value) const = 0;
    // In-place construction; a null address does nothing.
    virtual void Construct(void* address) const = 0;
    virtual void CopyConstruct(void* address, const void* source) const = 0;
    virtual void Assign(void* address, const void* source) const = 0;
    // Destroys in place without freeing the memory.
    virtual void Destruct(void* address) const = 0;

    // A plain value is bytes: copied, zeroed and stored byte for byte.
    virtual bool IsPlain() const = 0;
    // Leading bytes of a value that are plain.
    virtual int GetPlainPrefixSize() const = 0;
    // True when Zero must leave values alone (every type of this program).
    virtual bool SkipsZeroFill() const { return true; }
    // The part behind the plain prefix: zeroed, written, read.
    virtual void ZeroTail(void* address) const = 0;
    virtual void WriteTail(const void* address, const GCPTR<VFS::OSTREAM>& stream) const = 0;
    virtual void ReadTail(void* address, const GCPTR<VFS::ISTREAM>& stream) const = 0;

    // Binary form: the plain prefix (the whole value when plain) as it lies
    // in memory, then the tail. A short read raises CORE::IOException.
    void Write(const void* address, const GCPTR<VFS::OSTREAM>& stream) const;
    void Read(void* address, const GCPTR<VFS::ISTREAM>& stream) const;
    // Zero filling, built on SkipsZeroFill (so it leaves values unchanged here).
    void Zero(void* address) const;

    // Reads lines "identifier = value" into a constructed value; members the
    // text does not name keep their values. A malformed text is a fatal error.
    void ParseObjectText(void* value, const CORE::STRING& text) const;

    const CORE::STRING& GetTypeName() const { return typeName_; }
    const CORE::STRING& GetCaption() const { return caption_; }
    const CORE::STRING& GetName() const { return name_; }
    const CORE::STRING& GetGroup() const { return group_; }
    int GetSize() const { return size_; }
    std::uint32_t GetId() const { return id_; }

private:
    CORE::STRING typeName_;
    CORE::STRING caption_;
    CORE::STRING name_;
    CORE::STRING group_;
    int size_;
    std::uint32_t id_;
};

// The registered description with that id (the earliest when several share
// it), or null.
TYPEINFO* FindType(std::uint32_t id);
// Appends a description to the registry (which does not own it).
void RegisterType(TYPEINFO* type);

// The readable native name of a type ("OLOGFONT", "CORE::STRING").
CORE::STRING NativeTypeName(const std::type_info& type);

}  // namespace OTI
