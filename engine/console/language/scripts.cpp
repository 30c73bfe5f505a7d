/*
 * Runs console script files and writes them back out. ExecFile finds the file in the scripts
 * folders, RunScriptText cuts it into lines and each line that is not skipped goes to Execute,
 * which may lead back to ExecFile for a nested script. Two scope objects undo their changes on
 * every way out: one the search folder, the other the nesting count. In the other direction
 * SettingsScript builds a text with LF line ends and WriteScriptFile converts and stores it.
 * CheckScriptFileName is a separate test that neither path calls itself.
 */
#include "console/language/scripts.h"

#include "console/keys/bindings.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/text_builder.h"
#include "console/output/console_output.h"
#include "core/containers/array.h"
#include "core/runtime/exception.h"
#include "vfs/exceptions.h"
#include "vfs/open_flags.h"
#include "vfs/path_syntax.h"
#include "vfs/search_folders.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace CONSOLE {

namespace {

// The whole file, or false when it cannot be opened or read.
bool ReadScriptFile(const CORE::STRING& path, CORE::STRING& text) {
    // A failed open or read becomes false rather than an exception, so that ExecFile can go on to
    // the next folder.
    try {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
        const int size = stream->GetSize();
        char* buffer = text.GetBuffer(size);
        const int got = stream->Read(buffer, size);
        text.ReleaseBuffer(got);
        return true;
    } catch (const CORE::Exception&) {
        return false;
    }
}

// Keeps the script's folder current while its lines run, also when a line raises.
class SCRIPT_FOLDER_SCOPE {
public:
    explicit SCRIPT_FOLDER_SCOPE(const CORE::STRING& folder) { VFS::PushSearchPath(folder); }
    ~SCRIPT_FOLDER_SCOPE() { VFS::PopSearchPath(); }
    SCRIPT_FOLDER_SCOPE(const SCRIPT_FOLDER_SCOPE&) = delete;
    SCRIPT_FOLDER_SCOPE& operator=(const SCRIPT_FOLDER_SCOPE&) = delete;
};

void RunScriptLine(const CORE::STRING& line, const CORE::STRING& folder) {
    if (line.IsEmpty() || (line[0] == '/' && line[1] == '/'))
        return;
    if (IsEchoModeOn())
        PrintfText("%s", line.c_str());
    // Pushed after the echo and popped after this one line. A nested exec pushes its own folder on
    // top, and this one is current again when it returns.
    SCRIPT_FOLDER_SCOPE scope(folder);
    Execute(line, 1);
}

// LF line ends turned into CR LF.
CORE::STRING WithCrLf(const CORE::STRING& text) {
    int lineFeeds = 0;
    // Counting first lets the buffer be sized once: two lines of one letter each, both ended by
    // LF, are 4 characters with 2 line feeds, so 6 bytes are written.
    for (int i = 0; i < text.Length(); ++i) lineFeeds += text[i] == '\n' ? 1 : 0;
    CORE::STRING out;
    char* bytes = out.GetBuffer(text.Length() + lineFeeds);
    int written = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] == '\n')
            bytes[written++] = '\r';
        bytes[written++] = text[i];
    }
    out.ReleaseBuffer(written);
    return out;
}

// Scripts may exec other scripts; a script that execs itself (directly or
// through others) would otherwise recurse until the stack runs out.
constexpr int kMaxScriptNesting = 64;
int g_scriptNesting = 0;

class SCRIPT_NESTING_SCOPE {
public:
    explicit SCRIPT_NESTING_SCOPE(const CORE::STRING& name) {
        // The test comes before the increment: a constructor that raises never gets its destructor
        // run, so the count must not have changed yet. With 64 scripts active, the next one
        // raises.
        if (g_scriptNesting >= kMaxScriptNesting)
            VFS::RaiseAt<VFS::OpeningException>(__FILE__, __LINE__, name + ": scripts nested too deeply");
        ++g_scriptNesting;
    }
    ~SCRIPT_NESTING_SCOPE() { --g_scriptNesting; }
    SCRIPT_NESTING_SCOPE(const SCRIPT_NESTING_SCOPE&) = delete;
    SCRIPT_NESTING_SCOPE& operator=(const SCRIPT_NESTING_SCOPE&) = delete;
};

// Why a console line may not use the name as a file name, or null.
const char* ScriptFileNameProblem(const CORE::STRING& name) {
    if (name.IsEmpty())
        return "empty file name";
    if (VFS::IsSeparator(name[0]))
        return "absolute paths are not allowed";
    if (name[0] == '!')
        return "device names are not allowed";
    if (name.Find(':') >= 0)
        return "drive names are not allowed";
    // Compares whole components: "a/../b" is refused at its second component, while "a..b" passes
    // because it is a single component of four characters.
    for (int start = 0; start <= name.Length();) {
        int end = start;
        while (end < name.Length() && !VFS::IsSeparator(name[end])) ++end;
        if (end - start == 2 && name[start] == '.' && name[start + 1] == '.')
            return "\"..\" is not allowed";
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

bool CheckScriptFileName(const char* command, const CORE::STRING& name) {
    const char* problem = ScriptFileNameProblem(name);
    if (problem == nullptr)
        return true;
    Printf("%s: \"%s\": %s", command, name.c_str(), problem);
    return false;
}

void ExecFile(const CORE::STRING& name) {
    SCRIPT_NESTING_SCOPE nesting(name);
    // A copy: a nested exec builds its own list.
    const CORE::ARRAY<CORE::STRING> folders = VFS::GetScriptsSearchPaths();
    for (const CORE::STRING& folder : folders) {
        CORE::STRING text;
        // Only the reading turns exceptions into false. One raised by a running line leaves
        // ExecFile, so it ends the script and does not send the search on to the next folder.
        if (ReadScriptFile(folder + name, text)) {
            RunScriptText(text, folder);
            return;
        }
    }
    VFS::RaiseAt<VFS::OpeningException>(__FILE__, __LINE__, name + ": script not found");
}

void RunScriptText(const CORE::STRING& text, const CORE::STRING& folder) {
    const char* chars = text.c_str();
    const int length = text.Length();
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && chars[end] != '\n' && chars[end] != '\r') ++end;
        RunScriptLine(CORE::STRING::FromBytes(end - start, chars + start), folder);
        // One line end: CR LF, LF or CR.
        if (end < length && chars[end] == '\r' && end + 1 < length && chars[end + 1] == '\n')
            ++end;
        // Steps past the line end: for "a", CR, LF, "b", end has moved from 1 to 2 and the next
        // line starts at 3. After a last line without a line end, start becomes length + 1 and the
        // loop stops.
        start = end + 1;
    }
}

CORE::STRING SettingsScript(const CORE::STRING& fileName) {
    CORE::STRING script =
        "// Oxlin keyboard, joystick and environment settings\n"
        "// This file was generated automagically by \"saveall\" console command\n"
        "\n"
        "cls\n"
        "echo \"Configuration file " +
        QuoteString(fileName) +
        "\"\n"
        "echo \"Resetting keyboard and joystick settings...\"\n"
        "unbindall\n"
        "unaliasall\n"
        "echo \"Loading keyboard setup...\"\n"
        "\n// Environment variables\n";
    for (const REGISTER_VARIABLE* entry : FindVariables("*")) {
        // Commands are left out because they have no value to write; of the variables, only those
        // whose saved field is exactly 1 qualify.
        if (entry->saved != 1 || !entry->IsVariable())
            continue;
        AppendGrowing(script,
                      "\"" + QuoteString(entry->name) + "\" \"" + QuoteString(entry->GetValue()) + "\"\n");
    }
    AppendGrowing(script, "\n// Aliases\n");
    AppendGrowing(script, "\n// Keyboard, mouse and joystick bindings\n");
    AppendBindingScriptLines(script, "*");
    AppendGrowing(script, "\necho \"Ready\"\necho \"\"\necho version\necho con_version\n");
    return script;
}

bool WriteScriptFile(const CORE::STRING& fileName, const CORE::STRING& text) {
    const CORE::STRING bytes = WithCrLf(text);
    try {
        GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(fileName, VFS::CREATE_PATH | VFS::PLAIN_STREAM);
        stream->Write(bytes.c_str(), bytes.Length());
        // Closing is inside the try, so a failure raised at this point also gives the error line
        // and false.
        stream->Close();
        return true;
    } catch (const CORE::Exception&) {
        Printf("%s: cant write script", fileName.c_str());
        return false;
    }
}

}  // namespace CONSOLE
