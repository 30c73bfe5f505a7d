/*
 * Implements the commands built into the console language and finds them by name.
 * RunBuiltinCommand looks the name up in a hash table filled at compile time and calls the
 * handler, which pulls its own arguments from the caller's tokenizer. `activate` is non-zero for a
 * press and 0 for a release; many handlers read their arguments before they check it, so those
 * words are consumed in both cases. The commands work on the shared variable registry, value stack
 * and current bind folder, and report problems by printing a line, not through a return value.
 */
#include "console/language/builtin_commands.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "console/keys/bindings.h"
#include "console/keys/key_dispatch.h"
#include "console/keys/key_names.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/scripts.h"
#include "console/language/value_arithmetic.h"
#include "console/language/value_stack.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/runtime/settings.h"
#include "core/text/text.h"
#include "vfs/path_syntax.h"

namespace CONSOLE {

namespace {

using HANDLER = void (*)(TOKENIZER& tokenizer, int activate);

// The statement's next argument; prints the message when it is missing.
bool ReadArgument(TOKENIZER& tokenizer, CORE::STRING& word, const char* missing) {
    if (NextArgument(tokenizer, word))
        return true;
    // Printed through "%s" so that a percent sign in the message is never taken as a format.
    Printf("%s", missing);
    return false;
}

// The variables matching the mask; "<mask>: unknown variable" when nothing matches.
bool FindForCommand(const CORE::STRING& mask, VARIABLE_LIST& matches) {
    // For commands that need an existing variable. Push, toggle's values and echo call
    // FindVariables directly, because an unmatched word is a literal there.
    matches = FindVariables(mask);
    if (!matches.IsEmpty())
        return true;
    Printf("%s: unknown variable", mask.c_str());
    return false;
}

// Adds delta to every matching variable (value_arithmetic.h).
void AddToMatching(const CORE::STRING& mask, const CONSOLE_NUMBER& delta) {
    VARIABLE_LIST matches;
    if (!FindForCommand(mask, matches))
        return;
    for (REGISTER_VARIABLE* entry : matches) {
        // Each variable is read, added to and set on its own, so one mask can move several
        // variables from different starting values. Functions that match are reported and the loop
        // goes on.
        if (entry->IsVariable())
            entry->Invoke(AddConsoleNumbers(ReadConsoleNumber(entry->GetValue()), delta));
        else
            Printf("%s: is not a variable", entry->name.c_str());
    }
}

void FlipVariable(const REGISTER_VARIABLE& entry) {
    // The old value is not remembered: whatever it was, the variable is sent "0" or "1".
    entry.Invoke(IsTrueText(entry.GetValue()) ? "0" : "1");
}

// ---- variables and values ----

void Cls(TOKENIZER&, int activate) {
    if (activate)
        ClearLines();
}

void Push(TOKENIZER& tokenizer, int activate) {
    CORE::STRING mask;
    if (!ReadArgument(tokenizer, mask, "push: parameter was expected") || !activate)
        return;
    RAW_STACK* stack = GetValueStack();
    if (stack == nullptr)
        return;
    const VARIABLE_LIST matches = FindVariables(mask);
    // A word that matches nothing is pushed as literal text. A mask that matches only functions
    // pushes nothing.
    if (matches.IsEmpty())
        stack->Push(mask);
    for (REGISTER_VARIABLE* entry : matches) {
        if (entry->IsVariable())
            stack->Push(entry->GetValue());
    }
}

void Pop(TOKENIZER& tokenizer, int activate) {
    RAW_STACK* stack = GetValueStack();
    if (stack == nullptr)
        return;
    CORE::STRING mask;
    if (!NextArgument(tokenizer, mask)) {
        // Without a mask the top value is thrown away.
        stack->Drop();
        return;
    }
    VARIABLE_LIST matches;
    if (!activate || !FindForCommand(mask, matches))
        return;
    // Runs backwards to mirror push: if a mask matches a and then b, push leaves b's value on top,
    // so b has to be popped first. Functions are skipped on both sides, which keeps the values
    // paired with their variables.
    for (int i = matches.Count() - 1; i >= 0; --i) {
        if (matches[i]->IsVariable())
            matches[i]->Invoke(stack->Pop());
    }
}

void Var(TOKENIZER& tokenizer, int activate) {
    CORE::STRING name;
    if (!ReadArgument(tokenizer, name, "var: variable name was expected") || !activate)
        return;
    // The name is looked up as a mask, so one that matches existing entries by pattern is refused
    // as well.
    if (!FindVariables(name).IsEmpty())
        Printf("%s: variable already exist", name.c_str());
    else
        RegisterVariable(name, "", AUTOSTRING_WRAPPER(), 0, 0);
}

void SetVar(TOKENIZER& tokenizer, int activate) {
    CORE::STRING setting;
    if (!ReadArgument(tokenizer, setting, "var: setting variable name was expected") || !activate)
        return;
    // The console name gets the prefix while the wrapper is given the bare setting name: "setvar
    // gamma" registers sv_gamma over the setting gamma.
    const CORE::STRING name = "sv_" + setting;
    if (!FindVariables(name).IsEmpty())
        Printf("%s: setting variable already exist", name.c_str());
    else
        RegisterVariable(name, "", SETTINGSTRING_WRAPPER(setting), 0, 0);
}

void Exec(TOKENIZER& tokenizer, int activate) {
    CORE::STRING name;
    // The tests run left to right: the file name is checked only on a press, and the script runs
    // only if that check passes.
    if (ReadArgument(tokenizer, name, "exec: file name expected") && activate &&
        CheckScriptFileName("exec", name))
        ExecFile(name);
}

void Help(TOKENIZER& tokenizer, int activate) {
    CORE::STRING mask;
    VARIABLE_LIST matches;
    if (!ReadArgument(tokenizer, mask, "help: parameter was expected") || !activate ||
        !FindForCommand(mask, matches))
        return;
    for (const REGISTER_VARIABLE* entry : matches) {
        // A leading '+' in the description is a marker, moved in front of the name and cut from
        // the text. A saved variable "speed" described as "+Run speed" prints "VS +speed: Run
        // speed".
        const bool marked = entry->description[0] == '+';
        PrintfText("%c%c %c%s: %s", entry->IsVariable() ? 'V' : 'F', entry->saved ? 'S' : ' ',
                   marked ? '+' : ' ', entry->name.c_str(), entry->description.c_str() + (marked ? 1 : 0));
    }
}

void VarList(TOKENIZER&, int) {
    CORE::ARRAY<CORE::ONE_SETTING> settings;
    // Lists the runtime settings, not the variables registered with the console.
    CORE::CopyRuntimeSettings(settings);
    for (const CORE::ONE_SETTING& setting : settings)
        PrintfText("%-16s: %s", setting.name.c_str(), CORE::GetSetting(setting.name, "").c_str());
}

// toggle name [values...]: cycles the variable through the values, or flips it.
void Toggle(TOKENIZER& tokenizer, int activate) {
    if (!activate)
        return;
    CORE::ARRAY<CORE::STRING> words;
    CORE::STRING word;
    bool quoted = false;
    bool abandoned = false;
    while (NextArgument(tokenizer, word, &quoted)) {
        // After an error the loop keeps reading without storing, so the rest of the statement's
        // arguments are still consumed and one message is printed.
        if (abandoned)
            continue;
        // The first word is kept as written because it names the variable to change. Later words
        // that are quoted are kept too; an unquoted one naming a single variable is replaced by
        // that variable's value.
        if (words.IsEmpty() || quoted) {
            words.Add(word);
            continue;
        }
        const VARIABLE_LIST matches = FindVariables(word);
        if (matches.IsEmpty()) {
            words.Add(word);
        } else if (matches.Count() > 1) {
            Printf("%s: toggle: masks are not accepted - use quotes", word.c_str());
            abandoned = true;
        } else if (!matches[0]->IsVariable()) {
            Printf("%s: toggle: not a variable - use quotes", word.c_str());
            abandoned = true;
        } else {
            words.Add(matches[0]->GetValue());
        }
    }
    if (abandoned)
        return;
    if (words.IsEmpty()) {
        Printf("toggle: parameter(s) expected");
        return;
    }
    const VARIABLE_LIST matches = FindVariables(words[0]);
    if (matches.IsEmpty()) {
        Printf("%s: unknown variable", words[0].c_str());
        return;
    }
    if (matches.Count() > 1) {
        Printf("%s: toggle: masks are not accepted", words[0].c_str());
        return;
    }
    const REGISTER_VARIABLE& entry = *matches[0];
    if (!entry.IsVariable()) {
        Printf("%s: not a variable", words[0].c_str());
        return;
    }
    // With only a name and no values, the variable is flipped between 0 and 1.
    if (words.Count() == 1) {
        FlipVariable(entry);
        return;
    }
    const CORE::STRING current = entry.GetValue();
    const int values = words.Count() - 1;
    // Starting from 0 means that a current value missing from the list moves to the first one.
    int next = 0;
    for (int i = 0; i < values; ++i) {
        if (CORE::StrICmp(current, words[1 + i]) == 0) {
            // With the values a b c, a current "b" (i = 1) gives next = 2, "c"; from "c" (i = 2)
            // it wraps to 0, "a". The comparison is on text without case, so "1" and "1.0" differ.
            // The first match wins: in the list 1 2 1 3, a current 1 goes to 2 each time.
            next = (i + 1) % values;
            break;
        }
    }
    entry.Invoke(words[1 + next]);
}

// Ignores `activate` so that a bound key flips the variable on the press and flips it again on the
// release.
void PlusToggle(TOKENIZER& tokenizer, int) {
    CORE::STRING mask;
    VARIABLE_LIST matches;
    if (!ReadArgument(tokenizer, mask, "+toggle: parameter was expected") || !FindForCommand(mask, matches))
        return;
    for (const REGISTER_VARIABLE* entry : matches) {
        if (entry->IsVariable())
            FlipVariable(*entry);
        else
            Printf("%s: is not a variable", entry->name.c_str());
    }
}

void Step(TOKENIZER& tokenizer, int activate, const char* missing, const char* delta) {
    CORE::STRING mask;
    // The delta arrives as text and is read like a typed amount, so inc and dec use the same
    // arithmetic as add and sub.
    if (ReadArgument(tokenizer, mask, missing) && activate)
        AddToMatching(mask, ReadConsoleNumber(delta));
}
void Inc(TOKENIZER& tokenizer, int activate) {
    Step(tokenizer, activate, "inc: parameter was expected", "1");
}
void Dec(TOKENIZER& tokenizer, int activate) {
    Step(tokenizer, activate, "dec: parameter was expected", "-1");
}

// add/sub mask amount; a missing amount is reported and counts as 0.
void AddOrSub(TOKENIZER& tokenizer, int activate, const char* missingMask, const char* missingAmount,
              bool subtract) {
    CORE::STRING mask;
    if (!ReadArgument(tokenizer, mask, missingMask))
        return;
    CORE::STRING amount;
    // The result is ignored on purpose: `amount` stays empty after the message and the command
    // continues. Reading before the `activate` check consumes the amount on a release too.
    ReadArgument(tokenizer, amount, missingAmount);
    if (!activate)
        return;
    const CONSOLE_NUMBER number = ReadConsoleNumber(amount);
    // Subtraction is addition of the negated amount, so AddToMatching serves both commands.
    AddToMatching(mask, subtract ? NegateConsoleNumber(number) : number);
}
void Add(TOKENIZER& tokenizer, int activate) {
    AddOrSub(tokenizer, activate, "add: parameter was expected", "add: increment was expected", false);
}
void Sub(TOKENIZER& tokenizer, int activate) {
    AddOrSub(tokenizer, activate, "sub: parameter was expected", "sub: decrement was expected", true);
}

// ---- bindings and scripts ----

void BindList(TOKENIZER&, int activate) {
    const BINDING_LIST* list = GetBindings();
    if (!activate || list == nullptr)
        return;
    // Lists the bindings of all folders, each as the script line that describes it.
    for (const BINDING_LIST::NODE* node = list->First(); node != nullptr; node = node->Next())
        PrintfText("%s", BindingScriptLine(node->value).c_str());
}

void TestInput(TOKENIZER& tokenizer, int) {
    CORE::STRING flag;
    if (ReadArgument(tokenizer, flag, "testinput: on/off expected"))
        SetInputTestMode(IsTrueText(flag));
}

void SaveAll(TOKENIZER& tokenizer, int activate) {
    CORE::STRING file;
    if (ReadArgument(tokenizer, file, "saveall: file name was expected") && activate &&
        CheckScriptFileName("saveall", file))
        WriteScriptFile(file, SettingsScript(file));
}

void SaveBindings(TOKENIZER& tokenizer, int activate) {
    CORE::STRING file;
    CORE::STRING mask;
    if (!ReadArgument(tokenizer, file, "savebindings: file name was expected") || !activate)
        return;
    // Both the folder mask and an acceptable file name are required before anything is written.
    if (ReadArgument(tokenizer, mask, "savebindings: folder mask expected") &&
        CheckScriptFileName("savebindings", file))
        WriteScriptFile(file, BindingsScript(mask));
}

// A key word "folder/key" ('/', '$' or '\'): the folder, when one is given.
struct KEY_WORD {
    // Kept apart from `folder` because a given folder may be empty: "/a" selects the empty folder,
    // while "a" uses the current one.
    bool hasFolder = false;
    CORE::STRING folder;
    int code = 0;
};

// The folder ends at the last separator that is not the word's last
// character, so that a key name ending in one ("NUM/") can be given: "NUM/"
// and "menu/NUM/" name that key.
KEY_WORD ParseKeyWord(const CORE::STRING& word) {
    KEY_WORD key;
    int separator = -1;
    // The bound i + 1 < Length() leaves out the last character. In "menu/NUM/" the loop stops at
    // index 7 and finds the separator at 4, giving the folder "menu" and the key "NUM/". In "NUM/"
    // it finds none, and separator + 1 = 0 passes on the whole word.
    for (int i = 0; i + 1 < word.Length(); ++i) {
        if (VFS::IsSeparator(word[i]))
            separator = i;
    }
    key.hasFolder = separator >= 0;
    key.folder = key.hasFolder ? word.Left(separator) : GetBindFolder();
    key.code = ParseKeyName(word.MidToEnd(separator + 1));
    return key;
}

// Makes the key word's folder current for the operation.
class BIND_FOLDER_SCOPE {
public:
    // The current folder is saved in the initialiser list, before the body changes it. Without a
    // folder in the key word neither the constructor nor the destructor touches it.
    explicit BIND_FOLDER_SCOPE(const KEY_WORD& key) : restore_(key.hasFolder), previous_(GetBindFolder()) {
        if (restore_)
            SetBindFolder(key.folder);
    }
    // Running in the destructor, the restore also happens when the operation throws.
    ~BIND_FOLDER_SCOPE() {
        if (restore_)
            SetBindFolder(previous_);
    }
    // A copy would restore the folder a second time, possibly after someone else had changed it.
    BIND_FOLDER_SCOPE(const BIND_FOLDER_SCOPE&) = delete;
    BIND_FOLDER_SCOPE& operator=(const BIND_FOLDER_SCOPE&) = delete;

private:
    bool restore_;
    CORE::STRING previous_;
};

void ListBindings(const KEY_WORD& key) {
    int found = 0;
    if (const BINDING_LIST* list = GetBindings()) {
        for (const BINDING_LIST::NODE* node = list->First(); node != nullptr; node = node->Next()) {
            // Needs no folder scope, as it compares the folder itself. The whole code has to
            // match, modifiers included, so listing "a" does not show "ctrl+a".
            if (node->value.key == key.code && node->value.folder == key.folder) {
                PrintfText("%s", BindingScriptLine(node->value).c_str());
                ++found;
            }
        }
    }
    if (found == 0)
        PrintfText("No bindings found");
    else if (found > 1)
        PrintfText("%d bindings found", found);
}

// The key word of bind and unbind; false when it is missing (reported), on
// release, or when the key name is bad (the parser reports it).
bool ReadKeyWord(TOKENIZER& tokenizer, int activate, KEY_WORD& key) {
    CORE::STRING word;
    if (!ReadArgument(tokenizer, word, "bind: keyname was expected") || !activate)
        return false;
    key = ParseKeyWord(word);
    // Code 0 is what the parser answers for a bad name, so it must not reach Bind or Unbind.
    return key.code != 0;
}

void BindCommand(TOKENIZER& tokenizer, int activate) {
    KEY_WORD key;
    if (!ReadKeyWord(tokenizer, activate, key))
        return;
    CORE::STRING command;
    // A key word alone is a query: it lists the bindings and changes none.
    if (!NextArgument(tokenizer, command)) {
        ListBindings(key);
        return;
    }
    // Bind takes no folder argument, so the scope has to be alive during the call.
    BIND_FOLDER_SCOPE scope(key);
    Bind(key.code, command);
}

void UnbindCommand(TOKENIZER& tokenizer, int activate) {
    KEY_WORD key;
    if (!ReadKeyWord(tokenizer, activate, key))
        return;
    BIND_FOLDER_SCOPE scope(key);
    Unbind(key.code);
}

void UnbindFolderCommand(TOKENIZER& tokenizer, int) {
    CORE::STRING mask;
    if (!ReadArgument(tokenizer, mask, "unbindfolder: folder mask expected")) {
        // The removal still runs, with the next word (empty or ";") as the mask.
        const int position = tokenizer.position;
        NextToken(tokenizer, mask);
        // The word was only peeked at; putting the position back leaves it, for instance a ";",
        // for whoever reads the statement next.
        tokenizer.position = position;
    }
    UnbindFolder(mask);
}

void UnbindAllCommand(TOKENIZER&, int) {
    UnbindAll();
}

void UnaliasAll(TOKENIZER&, int) {}

void Quit(TOKENIZER&, int activate) {
    if (activate)
        RequestQuit();
}

// The rest of the statement; a word naming exactly one variable stands for its value.
CORE::STRING EchoText(TOKENIZER& tokenizer) {
    CORE::STRING text;
    CORE::STRING word;
    while (NextArgument(tokenizer, word)) {
        const VARIABLE_LIST matches = FindVariables(word);
        // Words are appended with nothing between them. A word matching several variables, or a
        // function, stays as plain text.
        text += matches.Count() == 1 && matches[0]->IsVariable() ? matches[0]->GetValue() : word;
    }
    return text;
}

void Echo(TOKENIZER& tokenizer, int activate) {
    const CORE::STRING text = EchoText(tokenizer);
    if (activate)
        PrintfText("%s", text.c_str());
}

void Error(TOKENIZER& tokenizer, int activate) {
    const CORE::STRING text = EchoText(tokenizer);
    // Differs from echo only in using Printf, the call that also prints the commands' error
    // messages.
    if (activate)
        Printf("%s", text.c_str());
}

struct BUILTIN {
    const char* name;
    HANDLER handler;
};

// The built-in commands; names are unique and matched exactly.
constexpr BUILTIN kBuiltins[] = {
    {"cls", Cls},
    {"push", Push},
    {"pop", Pop},
    {"var", Var},
    {"setvar", SetVar},
    {"exec", Exec},
    {"help", Help},
    {"varlist", VarList},
    {"toggle", Toggle},
    {"+toggle", PlusToggle},
    {"inc", Inc},
    {"dec", Dec},
    {"add", Add},
    {"sub", Sub},
    {"bindlist", BindList},
    {"testinput", TestInput},
    {"saveall", SaveAll},
    {"savebindings", SaveBindings},
    {"bind", BindCommand},
    {"unbind", UnbindCommand},
    {"unbindfolder", UnbindFolderCommand},
    {"unbindall", UnbindAllCommand},
    {"unaliasall", UnaliasAll},
    {"quit", Quit},
    {"echo", Echo},
    {"error", Error},
};

// The built-ins by name: an open-addressing table (linear probing) built at
// compile time, so a statement finds its built-in, or learns it has none, in a
// few probes whatever the number of built-ins. Keys are the name's bytes up to
// its first NUL, the bytes a plain strcmp looks at.
class BUILTIN_TABLE {
public:
    // A power of two is needed because & (kSlots - 1) stands in for the modulo: after slot 63 the
    // probe wraps to 0.
    static constexpr std::size_t kSlots = 64;  // a power of two, at most half full

    consteval BUILTIN_TABLE() {
        for (const BUILTIN& builtin : kBuiltins) {
            std::size_t length = 0;
            while (builtin.name[length] != 0) ++length;
            // Find uses the longest name to give up early on words that cannot be built-ins.
            if (length > longest_)
                longest_ = length;
            std::size_t i = Hash(builtin.name, length) & (kSlots - 1);
            while (slots_[i] != nullptr) {
                // The constructor runs only at compile time, so reaching the throw stops the build
                // instead of raising an exception.
                if (SameName(slots_[i]->name, builtin.name, length))
                    throw "two built-ins share a name";
                i = (i + 1) & (kSlots - 1);
            }
            // Stores the address of the kBuiltins entry, not a copy, so that array must be static.
            slots_[i] = &builtin;
        }
    }

    // The built-in named by the bytes of `name` up to its first NUL, or null.
    const BUILTIN* Find(const char* name) const {
        std::size_t length = 0;
        while (name[length] != 0) {
            // Stops measuring once the word is longer than every built-in. The longest names have
            // 12 characters, so a thirteenth ends the search before any hashing.
            if (++length > longest_)
                return nullptr;
        }
        for (std::size_t i = Hash(name, length) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            // An empty slot proves the name absent, because the constructor would have placed it
            // there at the latest; its null is then the answer. The comparison is by case, so
            // "CLS" is not found.
            if (slots_[i] == nullptr || SameName(slots_[i]->name, name, length))
                return slots_[i];
        }
    }

private:
    // FNV-1a over the bytes.
    static constexpr std::size_t Hash(const char* bytes, std::size_t length) {
        std::uint32_t h = 2166136261u;
        // The cast makes bytes of 0x80 and above hash alike whether char is signed or not. Table
        // and lookup must use this same function.
        for (std::size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
        return h;
    }

    // True when `stored` is exactly the `length` bytes of `name`.
    static constexpr bool SameName(const char* stored, const char* name, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            // A shorter `stored` differs at its own NUL, so the loop never reads past its end.
            if (stored[i] != name[i])
                return false;
        }
        // Rejects a mere prefix: "bind" agrees with the first four bytes of "bindlist", but byte 4
        // there is 'l'.
        return stored[length] == 0;
    }

    const BUILTIN* slots_[kSlots] = {};
    std::size_t longest_ = 0;
};

// Also guarantees free slots, without which a lookup of an unknown name would never end. The 26
// commands need 52 of the 64; a 33rd command would call for a larger kSlots.
static_assert(std::size(kBuiltins) * 2 <= BUILTIN_TABLE::kSlots);

constexpr BUILTIN_TABLE kBuiltinTable;

}  // namespace

bool RunBuiltinCommand(const CORE::STRING& name, TOKENIZER& tokenizer, int activate) {
    const BUILTIN* builtin = kBuiltinTable.Find(name.c_str());
    // On false the tokenizer has not been touched, so the caller can still treat the statement as
    // something else. True says only that the name is a built-in, not that the command succeeded.
    if (builtin == nullptr)
        return false;
    builtin->handler(tokenizer, activate);
    return true;
}

}  // namespace CONSOLE
