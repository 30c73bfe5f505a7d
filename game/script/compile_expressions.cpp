// The compiler's expressions: assignment, the binary levels, unary
// operators, calls, indexing and primaries, with overloads chosen by exact
// parameter types.

#include "script/script_parser.h"

namespace SCRIPT::COMPILE {

// Parses a whole expression, with assignment as the loosest level. A null result with no error
// means that no expression was found, and the caller decides whether that is allowed. The right
// side is parsed by this same method, so "a = b = 3" assigns 3 to b first and then b's result to
// a.
void PARSER::ParseExpression(FRAGMENT& target) {
    const NESTING nesting(*this);
    ParseLogical(target);
    if (target.result == nullptr)
        return;
    if (Next() != kAssign) {
        lexer_.PushBack();
        return;
    }
    FailIf(target.result->ValueType() == nullptr);
    ARGUMENTS arguments(2);
    // The left side moves into the first argument so that target can receive the code of the whole
    // assignment. Call fills it again.
    arguments[0].Append(std::move(target));
    ParseExpression(arguments[1]);
    FailIf(arguments[1].result == nullptr);
    Call(target, "@@=", arguments);
}

// Joins an already parsed left side with a right side read by the given method, which is the next
// tighter level. The callers loop over this, so operators of one level group to the left: in "8 -
// 3 - 2", target first becomes 8 - 3 and then takes the 2, giving 3.
void PARSER::Binary(FRAGMENT& target, int token, void (PARSER::*right)(FRAGMENT&)) {
    static const char* const kNames[] = {"@@+", "@@-", "@@*", "@@/", "@@%"};
    std::string name;
    switch (token) {
        case kPlus:
        case kMinus:
        case kStar:
        case kSlash:
        case kPercent:
            // Relies on the five token values being consecutive in the order of kNames. Reordering
            // the tokens would silently choose the wrong operator.
            name = kNames[token - kPlus];
            break;
        case kAndAnd:
            name = "@@&&";
            break;
        case kOrOr:
            name = "@@||";
            break;
        case kEqual:
            name = "@@==";
            break;
        case kNotEqual:
            name = "@@!=";
            break;
        case kLess:
            name = "@@<";
            break;
        case kLessEqual:
            name = "@@<=";
            break;
        case kGreater:
            name = "@@>";
            break;
        default:
            // Only kGreaterEqual should arrive here, as the callers test the token before they
            // call. A new binary token needs its own case, or it would be compiled as this one.
            name = "@@>=";
            break;
    }
    FailIf(target.result->ValueType() == nullptr);
    ARGUMENTS arguments(2);
    arguments[0].Append(std::move(target));
    (this->*right)(arguments[1]);
    FailIf(arguments[1].result == nullptr);
    Call(target, name, arguments);
}

// && and || share one level and group from the left, so "a || b && c" is read as "(a || b) && c".
void PARSER::ParseLogical(FRAGMENT& target) {
    ParseComparison(target);
    while (target.result != nullptr) {
        const int token = Next();
        if (token != kAndAnd && token != kOrOr) {
            lexer_.PushBack();
            return;
        }
        Binary(target, token, &PARSER::ParseComparison);
    }
}

// Takes at most one comparison, with no loop: in "a < b < c" the second "<" is pushed back and
// left to the caller.
void PARSER::ParseComparison(FRAGMENT& target) {
    ParseAdditive(target);
    if (target.result == nullptr)
        return;
    const int token = Next();
    // A range test, which holds only while the comparison tokens are numbered together with
    // kNotEqual first and kGreaterEqual last.
    if (token < kNotEqual || token > kGreaterEqual) {
        lexer_.PushBack();
        return;
    }
    Binary(target, token, &PARSER::ParseAdditive);
}

void PARSER::ParseAdditive(FRAGMENT& target) {
    ParseMultiplicative(target);
    while (target.result != nullptr) {
        const int token = Next();
        if (token != kPlus && token != kMinus) {
            lexer_.PushBack();
            return;
        }
        // The right side is a complete multiplicative expression, so in "2 + 3 * 4" the product 12
        // is formed before the addition.
        Binary(target, token, &PARSER::ParseMultiplicative);
    }
}

void PARSER::ParseMultiplicative(FRAGMENT& target) {
    ParseUnary(target);
    while (target.result != nullptr) {
        const int token = Next();
        if (token != kStar && token != kSlash && token != kPercent) {
            lexer_.PushBack();
            return;
        }
        Binary(target, token, &PARSER::ParseUnary);
    }
}

void PARSER::ParseUnary(FRAGMENT& target) {
    const int token = Next();
    // A parenthesised expression goes back to the caller without passing through ParsePostfix, so
    // a "[" or "(" right after the closing parenthesis is not read as part of it.
    if (token == kOpenParen) {
        ParseExpression(target);
        Expect(kCloseParen, " expect ) ");
        return;
    }
    if (token == kNot || token == kMinus) {
        const NESTING nesting(*this);
        ARGUMENTS arguments(1);
        // The operand includes its calls and indexes, so "-a[1]" negates the element and not the
        // array.
        ParsePostfix(arguments[0]);
        FailIf(arguments[0].result == nullptr);
        Call(target, token == kNot ? "@@!" : "@@-", arguments);
        return;
    }
    lexer_.PushBack();
    ParsePostfix(target);
}

// Applies calls and indexes one after another to a primary, as in "f(1)[2]": each round replaces
// target.result with the new operand and the next round works on that. The first token that fits
// neither is pushed back.
void PARSER::ParsePostfix(FRAGMENT& target) {
    ParsePrimary(target);
    if (target.result == nullptr)
        return;
    for (;;) {
        const int token = Next();
        if (token == kOpenParen) {
            const SYMBOL* callable = target.result->Callable();
            FailIf(callable == nullptr);
            ARGUMENTS arguments;
            if (Next() != kCloseParen) {
                lexer_.PushBack();
                for (;;) {
                    // Checked before another argument is added, so exactly kMaxArguments are still
                    // accepted.
                    FailIf(arguments.size() == static_cast<std::size_t>(kMaxArguments),
                           " too many arguments ");
                    arguments.emplace_back();
                    ParseExpression(arguments.back());
                    FailIf(arguments.back().result == nullptr ||
                           arguments.back().result->ValueType() == nullptr);
                    const int separator = Next();
                    if (separator == kCloseParen)
                        break;
                    FailIf(separator != kComma);
                    // A comma directly before the closing parenthesis is allowed, as in parameter
                    // lists.
                    if (Next() == kCloseParen)
                        break;
                    lexer_.PushBack();
                }
            }
            const SYMBOL* chosen = Resolve(callable, arguments);
            FailIf(chosen == nullptr);
            if (chosen->kind == SYMBOL_KIND::kHost)
                EmitHostCall(*chosen, target, arguments);
            else
                EmitCall(*chosen, target, arguments);
            // A void function leaves no operand, so there is nothing that a further call or index
            // could apply to.
            if (target.result == nullptr)
                return;
            continue;
        }
        if (token == kOpenBracket) {
            const TYPE* arrayType = target.result->ValueType();
            FailIf(arrayType == nullptr);
            auto index = std::make_unique<FRAGMENT>();
            ParseExpression(*index);
            FailIf(index->result == nullptr || index->result->ValueType() == nullptr);
            Expect(kCloseBracket);
            FailIf(!arrayType->IsArray());
            // A constant index is checked now, but only on a named static array: with int a[3],
            // a[3] fails because 3 <= 3. In a[1][5] only the 1 is checked this way, since after
            // the first index the operand is an element and no longer the symbol.
            const OPERAND& indexed = *target.result;
            if (index->result->kind == OPERAND::kConstant && indexed.kind == OPERAND::kSymbol &&
                indexed.symbol->kind == SYMBOL_KIND::kStaticArray &&
                indexed.symbol->firstDimension <= index->result->value)
                Fail("");
            // No code to read the element is emitted here, because it is not yet known whether it
            // will be read, assigned or passed by address. The operand keeps the array and the
            // index fragment, and the later user emits what it needs. This is also why the index
            // has a fragment of its own.
            auto element = std::make_unique<OPERAND>();
            element->kind = OPERAND::kElement;
            element->type = arrayType->element;
            element->array = std::move(target.result);
            element->index = std::move(index);
            target.result = std::move(element);
            continue;
        }
        lexer_.PushBack();
        return;
    }
}

void PARSER::ParsePrimary(FRAGMENT& target) {
    const int token = Next();
    if (token == kInteger) {
        target.result = OPERAND::Constant(int_, lexer_.Integer());
        return;
    }
    if (token == kString) {
        // Every literal has its own static slot holding its block.
        SYMBOL* literal = NewSymbol(SYMBOL_KIND::kStatic, std::string());
        literal->type = string_;
        literal->offset = staticSize_;
        literal->hasText = true;
        literal->text = lexer_.Text();
        staticSize_ += 4;
        FailIf(staticSize_ > kMaxStatic, " static data too large ");
        statics_.push_back(literal);
        target.result = OPERAND::Named(literal);
        return;
    }
    if (token == kIdentifier) {
        SYMBOL* symbol = Find(lexer_.Text());
        // An unknown name gives a null result with the identifier already consumed, whereas a
        // token that cannot start a primary is pushed back below. Callers see the same null in
        // both cases.
        target.result = symbol != nullptr ? OPERAND::Named(symbol) : nullptr;
        return;
    }
    lexer_.PushBack();
    target.result = nullptr;
}

// Chooses an overload by argument count and exact types, without conversions, from newest to
// oldest. For "@@-", Find gives negation, which Init added last; with two arguments the walk
// passes over it and reaches subtraction.
const SYMBOL* PARSER::Resolve(const SYMBOL* first, const ARGUMENTS& arguments) const {
    const std::vector<SYMBOL*>& chain = buckets_[first->hash & 63];
    bool reached = false;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        const SYMBOL* candidate = *at;
        // Symbols newer than the given one are skipped, so the choice is made only among it and
        // the overloads behind it in the chain.
        reached = reached || candidate == first;
        if (!reached || candidate->hash != first->hash || candidate->name != first->name ||
            !candidate->IsCallable() || candidate->parameters.size() != arguments.size())
            continue;
        bool matches = true;
        for (std::size_t i = 0; matches && i < arguments.size(); ++i)
            matches = arguments[i].result != nullptr &&
                      arguments[i].result->ValueType() == candidate->parameters[i];
        if (matches)
            return candidate;
    }
    return nullptr;
}

// The single way from an operator name to code. Operands for which no overload exists, such as a
// string plus an int, fail here.
void PARSER::Call(FRAGMENT& target, const std::string& operatorName, ARGUMENTS& arguments) {
    const SYMBOL* first = Find(operatorName);
    FailIf(first == nullptr);
    const SYMBOL* chosen = Resolve(first, arguments);
    FailIf(chosen == nullptr);
    if (chosen->assignment)
        EmitAssignment(*chosen, target, arguments);
    else
        EmitOperator(*chosen, target, arguments);
}

// Emits the operands one by one and then the opcode. With swap, "a < b" computes and pushes b
// before a, so the code of the right operand also runs first. "a - b" keeps source order.
void PARSER::EmitOperator(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments) {
    const bool swap = function.swapOperands && arguments.size() == 2;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        FRAGMENT& operand = arguments[swap ? arguments.size() - 1 - i : i];
        target.Append(std::move(operand));
        target.Push(*target.result);
        // Each operand is already on the stack, so its description is cleared before the next
        // fragment is appended with its own result.
        target.result = nullptr;
    }
    target.U8(function.opcode);
    target.result = OPERAND::Stack(function.type);
}

namespace {

// Tells whether an operand can be read a second time without repeating a call or an assignment. A
// plain stack value cannot, since no code is kept here to produce it again. As an index it can, if
// its fragment has no effects, because that code is copied once more: s[i + 1] qualifies and
// s[f()] does not.
bool ReadsWithoutEffects(const OPERAND& operand) {
    switch (operand.kind) {
        case OPERAND::kSymbol:
        case OPERAND::kConstant:
            return true;
        case OPERAND::kElement: {
            // An index computed on the stack is computed again.
            const OPERAND& index = *operand.index->result;
            return ReadsWithoutEffects(*operand.array) && !operand.index->effects &&
                   (index.kind == OPERAND::kStack || ReadsWithoutEffects(index));
        }
        case OPERAND::kStack:
            break;
    }
    return false;
}

}  // namespace

// Stores a value and leaves it on the stack as the result of the expression, so assignments can be
// chained. There are two ways: frame and static variables, whose offset is known now, and
// elements, whose array and index have to be computed at run time. Other places, imported
// variables among them, end in Fail.
void PARSER::EmitAssignment(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments) {
    target.effects = true;
    FRAGMENT& left = arguments[0];
    FRAGMENT& right = arguments[1];
    const OPERAND& place = *left.result;
    const bool object = function.type->object;
    const bool frame = place.kind == OPERAND::kSymbol && place.symbol->kind == SYMBOL_KIND::kFrame;
    const bool stat = place.kind == OPERAND::kSymbol && place.symbol->kind == SYMBOL_KIND::kStatic;
    if (frame || stat) {
        // Moved out so that target.result comes from the right side alone. held also keeps alive
        // the operand that place refers to.
        std::unique_ptr<OPERAND> held = std::move(left.result);
        target.AppendCopy(left);
        target.Append(std::move(right));
        const OPERAND& value = *target.result;
        // The string the variable held is given up once the new value is
        // computed (it may read the variable itself).
        const bool same = value.kind == OPERAND::kSymbol && value.symbol == held->symbol;
        // For "s = s" nothing is released, because the old string is also the new one and giving
        // it up first could lose it.
        if (object && !same) {
            if (frame && value.kind != OPERAND::kStack) {
                // Release before the value is pushed: the copy below reads it.
                target.Release(*held);
            } else {
                // The value goes onto the stack before the old string is released. The result is
                // then described as a stack value, so that the store below does not load it a
                // second time.
                if (value.kind != OPERAND::kStack)
                    target.Push(value);
                target.Release(*held);
                if (value.kind != OPERAND::kStack)
                    target.result = OPERAND::Stack(function.type);
            }
        }
        if (frame) {
            target.CopyToFrame(*target.result, held->symbol->offset);
            // A constant or variable was copied to the frame without staying on the stack, so it
            // is pushed now to serve as the value of the assignment.
            if (target.result->kind != OPERAND::kStack) {
                target.Push(*target.result);
                target.result = OPERAND::Stack(function.type);
            }
            return;
        }
        target.Push(*target.result);
        target.U8(kToStatic);
        target.U16(static_cast<std::uint32_t>(held->symbol->offset));
        target.U16(static_cast<std::uint32_t>(function.type->size));
        // kToStatic leaves the string on the stack as well, so both the static and the
        // expression's result hold it and the count has to go up.
        if (object)
            target.U8(kAddReference);
        target.result = OPERAND::Stack(function.type);
        return;
    }
    if (place.kind == OPERAND::kElement) {
        // Array, index and value must lie on the stack in this order for kStoreElement. The index
        // code is copied and not moved because place may be read again below.
        target.AppendCopy(left);
        target.Push(*place.array);
        target.AppendCopy(*place.index);
        target.Push(*place.index->result);
        target.Append(std::move(right));
        target.Push(*target.result);
        // The string the element held is given up when reading the element
        // again runs no code of its own (no call in an index).
        if (object && ReadsWithoutEffects(place)) {
            // Reading the element pushes the old string and takes a reference. The first release
            // undoes that one, the second gives up the element's own, and the drop removes the
            // word so that the value is on top again.
            target.Push(place);
            target.U8(kReleaseReference);
            target.U8(kReleaseReference);
            target.U8(kDrop);
            target.U16(4);
        }
        target.U8(kStoreElement);
        if (object)
            target.U8(kAddReference);
        target.result = OPERAND::Stack(function.type);
        return;
    }
    // A constant or a computed value takes no assignment.
    Fail("");
}

// Compiles a call to a script function. All arguments are computed and pushed before kRaiseFrame,
// because their code reads the caller's frame. Going from last to first leaves the first argument
// on top, so the loop after the raise can take them off in parameter order.
void PARSER::EmitCall(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments) {
    std::vector<const TYPE*> pushed;
    for (std::size_t i = arguments.size(); i-- > 0;) {
        target.Append(std::move(arguments[i]));
        target.Push(*target.result);
        pushed.insert(pushed.begin(), target.result->ValueType());
        target.result = nullptr;
    }
    target.result = nullptr;
    CALL_FIXUP fixup;
    fixup.callee = const_cast<SYMBOL*>(&function);
    target.U8(kRaiseFrame);
    // The positions of the frame size and address bytes are kept because both may change later: a
    // function that is only declared still has address 0, and in a recursive call the frame can
    // grow with locals declared further down.
    fixup.raise = target.Size();
    target.U8(static_cast<std::uint8_t>(function.frameSize));
    std::int32_t offset = 0;
    for (const TYPE* type : pushed) {
        const auto argument = OPERAND::Stack(type);
        // The offsets are built up as DefineFunction builds them for the parameters, so two 4-byte
        // arguments go to 0 and 4. The stack copy is released once the frame has the value.
        target.CopyToFrame(*argument, offset);
        target.Release(*argument);
        offset += type->size;
    }
    target.U8(kCall);
    target.effects = true;
    fixup.target = target.Size();
    target.U16(function.address);
    // Must lower by the same amount as the raise, or the caller's locals would be read at wrong
    // offsets after the call.
    target.U8(kLowerFrame);
    fixup.lower = target.Size();
    target.U8(static_cast<std::uint8_t>(function.frameSize));
    target.fixups.push_back(fixup);
    if (function.type->size != 0)
        target.result = OPERAND::Stack(function.type);
}

// Host functions get their arguments on the stack, without a frame, and are called by the number
// given in the import. That number is already known, so no fixup is needed.
void PARSER::EmitHostCall(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments) {
    target.result = nullptr;
    for (std::size_t i = arguments.size(); i-- > 0;) {
        target.Append(std::move(arguments[i]));
        if (function.byReference[i]) {
            // An operand without an address cannot be passed by reference, and the script is
            // refused.
            if (!target.PushAddress(*target.result))
                Fail("");
        } else {
            target.Push(*target.result);
        }
        target.result = nullptr;
    }
    target.U8(kCallHost);
    target.effects = true;
    target.U16(static_cast<std::uint32_t>(function.offset));
    if (function.type->size != 0)
        target.result = OPERAND::Stack(function.type);
}

}  // namespace SCRIPT::COMPILE
