/*
 * Handles a structure value by walking an ordered member list and handing each member's type the
 * address at that member's offset. Text paths gain one identifier per nesting level when printed
 * and lose one when parsed. The list has to be filled before CheckLayout runs, because that pass
 * derives the plain prefix and the first non-plain index on which the binary and zeroing methods
 * rely. Editor rows carry their member index, so they can later be bound to another value.
 */
#include "base/types/structure_types.h"

#include "core/base/fatal_error.h"
#include "core/text/text.h"

namespace OTI {

namespace {

// What follows the identifier when the path names the member (null when it
// does not): empty for the identifier itself, the text after the dot for
// "identifier.rest", the text from the bracket for "identifier[...].rest".
const char* RestOfPath(const CORE::STRING& identifier, const CORE::STRING& path) {
    if (path.CompareNoCase(identifier) == 0)
        return "";
    // Skips the dot too: for the identifier Font, Font.Height leaves Height. The result points
    // into the characters of path, so it is usable only while path lives.
    if (CORE::MatchWildcardNoCase(identifier + ".*", path))
        return path.c_str() + identifier.Length() + 1;
    if (CORE::MatchWildcardNoCase(identifier + "[*].*", path))
        return path.c_str() + identifier.Length();
    return nullptr;
}

}  // namespace

// The type must not be null, since its id is read here. An anonymous type belongs to one member:
// giving the same one to two would delete it twice.
STRUCTURE_MEMBERINFO::STRUCTURE_MEMBERINFO(const CORE::STRING& identifier, const CORE::STRING& caption,
                                           int offset, TYPEINFO* type)
    : identifier_(identifier),
      caption_(caption.IsEmpty() ? identifier : caption),
      offset_(offset),
      type_(type),
      owned_(type->GetId() == 0 ? type : nullptr) {}

STRUCTURE_TYPEINFO::STRUCTURE_TYPEINFO(std::uint32_t id, const CORE::STRING& typeName,
                                       const CORE::STRING& caption, int size, const CORE::STRING& name,
                                       const CORE::STRING& group)
    : TYPEINFO(id, typeName, caption, size, name, group), plainPrefix_(size) {}

void STRUCTURE_TYPEINFO::AddMember(std::unique_ptr<STRUCTURE_MEMBERINFO> member) {
    members_.Add(std::move(member));
}

void STRUCTURE_TYPEINFO::AddMember(const CORE::STRING& identifier, const CORE::STRING& caption, int offset,
                                   TYPEINFO* type) {
    AddMember(std::make_unique<STRUCTURE_MEMBERINFO>(identifier, caption, offset, type));
}

// Example: members of 4, 4, 8 and 8 bytes, the third not plain, must lie at 0, 4, 8 and 16 in a
// structure of 24 bytes; the prefix becomes 8 and the first non-plain index 2. A nested structure
// reports itself plain until its own check, so it has to be checked before the structure that
// contains it.
void STRUCTURE_TYPEINFO::CheckLayout() {
    checked_ = 1;
    plain_ = 1;
    // Stays at the member count when every member is plain, which leaves the tail loops nothing to
    // do.
    int firstNonPlain = members_.Count();
    int offset = 0;
    int prefix = 0;
    for (int i = 0; i < members_.Count(); ++i) {
        const STRUCTURE_MEMBERINFO& member = *members_[i];
        if (member.GetOffset() != offset)
            CORE::FatalError("%s: invalid pack at member [%s]: expected offset %d, real %d\n",
                             GetTypeName().c_str(), member.GetIdentifier().c_str(), offset,
                             member.GetOffset());
        offset += member.GetType().GetSize();
        if (!member.GetType().IsPlain()) {
            if (plain_)
                firstNonPlain = i;
            // From here on plain members no longer extend the prefix, because it must be one
            // unbroken run from offset 0; the tail handles them.
            plain_ = 0;
        } else if (plain_) {
            prefix += member.GetType().GetSize();
        }
    }
    if (offset != GetSize())
        CORE::FatalError(
            "%s: component-wise sizeof (%d) and bitwise sizeof (%d) differ: probably unpacked structure\n",
            GetTypeName().c_str(), offset, GetSize());
    plainPrefix_ = prefix;
    firstNonPlain_ = firstNonPlain;
}

void STRUCTURE_TYPEINFO::ToText(CORE::STRING& out, const void* value, const CORE::STRING& path) const {
    const CORE::STRING prefix = path.IsEmpty() ? path : path + ".";
    for (const auto& member : members_)
        member->GetType().ToText(out, member->Address(value), prefix + member->GetIdentifier());
}

void STRUCTURE_TYPEINFO::FromText(void* value, const CORE::STRING& path, const CORE::STRING& text) const {
    for (const auto& member : members_) {
        // The first matching member in list order takes the text. For Font.Height the member Font
        // receives Height as its path and, if it is a structure, searches its own members for it.
        if (const char* rest = RestOfPath(member->GetIdentifier(), path)) {
            member->GetType().FromText(member->Address(value), rest, text);
            return;
        }
    }
    CORE::FatalError("%s: member does not belong to %s\n", path.c_str(), GetTypeName().c_str());
}

GCPTR<BASE_WIN_ELEMENT> STRUCTURE_TYPEINFO::CreateWinElement(WINDOW_HANDLE parent, void* value,
                                                             int labelWidth, int x, int y, int rowWidth,
                                                             int spare, const CORE::STRING& label) const {
    // Without control windows (the game has none) there is no editor.
    if (GetControlFactory() == nullptr)
        return nullptr;
    if (labelWidth == 0)
        labelWidth = GetLabelWidth(label);
    GCPTR<STRUCTURE_WIN_ELEMENT> element(new STRUCTURE_WIN_ELEMENT);
    int rowY = y;
    for (int i = 0; i < members_.Count(); ++i) {
        const STRUCTURE_MEMBERINFO& member = *members_[i];
        const TYPEINFO& type = member.GetType();
        if (dynamic_cast<const STRUCTURE_TYPEINFO*>(&type) != nullptr) {
            GCPTR<ROLLUP_WIN_ELEMENT> rollUp =
                ROLLUP_WIN_ELEMENT::Create(member.GetCaption(), parent, x, rowY, rowWidth);
            if (!rollUp)
                continue;
            // The 4 taken off here is the 4 that GetLabelWidth adds for a nested structure: with a
            // widest label of 60 it reports 64, and gets at least 60 back when the column was
            // measured that way. Coordinates restart at 0 because the parent is now the roll-up's
            // holder.
            GCPTR<BASE_WIN_ELEMENT> nested =
                type.CreateWinElement(rollUp->HolderHandle(), member.Address(value), labelWidth - 4, 0, 0,
                                      rowWidth - 8, spare, member.GetCaption());
            if (nested) {
                rollUp->HoldEditor(nested->GetHeight(2));
                // The nested editor keeps the member index so that BindWinElement reaches it; the
                // roll-up itself is added with -1, which binding passes over.
                element->AddChild(nested, i);
                rowY += kRollUpRowHeight;
            }
            element->AddChild(rollUp, -1);
            continue;
        }
        GCPTR<BASE_WIN_ELEMENT> row = type.CreateWinElement(parent, member.Address(value), labelWidth + 7, x,
                                                            rowY, rowWidth, spare, member.GetCaption());
        if (row) {
            element->AddChild(row, i);
            rowY += row->GetHeight(-1);
        }
    }
    return element;
}

int STRUCTURE_TYPEINFO::GetLabelWidth(const CORE::STRING&) const {
    int widest = 0;
    for (const auto& member : members_) {
        const TYPEINFO& type = member->GetType();
        const int nested = dynamic_cast<const STRUCTURE_TYPEINFO*>(&type) ? 4 : 0;
        const int width = type.GetLabelWidth(member->GetCaption()) + nested;
        if (width > widest)
            widest = width;
    }
    return widest;
}

void STRUCTURE_TYPEINFO::BindWinElement(const GCPTR<BASE_WIN_ELEMENT>& element, void* value) const {
    if (!element)
        return;
    // The stored index selects both the type and the offset, so the element must come from this
    // same description.
    for (const BASE_WIN_ELEMENT::INFO_WIN_ELEMENT& entry : element->children)
        if (entry.member >= 0 && entry.member < members_.Count())
            members_[entry.member]->GetType().BindWinElement(entry.element,
                                                             members_[entry.member]->Address(value));
}

// Also covers the plain members behind the first non-plain one, since the prefix ended before
// them. Each goes through Zero, so its own type's SkipsZeroFill decides whether anything changes.
void STRUCTURE_TYPEINFO::ZeroTail(void* address) const {
    for (int i = firstNonPlain_; i < members_.Count(); ++i)
        members_[i]->GetType().Zero(members_[i]->Address(address));
}

// Each member goes through the full Write, so a nested structure emits its own prefix and tail. No
// identifier or count is added here, which makes the member order part of the stored form;
// ReadTail has to follow the same order.
void STRUCTURE_TYPEINFO::WriteTail(const void* address, const GCPTR<VFS::OSTREAM>& stream) const {
    for (int i = firstNonPlain_; i < members_.Count(); ++i)
        members_[i]->GetType().Write(members_[i]->Address(address), stream);
}

void STRUCTURE_TYPEINFO::ReadTail(void* address, const GCPTR<VFS::ISTREAM>& stream) const {
    for (int i = firstNonPlain_; i < members_.Count(); ++i)
        members_[i]->GetType().Read(members_[i]->Address(address), stream);
}

TYPEINFO* NewIntMemberType() {
    return new STRUCTURE_MEMBERINFO_TYPEINFO_BASE<int>(std::make_unique<BINARY_WRAPPER_BASE<int>>(),
                                                       std::make_unique<INT_TEXT_WRAPPER>(),
                                                       std::make_unique<INT_WIN_ELEMENT>());
}

// The flag occupies a whole int in the structure, and CheckLayout counts sizeof(int) for it.
TYPEINFO* NewFlagMemberType() {
    return new STRUCTURE_MEMBERINFO_TYPEINFO_BASE<int>(std::make_unique<BINARY_WRAPPER_BASE<int>>(),
                                                       std::make_unique<BOOL_TEXT_WRAPPER>(),
                                                       std::make_unique<BOOL_WIN_ELEMENT>());
}

TYPEINFO* NewStringMemberType() {
    return new STRUCTURE_MEMBERINFO_TYPEINFO_BASE<CORE::STRING>(std::make_unique<STRING_BINARY_WRAPPER>(),
                                                                std::make_unique<STRING_TEXT_WRAPPER>(),
                                                                std::make_unique<STRING_WIN_ELEMENT>());
}

// Hands out the address of the one shared slot, so a caller installs its measuring function by
// writing through the pointer. Until then MeasureLabel gives 0.
LABEL_MEASURE* LabelMeasureHook() {
    static LABEL_MEASURE measure = nullptr;
    return &measure;
}

int MeasureLabel(const CORE::STRING& label) {
    const LABEL_MEASURE measure = *LabelMeasureHook();
    return measure ? measure(label) : 0;
}

}  // namespace OTI
