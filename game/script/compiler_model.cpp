/*
 * Builds operands and turns them into byte code collected in fragments. A fragment holds its code,
 * the calls still to be patched and the operand that code yields; appending one to another shifts
 * the call positions to their new base. Push takes a reference when it reads an object from a
 * variable or an element, and that reference must later pass to a frame slot or be released.
 * Operands already on the stack need no code to be pushed.
 */
#include "script/compiler_model.h"

namespace SCRIPT::COMPILE {

// Characters count as signed on every platform, and the sum wraps at 32 bits. "ab" gives 97 * 5 +
// 98 = 583, while a byte of 0xE9 adds -23.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 0;
    for (char c : name)
        hash = hash * 5u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return hash;
}

std::unique_ptr<OPERAND> OPERAND::Stack(const TYPE* type) {
    auto operand = std::make_unique<OPERAND>();
    operand->kind = kStack;
    operand->type = type;
    return operand;
}

std::unique_ptr<OPERAND> OPERAND::Constant(const TYPE* intType, std::int32_t value) {
    auto operand = std::make_unique<OPERAND>();
    operand->kind = kConstant;
    operand->type = intType;
    operand->value = value;
    return operand;
}

std::unique_ptr<OPERAND> OPERAND::Named(SYMBOL* symbol) {
    auto operand = std::make_unique<OPERAND>();
    operand->kind = kSymbol;
    operand->symbol = symbol;
    return operand;
}

const TYPE* OPERAND::ValueType() const {
    if (kind != kSymbol)
        return type;
    // Types, functions and import variables answer null, which callers use to reject an operand
    // that has no value.
    return symbol->IsVariable() ? symbol->type : nullptr;
}

void FRAGMENT::U16(std::uint32_t value) {
    code.push_back(static_cast<std::uint8_t>(value));
    code.push_back(static_cast<std::uint8_t>(value >> 8));
}

void FRAGMENT::I32(std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) code.push_back(static_cast<std::uint8_t>(word >> shift));
}

void FRAGMENT::Patch16(std::size_t at, std::uint32_t value) {
    code[at] = static_cast<std::uint8_t>(value);
    code[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Fixup positions count from the start of their own fragment, so each moves by the length already
// here: a target at 4 appended to 10 bytes of code becomes 14. The base must be read before the
// insert.
void FRAGMENT::AppendCopy(const FRAGMENT& other) {
    const std::size_t base = code.size();
    effects = effects || other.effects;
    code.insert(code.end(), other.code.begin(), other.code.end());
    for (CALL_FIXUP fixup : other.fixups) {
        fixup.raise += base;
        fixup.target += base;
        fixup.lower += base;
        fixups.push_back(fixup);
    }
}

void FRAGMENT::Append(FRAGMENT&& other) {
    AppendCopy(other);
    result = std::move(other.result);
    other.code.clear();
    other.fixups.clear();
    other.effects = false;
}

namespace {

void Variable(FRAGMENT& out, std::uint8_t opcode, std::int32_t offset, int size) {
    out.U8(opcode);
    out.U16(static_cast<std::uint32_t>(offset));
    out.U16(static_cast<std::uint32_t>(size));
}

void AddReferenceIfObject(FRAGMENT& out, const TYPE* type) {
    if (type->object)
        out.U8(kAddReference);
}

}  // namespace

void FRAGMENT::Push(const OPERAND& operand) {
    switch (operand.kind) {
        case OPERAND::kStack:
            return;
        case OPERAND::kConstant:
            U8(kPushConstant);
            I32(operand.value);
            return;
        case OPERAND::kElement:
            // The index is computed anew on every read.
            Push(*operand.array);
            // Copied rather than moved, so the operand keeps its index code for a later read.
            AppendCopy(*operand.index);
            Push(*operand.index->result);
            U8(kLoadElement);
            AddReferenceIfObject(*this, operand.type);
            return;
        case OPERAND::kSymbol:
            break;
    }
    const SYMBOL& symbol = *operand.symbol;
    if (symbol.kind == SYMBOL_KIND::kFrame)
        Variable(*this, kFromFrame, symbol.offset, symbol.type->size);
    else if (symbol.IsStatic())
        Variable(*this, kFromStatic, symbol.offset, symbol.type->size);
    else
        return;
    AddReferenceIfObject(*this, symbol.type);
}

void FRAGMENT::PushForTest(const OPERAND& operand) {
    if (operand.kind == OPERAND::kSymbol && operand.symbol->kind == SYMBOL_KIND::kFrame)
        Variable(*this, kFromFrame, operand.symbol->offset, operand.symbol->type->size);
    else if (operand.kind == OPERAND::kSymbol && operand.symbol->IsStatic())
        Variable(*this, kFromStatic, operand.symbol->offset, operand.symbol->type->size);
    else
        Push(operand);
}

// Emits nothing when it answers false, so the caller can fall back to another form.
bool FRAGMENT::PushAddress(const OPERAND& operand) {
    if (operand.kind != OPERAND::kSymbol)
        return false;
    if (operand.symbol->kind == SYMBOL_KIND::kFrame)
        U8(kFrameAddressOf);
    else if (operand.symbol->IsStatic())
        U8(kStaticAddressOf);
    else
        return false;
    U16(static_cast<std::uint32_t>(operand.symbol->offset));
    return true;
}

// Leaves the slot with a reference of its own. For a stack operand the value also stays on the
// stack with its reference, hence the extra one; the other kinds push a value, store it and drop
// the word, handing the pushed reference to the slot.
void FRAGMENT::CopyToFrame(const OPERAND& operand, std::int32_t slot) {
    const TYPE* type = operand.ValueType();
    if (type == nullptr)
        return;
    const int size = type->size;
    switch (operand.kind) {
        case OPERAND::kStack:
            Variable(*this, kToFrame, slot, size);
            AddReferenceIfObject(*this, type);
            return;
        case OPERAND::kConstant:
        case OPERAND::kElement:
            Push(operand);
            break;
        case OPERAND::kSymbol:
            // The variable already lives in that slot, so there is nothing to copy and no
            // reference to add.
            if (operand.symbol->kind == SYMBOL_KIND::kFrame && operand.symbol->offset == slot)
                return;
            Push(operand);
            break;
    }
    Variable(*this, kToFrame, slot, size);
    U8(kDrop);
    U16(static_cast<std::uint32_t>(size));
}

void FRAGMENT::Release(const OPERAND& operand) {
    const TYPE* type = operand.ValueType();
    if (type == nullptr)
        return;
    if (operand.kind == OPERAND::kStack) {
        if (type->object)
            U8(kReleaseReference);
        // A void result has left no word on the stack to drop.
        if (type->size != 0) {
            U8(kDrop);
            U16(static_cast<std::uint32_t>(type->size));
        }
        return;
    }
    // Constants, elements and plain variables own no reference that could be given up here.
    if (operand.kind != OPERAND::kSymbol || !type->object)
        return;
    // Push the value (a reference), give up that one and the variable's,
    // drop the word.
    Push(operand);
    // For a variable holding the only reference the count goes from 1 to 2 with the push, then to
    // 1 and to 0.
    U8(kReleaseReference);
    U8(kReleaseReference);
    U8(kDrop);
    U16(4);
}

}  // namespace SCRIPT::COMPILE
