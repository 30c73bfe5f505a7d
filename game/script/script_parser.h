#pragma once

// The one-pass script compiler: reads the tokens of one source, keeps every
// name in a 64-bucket symbol table (newest first), compiles declarations,
// statements and expressions straight into code, patches jumps in place and
// calls once their callee's body is complete, then adds the exit routine
// "~main", the static data with its string and array blocks and the export
// table. The first error ends the compilation (SCRIPT_ERROR). Private to the
// compiler; script_compiler.h is its face.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "script/compiler_model.h"
#include "script/script_image.h"
#include "script/script_lexer.h"

namespace SCRIPT::COMPILE {

class PARSER {
public:
    static constexpr int kMaxArguments = 10;
    static constexpr int kMaxDimensions = 16;
    static constexpr int kMaxExports = 32;
    static constexpr std::size_t kMaxNameLength = 239;
    static constexpr int kMaxFrame = 255;
    static constexpr std::int32_t kMaxStatic = 32767;
    // Nesting of expressions and statements, and the words of every static
    // array together.
    static constexpr int kMaxDepth = 200;
    static constexpr std::int64_t kMaxArrayWords = 1 << 20;

    explicit PARSER(const std::string& source);
    SCRIPT_IMAGE Compile();

private:
    struct SCOPE {
        std::int32_t running = 0;
        std::vector<SYMBOL*> variables;  // newest last
    };
    struct PARAMETERS {
        std::vector<const TYPE*> types;
        std::vector<bool> byReference;
        std::vector<std::string> names;
        std::vector<bool> named;
    };
    using ARGUMENTS = std::vector<FRAGMENT>;

    // ---- errors ----
    [[noreturn]] void Fail(const std::string& prefix);
    [[noreturn]] void FailWith(const std::string& prefix, const std::string& subject);
    void FailIf(bool condition, const std::string& prefix = std::string()) {
        if (condition)
            Fail(prefix);
    }
    int Next() { return lexer_.NextToken(); }
    void Expect(int token, const std::string& prefix = std::string()) { FailIf(Next() != token, prefix); }

    // Counts one level of nesting while it lives.
    class NESTING {
    public:
        explicit NESTING(PARSER& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxDepth)
                parser_.Fail(" nested too deep ");
        }
        ~NESTING() { --parser_.depth_; }
        NESTING(const NESTING&) = delete;
        NESTING& operator=(const NESTING&) = delete;

    private:
        PARSER& parser_;
    };

    // ---- symbols and types ----
    SYMBOL* NewSymbol(SYMBOL_KIND kind, const std::string& name);
    void Enter(SYMBOL* symbol);
    void Remove(SYMBOL* symbol);
    SYMBOL* Find(const std::string& name) const;
    SYMBOL* FindFunction(const std::string& name, const std::vector<const TYPE*>& types) const;
    const TYPE* TypeOf(const SYMBOL* symbol) const;
    const TYPE* NewType(const std::string& name, int size, bool object);
    const TYPE* ArrayType(int dimensions, const TYPE* base);
    void AddOperator(const char* name, std::uint8_t opcode, const TYPE* left, const TYPE* right,
                     const TYPE* result, bool swap = false, bool assignment = false);
    void CheckName(const std::string& name);

    // ---- declarations ----
    void Init();
    void ParseTopDeclaration();
    void ParseImport(const TYPE* type);
    void ParseExport(const TYPE* type);
    void ParseDeclaration(const TYPE* type);
    void ParseFunctionRest(const TYPE* type, const std::string& name, std::int32_t number,
                           const char* noNumber, const char* noEnd);
    void ParseStaticDeclarator(const TYPE* type, const std::string& name);
    SYMBOL* MakeStaticArray(const TYPE* base, const std::vector<std::int32_t>& dimensions, std::size_t level,
                            const std::string& name);
    PARAMETERS ParseParameters();
    SYMBOL* DeclareFunction(const TYPE* result, const std::string& name, const PARAMETERS& parameters,
                            std::int32_t exportNumber);
    void DefineFunction(const TYPE* result, const std::string& name, const PARAMETERS& parameters,
                        std::int32_t exportNumber);
    void ParseLocalDeclaration(const TYPE* type);
    void DeclareLocal(const TYPE* type, const std::string& name);

    // ---- statements ----
    void ParseStatement();
    void ParseBody();
    void ParseBlock();
    void CloseScope();
    void ParseReturn();
    void ParseWhile();
    void ParseFor();
    void ParseIf();
    void ParseLock();
    void ParseExpressionStatement();
    // The condition's code and a jump past what follows when it is zero;
    // answers the jump's operand position.
    std::size_t EmitTest(FRAGMENT& condition);
    void ReleaseValue(FRAGMENT& fragment);
    void AppendToCode(FRAGMENT& fragment);
    std::size_t JumpPlaceholder(std::uint8_t opcode);
    void Patch(std::size_t at, std::size_t address);

    // ---- expressions ----
    void ParseExpression(FRAGMENT& target);
    void ParseLogical(FRAGMENT& target);
    void ParseComparison(FRAGMENT& target);
    void ParseAdditive(FRAGMENT& target);
    void ParseMultiplicative(FRAGMENT& target);
    void ParseUnary(FRAGMENT& target);
    void ParsePostfix(FRAGMENT& target);
    void ParsePrimary(FRAGMENT& target);
    // One binary operator: the target holds the left operand.
    void Binary(FRAGMENT& target, int token, void (PARSER::*right)(FRAGMENT&));
    const SYMBOL* Resolve(const SYMBOL* first, const ARGUMENTS& arguments) const;
    void EmitOperator(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments);
    void EmitAssignment(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments);
    void EmitCall(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments);
    void EmitHostCall(const SYMBOL& function, FRAGMENT& target, ARGUMENTS& arguments);
    void Call(FRAGMENT& target, const std::string& operatorName, ARGUMENTS& arguments);

    // ---- the end ----
    SCRIPT_IMAGE Finish();

    SCRIPT_LEXER lexer_;
    std::deque<std::unique_ptr<SYMBOL>> symbols_;
    std::deque<std::unique_ptr<TYPE>> types_;
    std::array<std::vector<SYMBOL*>, 64> buckets_;  // each chain's head last
    std::vector<SYMBOL*> statics_;                  // the static-value list, newest last
    std::vector<SCOPE> scopes_;                     // the innermost last
    SYMBOL* function_ = nullptr;
    FRAGMENT code_;
    std::int32_t staticSize_ = 0;
    std::int64_t arrayWords_ = 0;
    int depth_ = 0;
    const TYPE* int_ = nullptr;
    const TYPE* string_ = nullptr;
    const TYPE* void_ = nullptr;
    SYMBOL* main_ = nullptr;
};

}  // namespace SCRIPT::COMPILE
