/*
 * Builds and configures a dialog from a text description. ReadDialogDescription scans for the
 * block of the dialog's name, and ReadDescriptionBody then takes its lines, sending plain keys to
 * the dialog and the lines after Control or NewControl to that control. All levels pull from one
 * shared reader, so a nested block consumes its own lines and the outer loop resumes right after
 * them. A block ends when ReadKey answers 0 or the text runs out. One define table is passed down
 * through all levels, and control types come from a table that can be extended at run time.
 */
#include "dialogs/description_reader.h"

#include <cstring>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/controls/button_spinner.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/group_box.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/controls/scrollers.h"
#include "dialogs/controls/sliders.h"
#include "dialogs/controls/tab_control.h"
#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/key_args.h"
#include "dialogs/static_text.h"
#include "files/fatal_report.h"
#include "files/text_buffer.h"

namespace UI {
namespace {

// A null token matches nothing, so a missing token needs no test of its own.
bool Is(const char* token, const char* keyword) {
    return token != nullptr && strcasecmp(token, keyword) == 0;
}

struct CONTROL_TYPE {
    CORE::STRING keyword;
    CONTROL_FACTORY factory = nullptr;
};

// A missing or empty name selects the constructor taking an int, so each class in the table needs
// both constructors.
template <class T>
CONTROL* Make(const char* name) {
    if (name != nullptr && *name != '\0')
        return new T(name);
    return new T(1);
}

// The table is built on the first call, so RegisterControlType works even during static
// initialisation elsewhere. It is returned by reference because registration changes it.
CORE::ARRAY<CONTROL_TYPE>& Types() {
    static CORE::ARRAY<CONTROL_TYPE> types = [] {
        CORE::ARRAY<CONTROL_TYPE> t;
        t.Add(CONTROL_TYPE{"PICTURE", &Make<PICTURE>});
        t.Add(CONTROL_TYPE{"STATIC_TEXT", &Make<STATIC_TEXT>});
        t.Add(CONTROL_TYPE{"BUTTON_UP_REACTION", &Make<BUTTON_UP_REACTION>});
        t.Add(CONTROL_TYPE{"BUTTON_DOWN_REACTION", &Make<BUTTON_DOWN_REACTION>});
        t.Add(CONTROL_TYPE{"BUTTON_TEXTURED_UP_REACTION", &Make<BUTTON_TEXTURED_UP_REACTION>});
        t.Add(CONTROL_TYPE{"BUTTON_TEXTURED_DOWN_REACTION", &Make<BUTTON_TEXTURED_DOWN_REACTION>});
        t.Add(CONTROL_TYPE{"SIMPLE_EDIT_BOX", &Make<SIMPLE_EDIT_BOX>});
        t.Add(CONTROL_TYPE{"SIMPLE_DIGITAL_EDIT_BOX", &Make<SIMPLE_DIGITAL_EDIT_BOX>});
        t.Add(CONTROL_TYPE{"EDIT_BOX", &Make<EDIT_BOX>});
        t.Add(CONTROL_TYPE{"DIGITAL_EDIT_BOX", &Make<DIGITAL_EDIT_BOX>});
        t.Add(CONTROL_TYPE{"CHECK_BOX", &Make<CHECK_BOX>});
        t.Add(CONTROL_TYPE{"RADIO_BUTTONS", &Make<RADIO_BUTTONS>});
        t.Add(CONTROL_TYPE{"GROUP_BOX", &Make<GROUP_BOX>});
        t.Add(CONTROL_TYPE{"BUTTON_SPINNER", &Make<BUTTON_SPINNER>});
        t.Add(CONTROL_TYPE{"VERTICAL_SCROLLER", &Make<VERTICAL_SCROLLER>});
        t.Add(CONTROL_TYPE{"UP_BUTTON_FOR_SCROLLER", &Make<UP_BUTTON_FOR_SCROLLER>});
        t.Add(CONTROL_TYPE{"DOWN_BUTTON_FOR_SCROLLER", &Make<DOWN_BUTTON_FOR_SCROLLER>});
        t.Add(CONTROL_TYPE{"SLIDER_HORIZONTAL", &Make<SLIDER_HORIZONTAL>});
        t.Add(CONTROL_TYPE{"SLIDER_VERTICAL", &Make<SLIDER_VERTICAL>});
        t.Add(CONTROL_TYPE{"PROGRESS_BAR", &Make<PROGRESS_BAR>});
        t.Add(CONTROL_TYPE{"TAB_CONTROL", &Make<TAB_CONTROL>});
        t.Add(CONTROL_TYPE{"LIST_BOX", &Make<LIST_BOX>});
        t.Add(CONTROL_TYPE{"COMBO_BOX", &Make<COMBO_BOX>});
        return t;
    }();
    return types;
}

// The first token of a line with define substitution, kept in out.
const char* FirstToken(TOKENIZER& tokens, const DEFINE_TABLE& defines, std::string& out) {
    const char* token = tokens.Next(kTokenDelimiters, true);
    if (token == nullptr)
        return nullptr;
    const char* value = defines.Find(token);
    // The copy is needed because the token lives in the tokenizer's buffer, which the next call to
    // Next overwrites while the key is still in use.
    out = value != nullptr ? value : token;
    return out.c_str();
}

void ReadDefine(TOKENIZER& tokens, DEFINE_TABLE& defines) {
    const char* name = tokens.Next(kDefineDelimiters, true);
    if (name == nullptr)
        return;
    // Reading the value overwrites the name's token, hence the copy. A define without a value is
    // dropped.
    const std::string kept(name);
    const char* value = tokens.Next(kDefineDelimiters, true);
    if (value != nullptr)
        defines.Add(kept.c_str(), value);
}

// The arguments after the key: up to 10 tokens with escapes kept and
// defines expanded, joined, then split again with escapes removed.
struct ARGUMENTS {
    // Points into storage, so the arguments are valid only as long as this structure lives, and a
    // copy of it would still point to the original.
    KEY_ARGS args;
    std::string storage[kMaxKeyArgs];
};

// The second split lets one define supply several arguments: if W stands for "10 20", then "W 5"
// arrives as 10, 20, 5. Expanded values are not looked up again, and tokens beyond kMaxKeyArgs are
// dropped in either pass.
void BuildArguments(TOKENIZER& tokens, const DEFINE_TABLE& defines, ARGUMENTS& out) {
    std::string joined;
    for (int i = 0; i < kMaxKeyArgs; ++i) {
        // Escapes must survive this pass, or an escaped delimiter would split its argument in the
        // second one.
        const char* token = tokens.Next(kTokenDelimiters, false);
        if (token == nullptr)
            break;
        const char* value = defines.Find(token);
        joined += ' ';
        joined += value != nullptr ? value : token;
    }
    TOKENIZER again(joined.c_str());
    out.args = KEY_ARGS{};
    for (int i = 0; i < kMaxKeyArgs; ++i) {
        const char* token = again.Next(kTokenDelimiters, true);
        if (token == nullptr)
            break;
        out.storage[i] = token;
        out.args.arg[i] = out.storage[i].c_str();
        out.args.count = i + 1;
    }
}

}  // namespace

// ---- DEFINE_TABLE ----

void DEFINE_TABLE::Add(const char* name, const char* value) {
    // Names and values are parallel arrays, so both must grow together.
    names_.Add(CORE::STRING(name));
    values_.Add(CORE::STRING(value));
}

// Unlike keywords, define names are case-sensitive. The search runs from the front, so the first
// definition of a name wins over later ones.
const char* DEFINE_TABLE::Find(const char* token) const {
    for (int i = 0; i < names_.Count(); ++i)
        if (std::strcmp(names_[i].c_str(), token) == 0)
            return values_[i].c_str();
    return nullptr;
}

// ---- TOKENIZER ----

TOKENIZER::TOKENIZER(const char* text) {
    // Null text is treated as an empty line. The extra byte holds the terminator that stops the
    // loops in Next.
    const std::size_t n = text != nullptr ? std::strlen(text) : 0;
    buffer_.Resize(static_cast<int>(n) + 1);
    if (n != 0)
        std::memcpy(buffer_.begin(), text, n);
    buffer_[static_cast<int>(n)] = '\0';
}

// The result points into token_ and lasts until the next call. At the end of the text the position
// stays on the terminator, so further calls keep answering null.
const char* TOKENIZER::Next(const char* delimiters, bool removeEscapes) {
    const char* p = buffer_.begin() + position_;
    // strchr also finds the terminating zero, so without the first test the skipping loop would
    // run past the end of the buffer.
    auto isDelimiter = [delimiters](char c) { return c != '\0' && std::strchr(delimiters, c) != nullptr; };
    while (isDelimiter(*p)) ++p;
    if (*p == '\0') {
        position_ = static_cast<int>(p - buffer_.begin());
        return nullptr;
    }
    token_.Clear();
    while (*p != '\0' && !isDelimiter(*p)) {
        // A two-byte character is taken whole, because its second byte could equal a backslash or
        // a delimiter.
        if (JapaneseMode() && IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            token_.Add(p[0]);
            token_.Add(p[1]);
            p += 2;
            continue;
        }
        // The character after a backslash joins the token even if it is a delimiter. A lone
        // backslash at the end of the text is kept as an ordinary character.
        if (*p == '\\' && p[1] != '\0') {
            if (!removeEscapes)
                token_.Add('\\');
            token_.Add(p[1]);
            p += 2;
            continue;
        }
        token_.Add(*p++);
    }
    token_.Add('\0');
    position_ = static_cast<int>(p - buffer_.begin());
    return token_.begin();
}

// ---- reading ----

void ReadDialogDescription(DIALOG& dialog, const char* path) {
    GAME::TEXT_READER reader;
    if (!reader.Open(path) || reader.Size() == 0)
        GAME::FatalError("File %s not exists", path);
    ReadDialogDescription(dialog, reader);
}

// Only the first block with a matching name is read; with no match, or for a dialog without a
// name, the dialog is left unchanged. Defines met on the way are kept, including those inside
// blocks of other dialogs.
void ReadDialogDescription(DIALOG& dialog, GAME::TEXT_READER& reader) {
    DEFINE_TABLE defines;
    if (dialog.name.IsEmpty())
        return;
    while (const char* line = reader.NextLine()) {
        TOKENIZER tokens(line);
        const char* first = tokens.Next(kTokenDelimiters, true);
        if (first == nullptr)
            continue;
        if (Is(first, "Dialog")) {
            const char* name = tokens.Next(kTokenDelimiters, true);
            if (name != nullptr && strcasecmp(name, dialog.name.c_str()) == 0) {
                ReadDescriptionBody(dialog, reader, defines);
                return;
            }
        } else if (Is(first, "#define")) {
            ReadDefine(tokens, defines);
        }
    }
}

namespace {

// Each line with a first token, defines expanded and "#define" lines taken;
// handle(key, tokens) answers false to stop.
template <class HANDLE>
void ForEachKeyLine(GAME::TEXT_READER& reader, DEFINE_TABLE& defines, HANDLE handle) {
    // The handler may itself read lines from this reader; the loop then goes on with the first
    // line it left.
    while (const char* line = reader.NextLine()) {
        TOKENIZER tokens(line);
        std::string first;
        const char* key = FirstToken(tokens, defines, first);
        if (key == nullptr)
            continue;
        if (Is(key, "#define")) {
            ReadDefine(tokens, defines);
            continue;
        }
        if (!handle(key, tokens))
            return;
    }
}

}  // namespace

void ReadDescriptionBody(DIALOG& dialog, GAME::TEXT_READER& reader, DEFINE_TABLE& defines) {
    ForEachKeyLine(reader, defines, [&](const char* key, TOKENIZER& tokens) {
        if (Is(key, "Control")) {
            // Control names and types are taken literally, without define expansion.
            const char* name = tokens.Next(kTokenDelimiters, true);
            if (name == nullptr)
                return true;
            CONTROL* control = dialog.FindControl(name);
            // FatalError must not return here, since the control is dereferenced next.
            if (control == nullptr)
                GAME::FatalError("Control  %s not exist in dialog", name);
            ReadKeyLines(*control, reader, defines);
            return true;
        }
        if (Is(key, "NewControl")) {
            const char* type = tokens.Next(kTokenDelimiters, true);
            if (type == nullptr)
                GAME::FatalError("incorrect type of reading control: %s\n", "");
            // Kept because reading the name overwrites the type's token.
            const std::string keyword(type);
            const char* name = tokens.Next(kTokenDelimiters, true);
            CONTROL* control = CreateControlByType(dialog, keyword.c_str(), name != nullptr ? name : "");
            ReadKeyLines(*control, reader, defines);
            return true;
        }
        ARGUMENTS arguments;
        BuildArguments(tokens, defines, arguments);
        return dialog.ReadKey(key, arguments.args, reader, defines) != 0;
    });
}

// Serves existing and new controls alike: a control closes its own block by answering 0 from
// ReadKey.
void ReadKeyLines(CONTROL& control, GAME::TEXT_READER& reader, DEFINE_TABLE& defines) {
    ForEachKeyLine(reader, defines, [&](const char* key, TOKENIZER& tokens) {
        ARGUMENTS arguments;
        BuildArguments(tokens, defines, arguments);
        return control.ReadKey(key, arguments.args, reader, defines) != 0;
    });
}

// A known keyword, compared without case, gets its factory replaced, so a derived class can stand
// in for a built-in one. This affects only controls created afterwards.
void RegisterControlType(const char* keyword, CONTROL_FACTORY factory) {
    for (CONTROL_TYPE& type : Types())
        if (strcasecmp(type.keyword.c_str(), keyword) == 0) {
            type.factory = factory;
            return;
        }
    Types().Add(CONTROL_TYPE{keyword, factory});
}

CONTROL* CreateControlByType(DIALOG& dialog, const char* keyword, const char* name) {
    (void)dialog;
    for (const CONTROL_TYPE& type : Types())
        if (strcasecmp(type.keyword.c_str(), keyword) == 0) {
            CONTROL* control = type.factory(name);
            // Set here and not in the factories, so controls from registered factories are marked
            // too.
            control->owned = 1;
            return control;
        }
    GAME::FatalError("incorrect type of reading control: %s\n", keyword);
}

// Built-in keywords come first, then registered ones in order of registration; a replaced factory
// keeps its place.
CORE::ARRAY<CORE::STRING> KnownControlTypes() {
    CORE::ARRAY<CORE::STRING> out;
    for (const CONTROL_TYPE& type : Types()) out.Add(type.keyword);
    return out;
}

}  // namespace UI
