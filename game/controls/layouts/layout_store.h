#pragma once

// The keyboard-layout store: for each of the three key contexts (0 flight,
// 1 map, 2 film player) a live layout, its built-in defaults, its KEY_DEF
// table, its folder in the writable folder ("Kbd_Fly/", "Kbd_Map/",
// "Kbd_Film/") and the name of the key scheme it came from, kept also in
// the preferences' layout names. A scheme is one file of that name in each
// folder. Scheme names become paths only when they are plain file names;
// any other name is refused and nothing is read, made or removed.
//
// Game thread only: the store is global data without locks.

#include <string>

#include "controls/key_def.h"
#include "controls/layouts/layout_records.h"

namespace GAME::KEYBOARD_LAYOUT {

constexpr int kContexts = 3;
constexpr int kFlightContext = 0, kMapContext = 1, kFilmContext = 2;
// The game text of the default scheme's name.
constexpr int kDefaultSchemeText = 2196;

// Hands a context's defaults and key definitions to the store (the film
// player's come from above the keys' module). After Init the context takes
// its defaults and then its current scheme's file.
void SetContextTables(int context, const KEY_RECORD* defaults, KEY_DEF* defs);
// The context's command definitions (ended by a negative id), whose flags
// tell which commands the keys page lists; the flight's and the map's are
// set by Init unless handed over before.
void SetContextCommands(int context, const KEY_COMMAND* commands);
const KEY_COMMAND* ContextCommands(int context);

// Start-up, after the preferences were read: the folders made in
// writableFolder (ending with '/'), the command count taken, the flight
// and map tables set unless handed over before, every context's scheme of
// the preferences loaded. Marks the store clean.
void Init(const std::string& writableFolder);
bool Initialised();
// Forgets everything (tests).
void ResetStore();

// 1 when at least one of the three files loaded; the others then take their
// defaults and all three the name. Marks the store clean.
int LoadScheme(const char* name);
void ResetToDefaults();
// The live layouts under the current context's scheme name; 1 when all
// three files were written (the store then clean).
int SaveScheme();
int SaveSchemeAs(const char* name);
// Removes the scheme's three files; the one in use resets to the defaults.
// 0 when the name is refused.
int DeleteScheme(const char* name);
int DeleteCurrentScheme();
// The name in memory whole, in the context's preferences field at most 255 bytes.
void SetSchemeName(int context, const char* name);

// A scheme name that may become a path: not empty, at most 255 bytes, no
// '/', '\\' or ':', not "." or "..", no control characters.
bool IsPlainSchemeName(const char* name);
// The context's folder followed by the name; empty for a refused name.
std::string SchemePath(int context, const char* name);
std::string ContextFolder(int context);
int FileExists(const std::string& path);
// The names of the plain files of a folder that are plain scheme names,
// sorted by name (byte order), one per call, null after the last; each
// valid until the next call.
const char* FindFirstScheme(const std::string& folder);
const char* FindNextScheme();

// The context's KEY_DEF of a command; an unknown command is a fatal error
// (only the program's own tables reach here: files drop unknown commands).
KEY_DEF* ActionName(int context, int command);

// The context's command table (null before Init for a context without one).
KEY_DEF* ContextDefs(int context);

int CurrentContext();
void SetCurrentContext(int context);
const std::string& SchemeName(int context);
const std::string& DefaultSchemeName();
KEY_RECORD* LiveLayout(int context);
const KEY_RECORD* DefaultLayout(int context);
// What key handling attaches: the live layout after Init, the defaults before.
const KEY_RECORD* ActiveLayout(int context);

}  // namespace GAME::KEYBOARD_LAYOUT
