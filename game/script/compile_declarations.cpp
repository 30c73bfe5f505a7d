// The compiler's symbol table and its top-level and local declarations.

#include <algorithm>
#include <cstdio>

#include "script/script_parser.h"

namespace SCRIPT::COMPILE {

PARSER::PARSER(const std::string& source) : lexer_(source) {}

void PARSER::Fail(const std::string& prefix) {
    FailWith(prefix, lexer_.Text());
}

void PARSER::FailWith(const std::string& prefix, const std::string& subject) {
    throw lexer_.Error(prefix + subject);
}

// Allocates a symbol that symbols_ owns, so the returned pointer stays good when the vector grows.
// The symbol is not in the table yet: until the caller passes it to Enter, Find cannot see it.
// String literals and the inner rows of arrays are left out on purpose.
SYMBOL* PARSER::NewSymbol(SYMBOL_KIND kind, const std::string& name) {
    auto symbol = std::make_unique<SYMBOL>();
    symbol->kind = kind;
    symbol->name = name;
    symbol->hash = NameHash(name);
    symbols_.push_back(std::move(symbol));
    return symbols_.back().get();
}

// The low six bits of the hash pick one of 64 chains, and new symbols go to the back. The lookups
// walk from the back, so the newest symbol of a name hides older ones. Nothing here refuses a
// duplicate; callers that need a fresh name check with Find first.
void PARSER::Enter(SYMBOL* symbol) {
    buckets_[symbol->hash & 63].push_back(symbol);
}

// Takes the symbol out of its chain only; symbols_ still owns it, so operands and fixups that
// point to it stay valid. A symbol that was not entered leaves the chain as it is.
void PARSER::Remove(SYMBOL* symbol) {
    std::vector<SYMBOL*>& chain = buckets_[symbol->hash & 63];
    const auto at = std::find(chain.rbegin(), chain.rend(), symbol);
    // A reverse iterator's base() is one element further on, hence the std::next. In a chain a, b,
    // c with at on b, std::next(at) is on a and its base() is on b, the element to erase.
    if (at != chain.rend())
        chain.erase(std::next(at).base());
}

SYMBOL* PARSER::Find(const std::string& name) const {
    const std::uint32_t hash = NameHash(name);
    const std::vector<SYMBOL*>& chain = buckets_[hash & 63];
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        if ((*at)->hash == hash && (*at)->name == name)
            return *at;
    return nullptr;
}

// Finds the overload whose parameter types are exactly these. The newest symbol of the name
// decides first: if it is a variable or a type, it hides every function behind it and the result
// is null. Types are compared by pointer, which works because each TYPE is made once and then
// shared.
SYMBOL* PARSER::FindFunction(const std::string& name, const std::vector<const TYPE*>& types) const {
    const SYMBOL* newest = Find(name);
    if (newest == nullptr || !newest->IsCallable())
        return nullptr;
    const std::uint32_t hash = newest->hash;
    const std::vector<SYMBOL*>& chain = buckets_[hash & 63];
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        if ((*at)->hash == hash && (*at)->name == name && (*at)->IsCallable() && (*at)->parameters == types)
            return *at;
    return nullptr;
}

// Gives null both for a null symbol and for a symbol that is not a type, so the result of Find can
// be passed in directly. The parse methods take that null and report it themselves.
const TYPE* PARSER::TypeOf(const SYMBOL* symbol) const {
    return symbol != nullptr && symbol->kind == SYMBOL_KIND::kType ? symbol->type : nullptr;
}

// Makes the type and a kType symbol of the same name, which is how a type name in the source is
// found again through Find. types_ owns the TYPE at a fixed address, so pointer equality serves as
// type equality everywhere else.
const TYPE* PARSER::NewType(const std::string& name, int size, bool object) {
    auto type = std::make_unique<TYPE>();
    type->name = name;
    type->size = size;
    type->object = object;
    types_.push_back(std::move(type));
    SYMBOL* symbol = NewSymbol(SYMBOL_KIND::kType, name);
    symbol->type = types_.back().get();
    Enter(symbol);
    return symbol->type;
}

// Array types are kept in the symbol table under a built name, so asking twice for the same shape
// gives the same pointer and exact type matching keeps working. For two dimensions of int the name
// is @@array_2_of_int; the call first makes @@array_1_of_int as its element, whose own element is
// int. Each indexing step then strips one dimension.
const TYPE* PARSER::ArrayType(int dimensions, const TYPE* base) {
    char name[300];
    std::snprintf(name, sizeof(name), "@@array_%u_of_%s", static_cast<unsigned>(dimensions),
                  base->name.c_str());
    if (const TYPE* known = TypeOf(Find(name)))
        return known;
    const TYPE* element = dimensions > 1 ? ArrayType(dimensions - 1, base) : base;
    // The size is 4 whatever the dimensions, since a variable of array type holds one word and not
    // the elements. The const_cast is sound because NewType has just created the object as
    // non-const.
    TYPE* made = const_cast<TYPE*>(NewType(name, 4, true));
    made->dimensions = dimensions;
    made->element = element;
    return made;
}

// Operators are ordinary callable symbols, so Resolve picks them by operand type just as it picks
// functions. A null right makes a unary operator with one parameter; this is how subtraction and
// negation can share the name "@@-".
void PARSER::AddOperator(const char* name, std::uint8_t opcode, const TYPE* left, const TYPE* right,
                         const TYPE* result, bool swap, bool assignment) {
    SYMBOL* symbol = NewSymbol(SYMBOL_KIND::kOperator, name);
    symbol->type = result;
    symbol->parameters.push_back(left);
    if (right != nullptr)
        symbol->parameters.push_back(right);
    symbol->opcode = opcode;
    symbol->swapOperands = swap;
    symbol->assignment = assignment;
    Enter(symbol);
}

void PARSER::CheckName(const std::string& name) {
    if (name.size() > kMaxNameLength)
        FailWith(" name too long ", name.substr(0, 32));
}

// Order matters here. The three types come first because the operator entries store their
// pointers, and main must exist before the call to it is emitted. That call is the first code
// written, so no function body can start at address 0, and DefineFunction can use address 0 to
// mean "no body yet".
void PARSER::Init() {
    int_ = NewType("int", 4, false);
    string_ = NewType("string", 4, true);
    void_ = NewType("void", 0, false);
    AddOperator("@@+", kAdd, int_, int_, int_);
    AddOperator("@@-", kSubtract, int_, int_, int_);
    AddOperator("@@*", kMultiply, int_, int_, int_);
    AddOperator("@@/", kDivide, int_, int_, int_);
    AddOperator("@@%", kRemainder, int_, int_, int_);
    AddOperator("@@+", kConcatenate, string_, string_, string_);
    // The opcode is 0 because it is not emitted: the assignment flag makes Call go to
    // EmitAssignment, which chooses its own instructions by the kind of place assigned to.
    AddOperator("@@=", 0, int_, int_, int_, false, true);
    AddOperator("@@=", 0, string_, string_, string_, false, true);
    AddOperator("@@!", kLogicalNot, int_, nullptr, int_);
    AddOperator("@@-", kNegate, int_, nullptr, int_);
    // The comparisons set swapOperands, so EmitOperator pushes the right operand before the left
    // one. The arithmetic operators keep source order.
    AddOperator("@@==", kEqualTo, int_, int_, int_, true);
    AddOperator("@@!=", kNotEqualTo, int_, int_, int_, true);
    AddOperator("@@<", kCompareLess, int_, int_, int_, true);
    AddOperator("@@<=", kCompareLessEqual, int_, int_, int_, true);
    AddOperator("@@>", kCompareGreater, int_, int_, int_, true);
    AddOperator("@@>=", kCompareGreaterEqual, int_, int_, int_, true);
    // Both logical operators go through EmitOperator like any other, which computes the two
    // operands before the opcode. There is no short circuit: a call on the right side runs even if
    // the left side already settles the result.
    AddOperator("@@&&", kLogicalAnd, int_, int_, int_);
    AddOperator("@@||", kLogicalOr, int_, int_, int_);

    // main is declared in advance as a function from int to int with a 4-byte frame for its
    // parameter. A script that defines main(int) finds this symbol through FindFunction and fills
    // in its address.
    main_ = NewSymbol(SYMBOL_KIND::kFunction, "main");
    main_->type = int_;
    main_->parameters.push_back(int_);
    main_->frameSize = 4;
    main_->exportNumber = 0;
    Enter(main_);

    // The start-up call: main with the word the machine leaves on the stack.
    FRAGMENT start;
    ARGUMENTS arguments(1);
    arguments[0].result = OPERAND::Stack(int_);
    // main has no address at this point and its frame may still grow, so the bytes written now are
    // provisional. EmitCall records their positions in a fixup for that reason.
    EmitCall(*main_, start, arguments);
    AppendToCode(start);
    code_.U8(kEnd);
}

void PARSER::ParseTopDeclaration() {
    Expect(kIdentifier, "expect identifyer ");
    // The word is copied because the next Expect replaces the lexer's text. "import" and "export"
    // arrive as plain identifiers and are told apart here; any other word has to name a known
    // symbol. A symbol that is not a type becomes a null type, which the called methods refuse
    // where they need one.
    const std::string word = lexer_.Text();
    if (word == "import" || word == "export") {
        Expect(kIdentifier, "expect identifyer ");
        const SYMBOL* symbol = Find(lexer_.Text());
        FailIf(symbol == nullptr, "unknown identifyer ");
        if (word == "import")
            ParseImport(TypeOf(symbol));
        else
            ParseExport(TypeOf(symbol));
        return;
    }
    const SYMBOL* symbol = Find(word);
    FailIf(symbol == nullptr, "unknown identifyer ");
    ParseDeclaration(TypeOf(symbol));
}

// Reads from "(" through ")" into four parallel lists that grow by one entry for each parameter.
// Names are optional, so a declaration may give types alone; DefineFunction is the one that
// insists on names. A word that is known but is not a type goes in as null, and callers have to
// check for it before reading the type.
PARSER::PARAMETERS PARSER::ParseParameters() {
    PARAMETERS list;
    Expect(kOpenParen);
    for (;;) {
        // A closing parenthesis is accepted at the start of each round, which covers "()" and also
        // a comma before the end, as in "(int a,)".
        int token = Next();
        if (token == kCloseParen)
            return list;
        FailIf(token != kIdentifier);
        const SYMBOL* symbol = Find(lexer_.Text());
        FailIf(symbol == nullptr);
        list.types.push_back(TypeOf(symbol));
        if (Next() == kAmpersand)
            list.byReference.push_back(true);
        else {
            lexer_.PushBack();
            list.byReference.push_back(false);
        }
        token = Next();
        if (token == kIdentifier) {
            CheckName(lexer_.Text());
            list.names.push_back(lexer_.Text());
            list.named.push_back(true);
            token = Next();
        } else {
            list.names.emplace_back();
            list.named.push_back(false);
        }
        if (token == kCloseParen)
            return list;
        FailIf(token != kComma);
    }
}

// Handles two forms: a host function, "import int f(int, string&) : 12;", and a list of variables,
// "import int a : 3, b : 4;". The token after the first name decides, and it is pushed back so
// that each branch can read it again.
void PARSER::ParseImport(const TYPE* type) {
    FailIf(type == nullptr);
    Expect(kIdentifier);
    std::string name = lexer_.Text();
    CheckName(name);
    if (Next() == kOpenParen) {
        lexer_.PushBack();
        const PARAMETERS parameters = ParseParameters();
        Expect(kColon, " expect :");
        Expect(kInteger, " expect : const int ");
        // Numbers are narrowed to 16 signed bits, so 40000 is kept as -25536.
        const auto index = static_cast<std::int16_t>(lexer_.Integer());
        for (const TYPE* parameter : parameters.types) FailIf(parameter == nullptr);
        // Importing the same name with the same parameter types again adds no symbol, and the
        // first number stays in force. Only a different result type is an error. Other parameter
        // types make a new overload.
        if (SYMBOL* known = FindFunction(name, parameters.types)) {
            FailIf(known->type != type);
        } else {
            SYMBOL* host = NewSymbol(SYMBOL_KIND::kHost, name);
            host->type = type;
            host->parameters = parameters.types;
            host->byReference = parameters.byReference;
            host->offset = index;
            Enter(host);
        }
        Expect(kSemicolon, " expect ; ");
        return;
    }
    lexer_.PushBack();
    for (;;) {
        // Unlike functions, imported variables cannot be overloaded, so the name must be unknown
        // to the whole table, types and functions included.
        FailIf(Find(name) != nullptr);
        Expect(kColon);
        Expect(kInteger);
        SYMBOL* variable = NewSymbol(SYMBOL_KIND::kImportVariable, name);
        variable->type = type;
        variable->offset = static_cast<std::int16_t>(lexer_.Integer());
        Enter(variable);
        const int token = Next();
        if (token == kSemicolon)
            return;
        FailIf(token != kComma);
        Expect(kIdentifier);
        name = lexer_.Text();
        CheckName(name);
    }
}

void PARSER::ParseExport(const TYPE* type) {
    Expect(kIdentifier, "expect identifyer ");
    const std::string name = lexer_.Text();
    CheckName(name);
    if (Next() != kOpenParen) {
        lexer_.PushBack();
        return;
    }
    FailIf(type == nullptr, "unknown identifyer ");
    lexer_.PushBack();
    ParseFunctionRest(type, name, 100, "expect int constant ", "expect ; or )");
}

// The parameters, an optional ": number", then ";" (a declaration) or "{" (a
// body); the default number and the error texts differ by the caller.
void PARSER::ParseFunctionRest(const TYPE* type, const std::string& name, std::int32_t number,
                               const char* noNumber, const char* noEnd) {
    // Shared by plain and exported functions. For "int f(int a) : 5 { ... }" the caller's default
    // is replaced by 5 before the body is compiled. The opening parenthesis must still be unread,
    // which is why both callers push it back.
    const PARAMETERS parameters = ParseParameters();
    int token = Next();
    if (token == kColon) {
        Expect(kInteger, noNumber);
        number = static_cast<std::int16_t>(lexer_.Integer());
        token = Next();
    }
    if (token == kSemicolon)
        DeclareFunction(type, name, parameters, number);
    else if (token == kOpenBrace)
        DefineFunction(type, name, parameters, number);
    else
        Fail(noEnd);
}

void PARSER::ParseDeclaration(const TYPE* type) {
    Expect(kIdentifier, "expect identifyer ");
    std::string name = lexer_.Text();
    CheckName(name);
    if (Next() == kOpenParen) {
        FailIf(type == nullptr, "unknown identifyer ");
        lexer_.PushBack();
        ParseFunctionRest(type, name, -1, "expect int constant after :", " expect ; or {");
        return;
    }
    lexer_.PushBack();
    // One type serves the whole list, as in "int a = 1, b[3];". ParseStaticDeclarator reads the
    // dimensions or the initial value and leaves the comma or semicolon for this loop.
    for (;;) {
        ParseStaticDeclarator(type, name);
        const int token = Next();
        if (token == kSemicolon)
            return;
        FailIf(token != kComma, "expect , or ; ");
        Expect(kIdentifier, "expect identifyer ");
        name = lexer_.Text();
        CheckName(name);
    }
}

void PARSER::ParseStaticDeclarator(const TYPE* type, const std::string& name) {
    if (Find(name) != nullptr)
        FailWith("unknown identifyer ", name);
    FailIf(type == nullptr, "unknown identifyer ");
    if (Next() == kOpenBracket) {
        std::vector<std::int32_t> dimensions;
        for (;;) {
            // Tested before the next dimension is read, so the list cannot grow past
            // kMaxDimensions.
            if (dimensions.size() == static_cast<std::size_t>(kMaxDimensions))
                FailWith(" too many dims ", name);
            if (Next() != kInteger || lexer_.Integer() < 0)
                FailWith(" expect const int ", name);
            dimensions.push_back(lexer_.Integer());
            Expect(kCloseBracket, " expect ] ");
            if (Next() != kOpenBracket) {
                lexer_.PushBack();
                break;
            }
        }
        // Arrays hold 4-byte words; a void element is no value.
        if (type->size == 0)
            FailWith(" cant init type ", name);
        SYMBOL* array = MakeStaticArray(type, dimensions, 0, name);
        Enter(array);
        return;
    }
    lexer_.PushBack();
    if (type != int_ && type != string_)
        FailWith(" cant init type ", name);
    SYMBOL* variable = NewSymbol(SYMBOL_KIND::kStatic, name);
    variable->type = type;
    // The variable takes the current end of the static data and moves that end on by its size.
    // With staticSize_ at 8, an int gets offset 8 and the next slot starts at 12.
    variable->offset = staticSize_;
    staticSize_ += type->size;
    if (staticSize_ > kMaxStatic)
        FailWith(" static data too large ", name);
    Enter(variable);
    if (Next() == kAssign) {
        const int token = Next();
        if (type == int_ && token == kInteger) {
            variable->initial = lexer_.Integer();
        } else if (type == string_ && token == kString) {
            variable->hasText = true;
            variable->text = lexer_.Text();
        } else {
            FailWith(" cant init type ", name);
        }
        statics_.push_back(variable);
        return;
    }
    lexer_.PushBack();
    // An int without an initial value is not put in statics_, while a string is listed even
    // without text. Variables with an initial value were added above.
    if (type == string_)
        statics_.push_back(variable);
}

// Builds the array and, by recursion, one array for each row. For int a[2][3] the word count goes
// up by 2 and then by 3 for each of the two rows, 8 in all, and three 4-byte static slots are
// used. statics_ receives an outer array before its rows. The limits are checked before the rows
// are made, so a huge dimension stops before the loop starts.
SYMBOL* PARSER::MakeStaticArray(const TYPE* base, const std::vector<std::int32_t>& dimensions,
                                std::size_t level, const std::string& name) {
    arrayWords_ += dimensions[level];
    if (arrayWords_ > kMaxArrayWords)
        FailWith(" array too large ", name);
    // Only the named array enters the table; its rows are anonymous.
    SYMBOL* array = NewSymbol(SYMBOL_KIND::kStaticArray, level == 0 ? name : std::string());
    // The dimensions left at this level: for two dimensions, 2 at level 0 and 1 for the rows.
    array->type = ArrayType(static_cast<int>(dimensions.size() - level), base);
    array->offset = staticSize_;
    array->firstDimension = dimensions[level];
    staticSize_ += 4;
    if (staticSize_ > kMaxStatic)
        FailWith(" static data too large ", name);
    statics_.push_back(array);
    if (level + 1 < dimensions.size())
        for (std::int32_t row = 0; row < dimensions[level]; ++row)
            array->rows.push_back(MakeStaticArray(base, dimensions, level + 1, name));
    return array;
}

// Adds a function without a body, or returns the one already declared with the same parameters,
// whose export number is then kept. Script functions take no parameters by reference; only host
// imports may. The frame starts as the sum of the parameter sizes and grows later as DeclareLocal
// adds locals.
SYMBOL* PARSER::DeclareFunction(const TYPE* result, const std::string& name, const PARAMETERS& parameters,
                                std::int32_t exportNumber) {
    int frame = 0;
    for (std::size_t i = 0; i < parameters.types.size(); ++i) {
        FailIf(parameters.types[i] == nullptr || parameters.byReference[i]);
        frame += parameters.types[i]->size;
    }
    if (SYMBOL* known = FindFunction(name, parameters.types)) {
        FailIf(known->type != result || known->kind != SYMBOL_KIND::kFunction);
        return known;
    }
    FailIf(frame > kMaxFrame, " frame too large ");
    SYMBOL* function = NewSymbol(SYMBOL_KIND::kFunction, name);
    function->type = result;
    function->parameters = parameters.types;
    function->frameSize = frame;
    function->exportNumber = exportNumber;
    Enter(function);
    return function;
}

void PARSER::DefineFunction(const TYPE* result, const std::string& name, const PARAMETERS& parameters,
                            std::int32_t exportNumber) {
    // An earlier declaration is reused, so calls compiled before the body refer to the same
    // symbol. It must be a script function whose address is still 0; a second body fails.
    SYMBOL* function = FindFunction(name, parameters.types);
    if (function != nullptr)
        FailIf(function->kind != SYMBOL_KIND::kFunction || function->address != 0);
    else
        function = DeclareFunction(result, name, parameters, exportNumber);
    std::int32_t total = 0;
    for (const TYPE* type : parameters.types) {
        FailIf(type == nullptr);
        total += type->size;
    }
    // Parameters fill the start of the frame, so the first local goes right after them. With two
    // 4-byte parameters, running starts at 8.
    scopes_.push_back(SCOPE{total, {}});
    function_ = function;
    std::vector<std::int32_t> offsets;
    std::int32_t offset = 0;
    for (const TYPE* type : parameters.types) {
        offsets.push_back(offset);
        offset += type->size;
    }
    // Offsets follow source order, but the symbols are entered from last to first. If two
    // parameters share a name, the first one is therefore the newest and is the one Find returns.
    for (std::size_t i = parameters.types.size(); i-- > 0;) {
        FailIf(!parameters.named[i]);
        SYMBOL* parameter = NewSymbol(SYMBOL_KIND::kFrame, parameters.names[i]);
        parameter->type = parameters.types[i];
        parameter->offset = offsets[i];
        Enter(parameter);
        scopes_.back().variables.push_back(parameter);
    }
    // Set before the body is parsed, so a recursive call inside it already writes the real
    // address.
    function->address = static_cast<std::uint16_t>(code_.Size());
    FailIf(code_.Size() >= SCRIPT_IMAGE::kMaxCodeSize, " code too large ");
    for (;;) {
        if (Next() == kCloseBrace)
            break;
        lexer_.PushBack();
        ParseStatement();
    }
    function_ = nullptr;
    CloseScope();
    // Reached when execution runs off the closing brace. Without it the machine would go on into
    // the code of whatever follows.
    code_.U8(kReturn);
}

void PARSER::ParseLocalDeclaration(const TYPE* type) {
    for (;;) {
        Expect(kIdentifier);
        CheckName(lexer_.Text());
        DeclareLocal(type, lexer_.Text());
        const int token = Next();
        if (token == kSemicolon)
            return;
        FailIf(token != kComma);
    }
}

// Gives the local the next free offset of the innermost scope. The outermost scope's running value
// is raised to the highest end seen, so a local declared there after a nested block lands beyond
// that block's slots: if the block reached 8, the next one gets 8 even if the outer scope stood at
// 4. frameSize follows this maximum.
void PARSER::DeclareLocal(const TYPE* type, const std::string& name) {
    FailIf(type == nullptr || function_ == nullptr);
    SCOPE& scope = scopes_.back();
    SYMBOL* local = NewSymbol(SYMBOL_KIND::kFrame, name);
    local->type = type;
    local->offset = scope.running;
    scope.running += type->size;
    SCOPE& outer = scopes_.front();
    outer.running = std::max(outer.running, scope.running);
    function_->frameSize = std::max(function_->frameSize, outer.running);
    FailIf(function_->frameSize > kMaxFrame, " frame too large ");
    // There is no check for an older symbol of the same name, because the newest one wins in Find:
    // a local may hide a static, a parameter or an outer local.
    Enter(local);
    scope.variables.push_back(local);
    if (Next() == kAssign) {
        FRAGMENT value;
        ParseExpression(value);
        FailIf(value.result == nullptr || value.result->ValueType() != type);
        AppendToCode(value);
        // CopyToFrame leaves a value that was computed on the stack in its place, so it has to be
        // released afterwards. Constants and variables leave nothing there.
        code_.CopyToFrame(*value.result, local->offset);
        if (value.result->kind == OPERAND::kStack)
            code_.Release(*value.result);
        return;
    }
    lexer_.PushBack();
    // Every local starts cleared: strings as null, ints as 0.
    if (type->size != 0) {
        code_.U8(kPushConstant);
        code_.I32(0);
        code_.U8(kToFrame);
        code_.U16(static_cast<std::uint32_t>(local->offset));
        code_.U16(4);
        // kToFrame copies the word without removing it, so the pushed 0 has to be dropped for the
        // stack to be level again.
        code_.U8(kDrop);
        code_.U16(4);
    }
}

}  // namespace SCRIPT::COMPILE
