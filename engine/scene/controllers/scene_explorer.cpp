/*
 * Edits controller files, and the intention lists that name them, through console commands. Open
 * and Create select the current factory and file, kept in one shared state, while the parameter
 * values live in the factory's own variables. List prints those values, and Put changes one and
 * rewrites the file. Create and Delete also update the folder's intention so that it agrees with
 * the files. Paths typed at the console are checked by IsExplorerPath before any file is touched.
 */
#include "scene/controllers/scene_explorer.h"

#include <cstring>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/byte_order.h"
#include "core/text/path.h"
#include "core/text/text.h"
#include "render/records/file_presence.h"
#include "scene/controllers/farsh_factory.h"
#include "scene/records/keyword_file.h"
#include "scene/records/record_factory.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/streams/stream_records.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace FARSH_EXPLORER {

namespace {

struct EXPLORER_STATE {
    // Not owned. Null means that nothing is open, which List and Put test before anything else.
    REGISTRY::FARSH_CONTROLLER_FACTORY* factory = nullptr;
    CORE::STRING file;
    // The equals sign counts as a delimiter, so "RadiusCoef = 2.5" yields the token RadiusCoef
    // first.
    CORE::STRING delimiters = " =,%\t()\n\r";
};

EXPLORER_STATE& State() {
    // Allocated once and not destroyed, so the state stays usable while other static objects are
    // torn down.
    static EXPLORER_STATE* state = new EXPLORER_STATE();
    return *state;
}

constexpr const char* kConsoleFile = "console";
constexpr int kConsoleLine = 666;

// The argument text cut as the console buffer does.
CORE::STRING Clip(const CORE::STRING& text) {
    return text.Length() > FARSH_LOAD::MAX_LINE ? text.Left(FARSH_LOAD::MAX_LINE) : text;
}

int ReadCount(VFS::ISTREAM& stream) {
    unsigned char bytes[2];
    stream.ReadExactly(bytes, 2);
    return static_cast<int>(CORE::LoadLE16(bytes));
}

// The count takes two bytes, low byte first, and must lie in 0 to 65535: 258 is written as 02 01.
void WriteCount(VFS::OSTREAM& stream, int count) {
    unsigned char bytes[2];
    CORE::StoreLE16(bytes, static_cast<std::uint32_t>(count));
    stream.Write(bytes, 2);
}

// Writes the four-byte index of the name in the string pool, the form in which ReadIntention takes
// names back.
void WritePoolName(VFS::OSTREAM& stream, const CORE::STRING& name) {
    unsigned char bytes[4];
    CORE::StoreLEInt32(bytes, stream.WritePoolString(name));
    stream.Write(bytes, 4);
}

// The parameters of the current factory read from a controller file, in
// binary ("FARS") or keyword-text form.
void ReadParameters(VFS::ISTREAM& stream) {
    REGISTRY::FARSH_CONTROLLER_FACTORY& factory = *State().factory;
    // Defaults come first, so a parameter that a keyword file leaves out does not keep the value
    // of the file opened before.
    factory.SetDefaults();
    char magic[4] = {};
    // A file shorter than four bytes fails the length test and is parsed as text.
    if (stream.Read(magic, 4) == 4 && std::memcmp(magic, "FARS", 4) == 0) {
        for (const auto& parameter : factory.GetParameters()) parameter->ReadBinary(stream);
        return;
    }
    // The four bytes taken for the tag test belong to the text, so the parser must start again
    // from the beginning.
    stream.Rewind();
    FARSH_LOAD::Load(
        [&factory](const char* token, FARSH_LOAD::LINE& line) { return factory.ParseToken(token, line); },
        stream);
}

// The current factory's parameters as "name = value" lines.
void WriteControllerFile(const CORE::STRING& path) {
    // The output is keyword text whatever form was read, so a binary file becomes text at its
    // first Put.
    REGISTRY::FARSH_CONTROLLER_FACTORY& factory = *State().factory;
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
    // The class name stored here is what Open, Create and Delete look at later to recognise the
    // file.
    VFS::BeginRecord(*out, "CONTROLLER", factory.GetClassName());
    for (const auto& parameter : factory.GetParameters()) {
        // A float parameter RadiusCoef holding 2.5 gives the line "RadiusCoef = 2.500000".
        const CORE::STRING line = parameter->name + " = " + parameter->ToText() + "\r\n";
        out->Write(line.c_str(), line.Length());
    }
    out->Close();
}

// True means refused, with the message already printed, so callers simply return.
bool RefuseOutside(const CORE::STRING& path) {
    if (IsExplorerPath(path))
        return false;
    CONSOLE::Printf("%s: path outside the data tree", path.c_str());
    return true;
}

int FindEntry(const FE_INTENTION6& intention, const CORE::STRING& name) {
    // Names are compared literally, so a wildcard pattern matches only the same pattern. The last
    // of several equal entries is the one found.
    for (int i = intention.entries.Count() - 1; i >= 0; --i) {
        if (intention.entries[i].name == name)
            return i;
    }
    return -1;
}

bool Contains(const CORE::ARRAY<CORE::STRING>& names, const CORE::STRING& name) {
    for (const CORE::STRING& each : names) {
        if (each == name)
            return true;
    }
    return false;
}

// Reads the intention file of a folder; a console line with the command's
// name and false when it cannot be read.
bool ReadIntentionFor(const char* command, const CORE::STRING& folder, FE_INTENTION6& out) {
    try {
        // The assignment happens only after the whole record was read, so a failure leaves the
        // caller's intention as it was.
        out = ReadIntention(folder);
        return true;
    } catch (const CORE::Exception& error) {
        CONSOLE::Printf("%s: %s", command, error.Describe().c_str());
        return false;
    }
}

// The controller file and object name of fe_create; false (with the message) when malformed.
bool ReadCreateArguments(const CORE::STRING& className, FARSH_LOAD::LINE& line, CORE::STRING& path,
                         CORE::STRING& object) {
    try {
        // The class name is given both as the expected name and as the token, so the two agree and
        // the call goes on to read the quoted value.
        FARSH_LOAD::ReadString(className.c_str(), className.c_str(), line, path);
    } catch (const FARSH_LOAD::FL_EXCEPTION&) {
        CONSOLE::Printf("cfile - name invalid format");
        return false;
    }
    object = "Scene Root";
    try {
        FARSH_LOAD::ReadString(className.c_str(), className.c_str(), line, object);
    } catch (const FARSH_LOAD::FL_EXCEPTION&) {
        // Set again because the failed call was given this variable to fill.
        object = "Scene Root";
    }
    return true;
}

// Keeps an existing controller file of the class (its values become the
// current ones); writes a new one with the defaults. False when the file
// exists with another class.
bool PrepareControllerFile(const CORE::STRING& path, const CORE::STRING& className) {
    if (!CanOpenFile(path)) {
        // This overwrites the factory's current values, so the new file holds the defaults and not
        // those of the file edited before.
        State().factory->SetDefaults();
        WriteControllerFile(path);
        return true;
    }
    GCPTR<VFS::ISTREAM> existing = VFS::OpenInputStream(path);
    // The classes must agree because the values are about to be read into the current factory,
    // which Create has just set to this class.
    if (existing->GetFolderClass6() != className) {
        CONSOLE::Printf("%s: the file exists as %s, not %s", path.c_str(),
                        existing->GetFolderClass6().c_str(), className.c_str());
        return false;
    }
    ReadParameters(*existing);
    return true;
}

}  // namespace

bool IsExplorerPath(const CORE::STRING& path) {
    // The empty test must come first, since the next one looks at the first character. Refusing a
    // colon anywhere rules out drive letters, including forms such as "C:name".
    if (path.IsEmpty() || VFS::IsSeparator(path[0]) || path.Find(':') >= 0)
        return false;
    if (path.Left(4).CompareNoCase("!UNC") == 0)
        return false;
    int start = 0;
    for (;;) {
        const int end = VFS::FindSeparator(path, start);
        // Cuts out one part between separators, or the rest of the path when none follows. Parts
        // are compared whole: "a\..\b" is refused at its second part, while "a\..b" passes.
        const CORE::STRING part = path.Mid(start, (end < 0 ? path.Length() : end) - start);
        if (part == "..")
            return false;
        if (end < 0)
            return true;
        start = end + 1;
    }
}

FE_INTENTION6 ReadIntention(const CORE::STRING& folder) {
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(folder + kIntentionFile);
    return ReadIntention(*in);
}

FE_INTENTION6 ReadIntention(VFS::ISTREAM& in) {
    FE_INTENTION6 intention;
    // Both header names are kept so that WriteIntention can put the same header back.
    intention.category = in.GetFolderClass();
    intention.className = in.GetFolderClass6();
    const int count = ReadCount(in);
    // Six bytes is the least an entry can take: four for the name index and two for the count.
    CheckRecordsFit(in, count, 6, "intention entries");
    intention.entries.Resize(count);
    for (FE_INTENTION6::FE_SUBINTENTION6& entry : intention.entries) {
        entry.name = VFS::STREAM::ReadString(in);
        const int controllers = ReadCount(in);
        CheckRecordsFit(in, controllers, 4, "controller names");
        // Only names are read and no controller is loaded, so a list that names a missing file can
        // still be edited.
        for (int i = 0; i < controllers; ++i) entry.controllers.Add(VFS::STREAM::ReadString(in));
    }
    return intention;
}

void WriteIntention(const CORE::STRING& folder, const FE_INTENTION6& intention) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(folder + kIntentionFile, VFS::CREATE_PATH);
    // A list that was read without a class name is written back without a record header.
    if (!intention.className.IsEmpty())
        VFS::BeginRecord(*out, intention.category, intention.className);
    // From here on the order must mirror ReadIntention: count, then for each entry its name, its
    // controller count and the controller names.
    WriteCount(*out, intention.entries.Count());
    for (const FE_INTENTION6::FE_SUBINTENTION6& entry : intention.entries) {
        WritePoolName(*out, entry.name);
        WriteCount(*out, entry.controllers.Count());
        for (const CORE::STRING& controller : entry.controllers) WritePoolName(*out, controller);
    }
    out->Close();
}

bool FindFactory(const CORE::STRING& className) {
    REGISTRY::FARSH_CONTROLLER_FACTORY* found = REGISTRY::FARSH_CONTROLLER_FACTORY::Find(className);
    if (found == nullptr) {
        CONSOLE::Printf("'%s' is not FARSH Controller!", className.c_str());
        return false;
    }
    // Reached only on success, so an unknown class leaves the previous factory current.
    State().factory = found;
    return true;
}

void PrintEcho(const char* command, const CORE::STRING& argument, bool extraLine) {
    CONSOLE::PrintfText("^d(33,33,220);%s %s", command, argument.c_str());
    if (extraLine)
        CONSOLE::PrintfText("%s", "");
}

void Open(const CORE::STRING& path) {
    if (RefuseOutside(path))
        return;
    try {
        GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(path);
        // The factory has to be chosen before ReadParameters, which fills the variables of
        // whichever factory is current.
        if (!FindFactory(in->GetFolderClass6()))
            return;
        State().file = path;
        ReadParameters(*in);
        PrintEcho("fe_open", path, true);
        List("*");
    } catch (const VFS::OpeningException&) {
        CONSOLE::Printf("Cant open file: '%s'", path.c_str());
    }
}

void List(const CORE::STRING& pattern) {
    REGISTRY::FARSH_CONTROLLER_FACTORY* factory = State().factory;
    if (factory == nullptr) {
        CONSOLE::Printf("File is not opened!");
        return;
    }
    PrintEcho("fe_list", pattern, false);
    for (const auto& parameter : factory->GetParameters()) {
        if (CORE::MatchWildcard(pattern.c_str(), parameter->name.c_str()))
            CONSOLE::PrintfText("%s: %s", parameter->name.c_str(), parameter->ToText().c_str());
    }
    CONSOLE::PrintfText("\n");
}

void Put(const CORE::STRING& text) {
    EXPLORER_STATE& s = State();
    if (s.factory == nullptr) {
        CONSOLE::Printf("File is not opened!");
        return;
    }
    const CORE::STRING clipped = Clip(text);
    const CORE::STRING file = kConsoleFile;
    FARSH_LOAD::LINE line(clipped.c_str(), clipped.Length(), kConsoleLine, file);
    const char* token = line.Next(s.delimiters.c_str());
    // Blank input is ignored without a message.
    if (token == nullptr)
        return;
    try {
        // The value goes straight into the factory's variable. For "RadiusCoef = 2.5" the float
        // becomes 2.5 and the file is then rewritten with every parameter, not just this one. An
        // unknown keyword returns before the file is touched.
        if (!s.factory->ParseToken(token, line)) {
            CONSOLE::Printf("Cant find: '%s'", token);
            return;
        }
        WriteControllerFile(s.file);
        PrintEcho("fe_put", text, true);
    } catch (const FARSH_LOAD::FL_EXCEPTION& error) {
        CONSOLE::Printf("%s", error.Describe().c_str());
    }
}

void Create(const CORE::STRING& text) {
    EXPLORER_STATE& s = State();
    const CORE::STRING clipped = Clip(text);
    const CORE::STRING file = kConsoleFile;
    FARSH_LOAD::LINE line(clipped.c_str(), clipped.Length(), kConsoleLine, file);
    const char* token = line.Next(s.delimiters.c_str());
    if (token == nullptr) {
        CONSOLE::PrintfText("fe_create <classid> <'cfilename'> ['obname']");
        return;
    }
    // Copied now because the token comes from the line, which is read further below.
    const CORE::STRING className = token;
    CORE::STRING path, object;
    if (!ReadCreateArguments(className, line, path, object) || RefuseOutside(path))
        return;
    // Uses Find and not FindFactory, so the checks that follow can still fail without changing the
    // current factory.
    if (REGISTRY::FARSH_CONTROLLER_FACTORY::Find(className) == nullptr) {
        CONSOLE::Printf("Cant find farsh factory: %s", className.c_str());
        return;
    }
    const CORE::STRING folder = CORE::GetPathFolder(path);
    // A bare file name has no folder part, and without a folder there is no intention to add the
    // controller to.
    if (folder.IsEmpty()) {
        CONSOLE::Printf("Wrong cname");
        return;
    }
    FE_INTENTION6 intention;
    // Read before any file is written, so a folder without a readable intention does not gain a
    // controller file that nothing lists.
    if (!ReadIntentionFor("fe_create", folder, intention))
        return;
    const CORE::STRING name = CORE::GetPathFileName(path);
    const int entry = FindEntry(intention, object);
    // Only a repeat under the same object is refused; one controller file may serve several
    // objects.
    if (entry >= 0 && Contains(intention.entries[entry].controllers, name)) {
        CONSOLE::Printf("Duplicate controller name!");
        return;
    }
    // The switch must come before PrepareControllerFile, which reads or writes through the current
    // factory.
    FindFactory(className);
    if (!PrepareControllerFile(path, className))
        return;
    s.file = path;
    // An object already listed gets the name appended. Otherwise a new entry is added at the end,
    // such as "Scene Root" with this one controller.
    if (entry >= 0)
        intention.entries[entry].controllers.Add(name);
    else
        intention.entries.Add(FE_INTENTION6::FE_SUBINTENTION6{object, {name}});
    WriteIntention(folder, intention);
    PrintEcho("fe_create", "'" + path + "'  '" + object + "'", true);
    List("*");
}

void Delete(const CORE::STRING& path) {
    if (RefuseOutside(path))
        return;
    try {
        // The stream is local to this block, so its reference is dropped before the file is
        // deleted below.
        GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(path);
        // Only a file whose class belongs to a listed factory may be deleted, which keeps meshes
        // and other records out of reach of this command.
        if (REGISTRY::FARSH_CONTROLLER_FACTORY::Find(in->GetFolderClass6()) == nullptr) {
            CONSOLE::Printf("%s: not a FARSH controller file, not deleted", path.c_str());
            return;
        }
    } catch (const VFS::OpeningException&) {
        CONSOLE::Printf("Cant find: %s", path.c_str());
        return;
    }
    const CORE::STRING folder = CORE::GetPathFolder(path);
    FE_INTENTION6 intention;
    // Read before the deletion, so an unreadable list leaves the controller file in place.
    if (!ReadIntentionFor("fe_del", folder, intention))
        return;
    try {
        // Comes before the list is rewritten: if the deletion fails, the intention still names the
        // file that is still there.
        VFS::Delete(path);
    } catch (const VFS::FileNotFoundException&) {
        CONSOLE::Printf("Cant find: %s", path.c_str());
        return;
    } catch (const CORE::IOException& error) {
        CONSOLE::Printf("%s", error.Describe().c_str());
        return;
    }
    const CORE::STRING name = CORE::GetPathFileName(path);
    // Every entry is searched, since several objects may name the same controller. Both loops run
    // backward because they erase as they go. With A holding x and y and B holding x, deleting x
    // leaves A with y and removes B.
    for (int i = intention.entries.Count() - 1; i >= 0; --i) {
        CORE::ARRAY<CORE::STRING>& controllers = intention.entries[i].controllers;
        for (int j = controllers.Count() - 1; j >= 0; --j) {
            if (controllers[j] == name)
                controllers.Erase(j);
        }
        // This also drops an entry that was already empty when the list was read.
        if (controllers.IsEmpty())
            intention.entries.Erase(i);
    }
    WriteIntention(folder, intention);
    PrintEcho("fe_del", path, true);
}

const CORE::STRING& GetCurrentFile() {
    return State().file;
}

REGISTRY::FARSH_CONTROLLER_FACTORY* GetCurrentFactory() {
    return State().factory;
}

void RegisterConsoleCommands() {
    // Each command function takes one string, so Create and Put split their own arguments out of
    // it.
    CONSOLE::RegisterVariable("fe_list", "", CONSOLE::CALL_WRAPPER1(&List), 1);
    CONSOLE::RegisterVariable("fe_open", "", CONSOLE::CALL_WRAPPER1(&Open), 1);
    CONSOLE::RegisterVariable("fe_create", "", CONSOLE::CALL_WRAPPER1(&Create), 1);
    CONSOLE::RegisterVariable("fe_put", "", CONSOLE::CALL_WRAPPER1(&Put), 1);
    CONSOLE::RegisterVariable("fe_del", "", CONSOLE::CALL_WRAPPER1(&Delete), 1);
}

void UnregisterConsoleCommands() {
    // The wildcard removes everything with this prefix, so a new fe_ command needs no line of its
    // own here.
    CONSOLE::UnregisterVariables("fe_*");
    State().file.Empty();
    // Clearing the pointer makes List and Put report that no file is open if they are called
    // afterwards.
    State().factory = nullptr;
}

}  // namespace FARSH_EXPLORER
