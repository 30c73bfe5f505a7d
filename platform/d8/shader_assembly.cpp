/*
 * Assembles shader text for vs.1.1, ps.1.1 and ps.1.4 into a SHADER_CODE, and checks vertex
 * declaration tokens. The reader goes through the text line by line: the version line comes first
 * and fixes the register limits and the rule set, then each line is parsed into an instruction,
 * checked against those already accepted, and appended. The checks also record facts about the
 * program, such as fog output and texture stages used. The first failure stops the reading, and
 * the caller gets an empty program and a message.
 */
#include "platform/d8/shader_assembly.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

namespace D8 {

namespace {

// Shared by all threads and counts attempts, failed ones included.
std::atomic<std::uint64_t> assemblies{0};

// The source count excludes the destination, so an instruction line must have sources + 1
// operands: "mad" takes 4, "tex" only its destination.
struct OPCODE_INFO {
    const char* name;
    OPCODE op;
    int sources;
};

constexpr OPCODE_INFO kOpcodes[] = {
    {"add", OPCODE::ADD, 2},
    {"dp3", OPCODE::DP3, 2},
    {"dp4", OPCODE::DP4, 2},
    {"lrp", OPCODE::LRP, 3},
    {"m4x4", OPCODE::M4X4, 2},
    {"mad", OPCODE::MAD, 3},
    {"max", OPCODE::MAX, 2},
    {"mov", OPCODE::MOV, 1},
    {"mul", OPCODE::MUL, 2},
    {"rsq", OPCODE::RSQ, 1},
    {"tex", OPCODE::TEX, 0},
    {"texld", OPCODE::TEXLD, 1},
    {"texcrd", OPCODE::TEXCRD, 1},
    {"texm3x3pad", OPCODE::TEXM3X3PAD, 1},
    {"texm3x3vspec", OPCODE::TEXM3X3VSPEC, 1},
};

// These instructions must come before the arithmetic ones of a program or phase, and cannot be
// co-issued; the pixel checks use this test for both rules.
bool IsTextureOp(OPCODE op) {
    return op == OPCODE::TEX || op == OPCODE::TEXLD || op == OPCODE::TEXCRD || op == OPCODE::TEXM3X3PAD ||
           op == OPCODE::TEXM3X3VSPEC;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative char values other than EOF, which bytes
    // above 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Position and colour names are the same components, so ".rgb" and ".xyz" mean the same mask.
// Callers treat -1 as an error.
int ComponentOf(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Reads one program; every failure is a message naming the line.
class READER {
public:
    READER(SHADER_CODE& code, std::string* error) : code_(code), error_(error) {}

    // Fills code_ from the start, so a reader's result never mixes with what the caller's object
    // held before. On false, code_ may be partly filled; AssembleShader clears it.
    bool Read(std::string_view text) {
        code_ = SHADER_CODE();
        bool versionSeen = false;
        std::uint8_t phase = 0;
        bool phaseSeen = false;
        std::size_t start = 0;
        // The bound includes the end of the text: after the last row start becomes size + 1 and
        // the loop stops. Empty text thus gives one empty row and ends in "no version line".
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++line_;
            std::string_view row = text.substr(start, end - start);
            start = end + 1;
            // npos is the largest size_t, so min picks whichever comment mark comes first, and
            // gives npos only when there is neither.
            const std::size_t comment = std::min(row.find("//"), row.find(';'));
            if (comment != std::string_view::npos)
                row = row.substr(0, comment);
            row = Trim(row);
            if (row.empty())
                continue;
            // Comments are already cut off here, so only zero bytes in the code part of a row are
            // refused.
            if (row.find('\0') != std::string_view::npos)
                return Fail("a zero byte in the text");
            // Everything after this works on lower case, which is why the register names are
            // compared as "opos" and "ofog".
            const std::string lower = Lower(row);
            if (!versionSeen) {
                if (!ReadVersion(lower))
                    return false;
                versionSeen = true;
                continue;
            }
            if (lower == "phase") {
                if (code_.kind != SHADER_KIND::PIXEL || code_.version < 0x104)
                    return Fail("\"phase\" belongs to ps.1.4");
                if (phaseSeen)
                    return Fail("a second \"phase\"");
                phaseSeen = true;
                phase = 1;
                continue;
            }
            // Tested before the row is parsed, so the list never grows beyond the limit.
            if (code_.instructions.size() >= kShaderMaxInstructions)
                return Fail("too many instructions");
            SHADER_INSTRUCTION instruction;
            instruction.line = line_;
            instruction.phase = phase;
            // Check runs before the append, so code_.instructions holds only earlier instructions
            // and back() is the one directly before this.
            if (!ReadInstruction(lower, instruction) || !Check(instruction))
                return false;
            code_.instructions.push_back(instruction);
        }
        if (!versionSeen)
            return Fail("no version line");
        // With two phases the colour registers belong to the second.
        for (const SHADER_INSTRUCTION& in : code_.instructions)
            for (int i = 0; phaseSeen && in.phase == 0 && i < in.sourceCount; ++i)
                if (in.sources[i].file == REGISTER_FILE::INPUT) {
                    // All rows have been read by now, so the line number is set back to the
                    // offending instruction for the message.
                    line_ = in.line;
                    return Fail("colour registers are read in the last phase");
                }
        return true;
    }

private:
    // Returns false so that callers can report and leave in one statement. The message is
    // optional: a null error pointer just drops it.
    bool Fail(const std::string& message) {
        if (error_)
            *error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }

    // The version keeps the major number in the high byte and the minor in the low one, so 1.4 is
    // 0x104 and plain comparisons order the versions. The match is exact: any other text on the
    // first non-empty row fails.
    bool ReadVersion(const std::string& text) {
        if (text == "vs.1.1") {
            code_.kind = SHADER_KIND::VERTEX;
            code_.version = 0x101;
        } else if (text == "ps.1.1") {
            code_.kind = SHADER_KIND::PIXEL;
            code_.version = 0x101;
        } else if (text == "ps.1.4") {
            code_.kind = SHADER_KIND::PIXEL;
            code_.version = 0x104;
        } else {
            return Fail("unsupported version \"" + text + "\"");
        }
        return true;
    }

    // Splits a row into mnemonic and operands, then parses each operand. Expects lower-case,
    // trimmed text. Only the form is judged here; whether the instruction is allowed in this kind
    // of program is left to Check.
    bool ReadInstruction(std::string_view text, SHADER_INSTRUCTION& instruction) {
        if (!text.empty() && text.front() == '+') {
            instruction.coissue = true;
            text = Trim(text.substr(1));
        }
        std::size_t split = 0;
        while (split < text.size() && !std::isspace(static_cast<unsigned char>(text[split]))) ++split;
        std::string_view mnemonic = text.substr(0, split);
        std::string_view operands = Trim(text.substr(split));
        // Result modifiers follow the name: dp3_sat, mul_x2.
        for (;;) {
            // Suffixes are peeled from the end, so both orders work: "mad_x2_sat" loses "_sat",
            // then "_x2", and leaves "mad" for the table. The destination's own fields show
            // whether a suffix was already seen.
            if (mnemonic.size() > 4 && mnemonic.substr(mnemonic.size() - 4) == "_sat") {
                if (instruction.dest.saturate)
                    return Fail("_sat given twice");
                instruction.dest.saturate = true;
                mnemonic.remove_suffix(4);
            } else if (mnemonic.size() > 3 && mnemonic.substr(mnemonic.size() - 3) == "_x2") {
                if (instruction.dest.scale != 1.0f)
                    return Fail("_x2 given twice");
                instruction.dest.scale = 2.0f;
                mnemonic.remove_suffix(3);
            } else {
                break;
            }
        }
        const OPCODE_INFO* info = nullptr;
        for (const OPCODE_INFO& candidate : kOpcodes)
            if (mnemonic == candidate.name)
                info = &candidate;
        if (!info)
            return Fail("unknown instruction \"" + std::string(mnemonic) + "\"");
        instruction.op = info->op;
        std::vector<std::string_view> parts;
        while (!operands.empty()) {
            const std::size_t comma = operands.find(',');
            parts.push_back(Trim(operands.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            operands = operands.substr(comma + 1);
            // Catches a trailing comma, as in "mov r0,", which would otherwise end the loop
            // unnoticed. An empty operand between two commas is pushed as empty text and fails at
            // the operand count or as an unknown register.
            if (Trim(operands).empty())
                return Fail("an empty operand");
        }
        if (parts.size() != static_cast<std::size_t>(info->sources + 1))
            return Fail(std::string(info->name) + " takes " + std::to_string(info->sources + 1) +
                        " operands");
        if (!ReadDest(parts[0], instruction.dest))
            return false;
        instruction.sourceCount = static_cast<std::uint8_t>(info->sources);
        for (int i = 0; i < info->sources; ++i)
            if (!ReadSource(parts[static_cast<std::size_t>(i) + 1], instruction.sources[i]))
                return false;
        return true;
    }

    // "v3", "oPos", "oT4": file and index, the rest left in text.
    bool ReadRegister(std::string_view& text, REGISTER_FILE& file, std::uint8_t& index) {
        // Consumes the register name from the front of text, so a caller goes on with what
        // follows: "c12.x" leaves ".x". The full names oPos and oFog take no number, so they
        // return early with index 0.
        int limit = 0;
        if (StartsWith(text, "opos")) {
            file = REGISTER_FILE::OUT_POS;
            text.remove_prefix(4);
            index = 0;
            return true;
        }
        if (StartsWith(text, "ofog")) {
            file = REGISTER_FILE::OUT_FOG;
            text.remove_prefix(4);
            index = 0;
            return true;
        }
        if (StartsWith(text, "od")) {
            file = REGISTER_FILE::OUT_COLOR;
            limit = kShaderColors;
            text.remove_prefix(2);
        } else if (StartsWith(text, "ot")) {
            file = REGISTER_FILE::OUT_TEX;
            limit = kShaderTexCoords;
            text.remove_prefix(2);
        } else if (!text.empty() && (text[0] == 'v' || text[0] == 'r' || text[0] == 'c' || text[0] == 't')) {
            const char letter = text[0];
            text.remove_prefix(1);
            file = letter == 'v'   ? REGISTER_FILE::INPUT
                   : letter == 'r' ? REGISTER_FILE::TEMP
                   : letter == 'c' ? REGISTER_FILE::CONST
                                   : REGISTER_FILE::TEXTURE;
            limit = Limit(file);
        } else {
            return Fail("unknown register \"" + std::string(text) + "\"");
        }
        int value = 0, digits = 0;
        // Four digits at most keep value below 10000, so it cannot overflow. A fifth digit stays
        // in text and is refused by the caller as an unexpected character.
        while (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) && digits < 4) {
            value = value * 10 + (text[0] - '0');
            ++digits;
            text.remove_prefix(1);
        }
        if (digits == 0)
            return Fail("a register without a number");
        // A limit of 0 refuses every index; this is how t registers are kept out of vertex
        // programs.
        if (value >= limit)
            return Fail("register index " + std::to_string(value) + " out of range");
        index = static_cast<std::uint8_t>(value);
        return true;
    }

    // Depends on the kind and version in code_, so it is only meaningful once the version line has
    // been read. For pixel programs ps.1.1 has r0 and r1 and t0 to t3, while ps.1.4 has r0 to r5.
    int Limit(REGISTER_FILE file) const {
        const bool pixel = code_.kind == SHADER_KIND::PIXEL;
        const bool ps14 = pixel && code_.version >= 0x104;
        switch (file) {
            case REGISTER_FILE::INPUT:
                return pixel ? kShaderColors : kShaderInputs;
            case REGISTER_FILE::TEMP:
                return pixel ? (ps14 ? 6 : 2) : kShaderTemps;
            case REGISTER_FILE::CONST:
                return pixel ? kPixelConstantSlots : kShaderConsts;
            case REGISTER_FILE::TEXTURE:
                return pixel ? (ps14 ? kShaderTexCoords : 4) : 0;
            default:
                return 0;
        }
    }

    bool ReadDest(std::string_view text, SHADER_DEST& dest) {
        if (!ReadRegister(text, dest.file, dest.index))
            return false;
        if (text.empty())
            return true;
        if (text[0] != '.')
            return Fail("unexpected \"" + std::string(text) + "\" after a destination");
        text.remove_prefix(1);
        if (text.empty() || text.size() > 4)
            return Fail("bad write mask");
        dest.mask = 0;
        int last = -1;
        for (char c : text) {
            const int component = ComponentOf(c);
            // Components must rise strictly, which rules out repeats and wrong order: ".xz" gives
            // 1 | 4 = 5, while ".zx" fails because 0 <= 2. Starting last at -1 lets the same test
            // refuse an unknown letter, whose component is -1.
            if (component <= last)
                return Fail("bad write mask");
            dest.mask = static_cast<std::uint8_t>(dest.mask | (1 << component));
            last = component;
        }
        return true;
    }

    // The parts are taken in a fixed order: "1-" or "-", the register, "_bx2", then the swizzle,
    // as in "1-t0_bx2.x". The two prefixes exclude each other.
    bool ReadSource(std::string_view text, SHADER_SOURCE& source) {
        if (StartsWith(text, "1-")) {
            source.complement = true;
            text = Trim(text.substr(2));
        } else if (StartsWith(text, "-")) {
            source.negate = true;
            text = Trim(text.substr(1));
        }
        if (!ReadRegister(text, source.file, source.index))
            return false;
        if (StartsWith(text, "_bx2")) {
            source.bias2x = true;
            text.remove_prefix(4);
        }
        if (text.empty())
            return true;
        if (text[0] != '.')
            return Fail("unexpected \"" + std::string(text) + "\" after a source");
        text.remove_prefix(1);
        if (text.empty() || text.size() > 4)
            return Fail("bad swizzle");
        for (std::size_t i = 0; i < 4; ++i) {
            // A short swizzle repeats its last letter: ".x" reads x, x, x, x and ".xy" reads x, y,
            // y, y. Without a swizzle the source keeps its defaults.
            const int component = ComponentOf(text[std::min(i, text.size() - 1)]);
            if (component < 0)
                return Fail("bad swizzle");
            source.swizzle[i] = static_cast<std::uint8_t>(component);
        }
        return true;
    }

    bool IsOutput(REGISTER_FILE file) const {
        return file == REGISTER_FILE::OUT_POS || file == REGISTER_FILE::OUT_COLOR ||
               file == REGISTER_FILE::OUT_TEX || file == REGISTER_FILE::OUT_FOG;
    }

    // The parser accepts the union of all three languages; this picks the rules for the one the
    // version line named.
    bool Check(const SHADER_INSTRUCTION& in) {
        return code_.kind == SHADER_KIND::VERTEX ? CheckVertex(in)
               : code_.version >= 0x104          ? CheckPixel14(in)
                                                 : CheckPixel11(in);
    }

    bool CheckVertex(const SHADER_INSTRUCTION& in) {
        if (IsTextureOp(in.op) || in.op == OPCODE::LRP)
            return Fail("not a vertex instruction");
        if (in.coissue || in.dest.saturate || in.dest.scale != 1.0f)
            return Fail("pixel modifiers in a vertex program");
        if (in.dest.file != REGISTER_FILE::TEMP && !IsOutput(in.dest.file))
            return Fail("a vertex program writes r or o registers");
        for (int i = 0; i < in.sourceCount; ++i) {
            const SHADER_SOURCE& s = in.sources[i];
            if (s.bias2x || s.complement)
                return Fail("pixel modifiers in a vertex program");
            if (IsOutput(s.file))
                return Fail("an output register read");
        }
        // The matrix is read from the named constant and the three after it, so the last row,
        // index + 3, must also exist.
        if (in.op == OPCODE::M4X4 &&
            (in.sources[1].file != REGISTER_FILE::CONST || in.sources[1].index + 3 >= kShaderConsts))
            return Fail("m4x4 needs four constant rows");
        if (in.dest.file == REGISTER_FILE::OUT_FOG)
            code_.writesFog = true;
        return true;
    }

    // Shared by both pixel versions for arithmetic instructions: ps.1.1 may read t registers
    // there, ps.1.4 may not and has to bring them into r registers with texld or texcrd first.
    bool CheckPixelSources(const SHADER_INSTRUCTION& in, bool allowTexture) {
        for (int i = 0; i < in.sourceCount; ++i) {
            const REGISTER_FILE file = in.sources[i].file;
            if (IsOutput(file) || (file == REGISTER_FILE::TEXTURE && !allowTexture))
                return Fail("a register this program cannot read");
        }
        return true;
    }

    // The "+" marks the second half of a pair, so the instruction before must exist, must not
    // itself be a second half, and must be arithmetic.
    bool CheckCoissue(const SHADER_INSTRUCTION& in) {
        if (!in.coissue)
            return true;
        if (code_.instructions.empty() || code_.instructions.back().coissue ||
            IsTextureOp(code_.instructions.back().op) || IsTextureOp(in.op))
            return Fail("\"+\" pairs two arithmetic instructions");
        // The halves must write disjoint components: masks .rgb (7) and .a (8) share no bit and
        // pass, .rgb and .g (2) clash.
        if ((code_.instructions.back().dest.mask & in.dest.mask) != 0)
            return Fail("co-issued instructions write the same components");
        return true;
    }

    bool CheckPixel11(const SHADER_INSTRUCTION& in) {
        if (in.op == OPCODE::TEXLD || in.op == OPCODE::TEXCRD || in.op == OPCODE::M4X4 ||
            in.op == OPCODE::RSQ || in.op == OPCODE::MAX || in.op == OPCODE::DP4)
            return Fail("not a ps.1.1 instruction");
        // Texture instructions are fully judged in this block, including their place in the
        // program, and return before the arithmetic rules below.
        if (IsTextureOp(in.op)) {
            if (in.dest.file != REGISTER_FILE::TEXTURE || in.dest.mask != 0xF || in.dest.saturate ||
                in.dest.scale != 1.0f || in.coissue)
                return Fail("a texture instruction writes a whole t register");
            for (const SHADER_INSTRUCTION& before : code_.instructions)
                if (!IsTextureOp(before.op))
                    return Fail("texture instructions come first");
            if (in.op != OPCODE::TEX) {
                // The source must have a lower index than the destination, so "texm3x3pad t1, t0"
                // passes and "texm3x3pad t1, t1" does not. "_bx2" is the one source modifier let
                // through.
                const SHADER_SOURCE& s = in.sources[0];
                if (s.file != REGISTER_FILE::TEXTURE || s.index >= in.dest.index || s.negate || s.complement)
                    return Fail("a texm3x3 instruction reads an earlier t register");
            }
            if (in.op == OPCODE::TEXM3X3VSPEC && !IsPadPair(in))
                return Fail("texm3x3vspec follows two texm3x3pad rows");
            // One bit per stage, taken from the destination's number: t2 sets 1 << 2 = 4.
            code_.textureStagesUsed =
                static_cast<std::uint8_t>(code_.textureStagesUsed | (1u << in.dest.index));
            return true;
        }
        if (in.dest.file != REGISTER_FILE::TEMP && in.dest.file != REGISTER_FILE::TEXTURE)
            return Fail("a pixel program writes r or t registers");
        return CheckPixelSources(in, true) && CheckCoissue(in);
    }

    // The two pads must be the last two instructions, write the two registers just below the
    // destination in order, and share its source: pads into t1 and t2 from t0, then texm3x3vspec
    // into t3 from t0. Comparing the source index is enough, because CheckPixel11 has already
    // required a t register for each of them.
    bool IsPadPair(const SHADER_INSTRUCTION& in) const {
        const std::size_t n = code_.instructions.size();
        if (n < 2)
            return false;
        const SHADER_INSTRUCTION& a = code_.instructions[n - 2];
        const SHADER_INSTRUCTION& b = code_.instructions[n - 1];
        return a.op == OPCODE::TEXM3X3PAD && b.op == OPCODE::TEXM3X3PAD &&
               a.dest.index + 2 == in.dest.index && b.dest.index + 1 == in.dest.index &&
               a.sources[0].index == in.sources[0].index && b.sources[0].index == in.sources[0].index;
    }

    bool CheckPixel14(const SHADER_INSTRUCTION& in) {
        if (in.op == OPCODE::TEX || in.op == OPCODE::TEXM3X3PAD || in.op == OPCODE::TEXM3X3VSPEC ||
            in.op == OPCODE::M4X4 || in.op == OPCODE::RSQ || in.op == OPCODE::MAX || in.op == OPCODE::DP4)
            return Fail("not a ps.1.4 instruction");
        if (in.dest.file != REGISTER_FILE::TEMP)
            return Fail("a ps.1.4 program writes r registers");
        if (in.op == OPCODE::TEXLD || in.op == OPCODE::TEXCRD) {
            if (in.coissue || in.dest.saturate || in.dest.scale != 1.0f)
                return Fail("modifiers on a texture instruction");
            const SHADER_SOURCE& s = in.sources[0];
            if (s.negate || s.complement || s.bias2x)
                return Fail("modifiers on a texture coordinate");
            // A texld reading an r register uses a computed coordinate, which is allowed only
            // after the "phase" line. A program without that line stays in phase 0 throughout, so
            // it may read t registers only.
            const bool fromTemp = s.file == REGISTER_FILE::TEMP && in.phase == 1 && in.op == OPCODE::TEXLD;
            if (s.file != REGISTER_FILE::TEXTURE && !fromTemp)
                return Fail("a texture instruction reads t registers (r in the second phase)");
            // Only instructions of the same phase count, so the second phase can start with
            // texture instructions although the first ended with arithmetic.
            for (const SHADER_INSTRUCTION& before : code_.instructions)
                if (before.phase == in.phase && !IsTextureOp(before.op))
                    return Fail("texture instructions open a phase");
            // Bit 8 is the w component; a mask that includes it is refused for texcrd.
            if (in.op == OPCODE::TEXCRD && (in.dest.mask & 8) != 0)
                return Fail("texcrd writes .rgb at most");
            if (in.op == OPCODE::TEXLD) {
                if (in.dest.index >= kShaderTexCoords)
                    return Fail("no texture stage for this register");
                if (in.dest.mask != 0xF)
                    return Fail("texld writes a whole register");
                // The stage follows the destination, not the coordinate: "texld r2, t0" marks
                // stage 2.
                code_.textureStagesUsed =
                    static_cast<std::uint8_t>(code_.textureStagesUsed | (1u << in.dest.index));
            }
            return true;
        }
        return CheckPixelSources(in, false) && CheckCoissue(in);
    }

    SHADER_CODE& code_;
    std::string* error_;
    int line_ = 0;
};

}  // namespace

bool AssembleShader(std::string_view text, SHADER_CODE& code, std::string* error) {
    // Relaxed order is enough, since the count guards no other data.
    assemblies.fetch_add(1, std::memory_order_relaxed);
    READER reader(code, error);
    if (reader.Read(text))
        return true;
    // Removes whatever was accepted before the failing line, so a caller never sees half a
    // program.
    code = SHADER_CODE();
    return false;
}

// Valid means the fixed first token, then zero or more element tokens, then the end token, all
// within maxTokens. Nothing past maxTokens is read, and a list without its end token is refused.
bool CheckVertexDeclaration(const std::uint32_t* tokens, std::size_t maxTokens) {
    if (!tokens || maxTokens < 2 || tokens[0] != 0x10000000u)
        return false;
    for (std::size_t i = 1; i < maxTokens; ++i) {
        const std::uint32_t token = tokens[i];
        // Must be tested before the field checks, which would refuse the end token for its top
        // four bits.
        if (token == 0xFFFFFFFFu)
            return true;
        // The type sits in bits 16 to 27 and the register in the low 16: 0x20020003 is type 2 for
        // register 3, while 0x20030001 fails because type 3 is not accepted.
        const std::uint32_t type = (token >> 16) & 0xFFF, reg = token & 0xFFFF;
        if ((token & 0xF0000000u) != 0x20000000u || reg >= kShaderInputs ||
            (type != 1 && type != 2 && type != 4))
            return false;
    }
    return false;
}

std::uint64_t ShaderAssemblyCount() {
    return assemblies.load(std::memory_order_relaxed);
}

}  // namespace D8
