// The compiler's statements, blocks and jumps, and the end of a compilation:
// forward calls patched, the exit routine, the static data with its blocks
// and the export table.

#include <algorithm>

#include "script/script_parser.h"

namespace SCRIPT::COMPILE {

// Only the code and fixups are emptied. fragment.result stays, because callers go on to push or
// release that value once its code is in code_.
void PARSER::AppendToCode(FRAGMENT& fragment) {
    code_.AppendCopy(fragment);
    fragment.code.clear();
    fragment.fixups.clear();
}

// Answers where the jump's two-byte operand begins, not where the opcode is, since that is the
// position Patch writes to. With 45 bytes in code_ the opcode lands at 45, the answer is 46 and
// the code then ends at 48.
std::size_t PARSER::JumpPlaceholder(std::uint8_t opcode) {
    code_.U8(opcode);
    const std::size_t at = code_.Size();
    code_.U16(0);
    return at;
}

void PARSER::Patch(std::size_t at, std::size_t address) {
    code_.Patch16(at, static_cast<std::uint32_t>(address));
}

// Only a value computed onto the stack is given up. A constant has had nothing pushed for it, and
// releasing a variable here would take away the reference the variable itself still holds.
void PARSER::ReleaseValue(FRAGMENT& fragment) {
    if (fragment.result != nullptr && fragment.result->kind == OPERAND::kStack)
        code_.Release(*fragment.result);
}

// Callers check condition.result first, as it is dereferenced here. The answer is the operand
// position they patch once they know where the false path continues.
std::size_t PARSER::EmitTest(FRAGMENT& condition) {
    AppendToCode(condition);
    code_.PushForTest(*condition.result);
    // A string made for the test alone is given up after it.
    return JumpPlaceholder(kJumpIfZero);
}

void PARSER::ParseStatement() {
    const NESTING nesting(*this);
    const int token = Next();
    if (token == kIdentifier) {
        const std::string word = lexer_.Text();
        // Types are looked up before the keywords are compared, so an identifier that names a type
        // starts a declaration whatever its spelling.
        if (const TYPE* type = TypeOf(Find(word))) {
            ParseLocalDeclaration(type);
            return;
        }
        if (word == "return")
            return ParseReturn();
        if (word == "while")
            return ParseWhile();
        if (word == "lock")
            return ParseLock();
        if (word == "for")
            return ParseFor();
        if (word == "if")
            return ParseIf();
    }
    // The token may begin an expression, such as a variable's name, so it goes back for
    // ParseExpression to read again.
    lexer_.PushBack();
    ParseExpressionStatement();
}

void PARSER::ParseExpressionStatement() {
    FRAGMENT expression;
    ParseExpression(expression);
    Expect(kSemicolon);
    AppendToCode(expression);
    ReleaseValue(expression);
}

void PARSER::ParseBody() {
    if (Next() == kOpenBrace) {
        // ParseBlock expects the brace itself. Only a braced body gets a scope of its own.
        lexer_.PushBack();
        ParseBlock();
        return;
    }
    lexer_.PushBack();
    ParseStatement();
}

void PARSER::ParseBlock() {
    Expect(kOpenBrace);
    // The block takes over the enclosing scope's running value, so scopes_ must not be empty here.
    scopes_.push_back(SCOPE{scopes_.back().running, {}});
    for (;;) {
        if (Next() == kCloseBrace)
            break;
        lexer_.PushBack();
        ParseStatement();
    }
    CloseScope();
}

// Works from the newest variable to the oldest. Release still reads the symbol after Remove, so
// Remove must leave the symbol itself alive.
void PARSER::CloseScope() {
    SCOPE& scope = scopes_.back();
    for (auto at = scope.variables.rbegin(); at != scope.variables.rend(); ++at) {
        Remove(*at);
        code_.Release(*OPERAND::Named(*at));
    }
    scopes_.pop_back();
}

void PARSER::ParseReturn() {
    if (function_->type->size != 0) {
        FRAGMENT value;
        ParseExpression(value);
        // Types are compared by address, so the value must have the very TYPE object the function
        // was declared with; nothing is converted.
        FailIf(value.result == nullptr || value.result->ValueType() != function_->type);
        Expect(kSemicolon);
        AppendToCode(value);
        // The push comes before the variables are released. Returning a string variable that holds
        // the only reference takes the count from 1 to 2, and the release below brings it back to
        // 1, now owned by the returned value.
        code_.Push(*value.result);
    } else {
        Expect(kSemicolon);
    }
    // The function's strings are given up on every way out.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
        for (auto at = scope->variables.rbegin(); at != scope->variables.rend(); ++at)
            code_.Release(*OPERAND::Named(*at));
    // The scopes are walked but not popped: parsing continues after the return, and CloseScope
    // must still remove these variables and emit their release for paths that run past it.
    code_.U8(kReturn);
}

void PARSER::ParseWhile() {
    Expect(kOpenParen);
    // Taken before the condition's code, so each pass tests anew. With top at 40, a five-byte
    // condition and a ten-byte body, the exit operand is at 46, the jump back starts at 58 and the
    // exit is patched to 61.
    const std::size_t top = code_.Size();
    FRAGMENT condition;
    ParseExpression(condition);
    FailIf(condition.result == nullptr || condition.result->ValueType() == nullptr);
    Expect(kCloseParen);
    const std::size_t exit = EmitTest(condition);
    ParseBody();
    code_.U8(kJump);
    code_.U16(static_cast<std::uint32_t>(top));
    Patch(exit, code_.Size());
}

void PARSER::ParseLock() {
    code_.U8(kLockRun);
    ParseBody();
    code_.U8(kUnlockRun);
}

void PARSER::ParseIf() {
    Expect(kOpenParen);
    FRAGMENT condition;
    ParseExpression(condition);
    FailIf(condition.result == nullptr || condition.result->ValueType() == nullptr);
    Expect(kCloseParen);
    const std::size_t skip = EmitTest(condition);
    ParseBody();
    // An inner if reads its body first and so sees the word before the outer one does: an else
    // belongs to the nearest if.
    if (Next() == kIdentifier && lexer_.Text() == "else") {
        const std::size_t end = JumpPlaceholder(kJump);
        // Patched after the jump over the else part is in place, so the false path lands behind
        // that jump and on the else body.
        Patch(skip, code_.Size());
        ParseBody();
        Patch(end, code_.Size());
        return;
    }
    lexer_.PushBack();
    Patch(skip, code_.Size());
}

// The source order is first, condition, step, body, but the code order is first, condition, body,
// step. The step is therefore kept in its own fragment until the body has been emitted.
void PARSER::ParseFor() {
    Expect(kOpenParen);
    const int token = Next();
    const TYPE* type = token == kIdentifier ? TypeOf(Find(lexer_.Text())) : nullptr;
    if (type != nullptr) {
        ParseLocalDeclaration(type);
    } else {
        lexer_.PushBack();
        FRAGMENT first;
        ParseExpression(first);
        Expect(kSemicolon);
        AppendToCode(first);
        ReleaseValue(first);
    }
    FRAGMENT condition;
    ParseExpression(condition);
    Expect(kSemicolon);
    const std::size_t top = code_.Size();
    std::size_t exit = 0;
    bool tested = false;
    // An empty condition has no value to test, so no exit jump is made and none is patched at the
    // end.
    if (condition.result != nullptr && condition.result->ValueType() != nullptr) {
        exit = EmitTest(condition);
        tested = true;
    } else {
        AppendToCode(condition);
    }
    FRAGMENT step;
    ParseExpression(step);
    Expect(kCloseParen);
    ParseBody();
    AppendToCode(step);
    ReleaseValue(step);
    code_.U8(kJump);
    code_.U16(static_cast<std::uint32_t>(top));
    if (tested)
        Patch(exit, code_.Size());
}

SCRIPT_IMAGE PARSER::Compile() {
    Init();
    for (;;) {
        const int token = Next();
        if (token == kEndOfInput)
            break;
        if (token == kOther)
            Fail("???");
        lexer_.PushBack();
        ParseTopDeclaration();
    }
    return Finish();
}

SCRIPT_IMAGE PARSER::Finish() {
    // Address 0 marks a function whose body was never compiled.
    if (main_->address == 0)
        FailWith(" no body for function ", "main");
    // A callee's frame size is known only when its body is complete, so these calls wait until the
    // whole source is read. The target takes two bytes, the raise and lower operands one each.
    for (CALL_FIXUP& fixup : code_.fixups) {
        if (fixup.callee->address == 0)
            FailWith(" no body for function ", fixup.callee->name);
        code_.Patch16(fixup.target, fixup.callee->address);
        code_.code[fixup.raise] = static_cast<std::uint8_t>(fixup.callee->frameSize);
        code_.code[fixup.lower] = static_cast<std::uint8_t>(fixup.callee->frameSize);
    }

    // The exit routine gives up every static string and array.
    const std::size_t exitEntry = code_.Size();
    // Unnamed statics are released here and those in the name buckets by the next loop. Without
    // the test on the name, a static found in both would be released twice.
    for (auto at = statics_.rbegin(); at != statics_.rend(); ++at)
        if ((*at)->name.empty())
            code_.Release(*OPERAND::Named(*at));
    for (const std::vector<SYMBOL*>& chain : buckets_)
        for (auto at = chain.rbegin(); at != chain.rend(); ++at)
            if ((*at)->IsVariable())
                code_.Release(*OPERAND::Named(*at));
    code_.U8(kEnd);
    // Checked after the exit routine, which counts towards the size, and before code_.code is
    // moved away.
    if (code_.Size() >= SCRIPT_IMAGE::kMaxCodeSize)
        FailWith(" code too large ", "");

    SCRIPT_IMAGE image;
    image.code = std::move(code_.code);
    image.staticData.assign(static_cast<std::size_t>(staticSize_), 0);
    // Writes the low byte first: 258 becomes 2, 1, 0, 0.
    auto word = [&](std::int32_t offset, std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            image.staticData[static_cast<std::size_t>(offset + i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    };
    // Blocks in the order made: a static array before its rows.
    for (SYMBOL* symbol : statics_) {
        if (symbol->kind == SYMBOL_KIND::kStatic && !symbol->hasText) {
            word(symbol->offset, symbol->initial);
            continue;
        }
        SCRIPT_IMAGE_BLOCK block;
        block.count = 1;
        if (symbol->kind == SYMBOL_KIND::kStatic) {
            block.kind = SCRIPT_IMAGE_BLOCK::kString;
            block.text = symbol->text;
        } else {
            block.kind = SCRIPT_IMAGE_BLOCK::kArray;
            block.elements.assign(static_cast<std::size_t>(symbol->firstDimension), 0);
        }
        block.places.push_back(
            SCRIPT_BLOCK_PLACE{SCRIPT_BLOCK_PLACE::kStatic, static_cast<std::uint32_t>(symbol->offset), 0});
        // Remembered so that the pass over the rows can turn a symbol into its block number.
        symbol->block = static_cast<int>(image.blocks.size());
        image.blocks.push_back(std::move(block));
    }
    // A second pass is needed because rows get their block numbers after their array. If an array
    // is block 0 and its rows are blocks 1 and 2, block 1 gains the place element 0 of block 0,
    // and block 2 element 1.
    for (SYMBOL* symbol : statics_)
        for (std::size_t row = 0; row < symbol->rows.size(); ++row)
            image.blocks[static_cast<std::size_t>(symbol->rows[row]->block)].places.push_back(
                SCRIPT_BLOCK_PLACE{SCRIPT_BLOCK_PLACE::kElement, static_cast<std::uint32_t>(row),
                                   static_cast<std::uint16_t>(symbol->block)});
    // Rows come after their array in the list, so every element place names
    // an earlier block once the blocks are in list order.
    std::vector<SCRIPT_EXPORT> made;
    made.push_back(SCRIPT_EXPORT{static_cast<std::int16_t>(exitEntry), 255, 0, "~main"});
    for (const std::vector<SYMBOL*>& chain : buckets_)
        for (auto at = chain.rbegin(); at != chain.rend(); ++at)
            if ((*at)->kind == SYMBOL_KIND::kFunction && (*at)->exportNumber >= 0)
                made.push_back(SCRIPT_EXPORT{static_cast<std::int16_t>((*at)->address),
                                             static_cast<std::uint8_t>((*at)->exportNumber),
                                             static_cast<std::uint16_t>((*at)->frameSize), (*at)->name});
    // The exit routine's own entry counts towards the limit.
    if (made.size() > static_cast<std::size_t>(kMaxExports))
        FailWith(" too many exports ", "");
    // Reversing puts the exit routine last. With a and b in one bucket and c in the next, made
    // holds ~main, b, a, c and the image gets c, a, b, ~main.
    image.exports.assign(made.rbegin(), made.rend());
    return image;
}

}  // namespace SCRIPT::COMPILE
