#pragma once

// Window description files: one entry of an O6 folder file per window, with
// the category "GUIWINDOW" and the window's class name. Little-endian:
//
//     0   64  matrix, 16 float32 by rows (the y translation is stored negated)
//     64   4  unused
//     68   2  parameter count P
//     70   2  child count C
//     72      P x {int32 name length N, int32 value length V, N bytes, V bytes}
//             C x int32 string-pool index of a child entry in the same folder
//
// The parameter "id" (exact case) names the window instead of being kept.
// Children are read first, each through the factory its own entry names.

#include "gui/windows/ui_window.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/streams.h"

namespace GUI {

inline constexpr const char* kWindowCategory = "GUIWINDOW";

// What one description file holds.
struct WINDOW_RECORD {
    CORE::STRING folder;  // the file's folder, with its trailing separator
    CORE::STRING id;
    MATRIX4 matrix = MATRIX4::Identity;
    CORE::ARRAY<GCPTR<UIWND>> children;
    WNDPARAMS params;
};

// Reads a description and builds its children. Raises CORE::IOException for
// a short file, a negative or oversized length or count, a child chain deeper
// than kMaxWindowNesting or a file that is its own descendant; the opening
// and class errors of a child pass out.
WINDOW_RECORD ReadWindowRecord(const GCPTR<VFS::ISTREAM>& stream);

inline constexpr int kMaxWindowNesting = 64;

// The factory of a window class W (constructed from matrix, name and
// parameters), registered under "GUIWINDOW/" + className.
template <class W>
class WINDOW_FACTORY : public REGISTRY::FACTORY<UIWND> {
public:
    explicit WINDOW_FACTORY(const char* className) : className_(className) {}
    CORE::STRING GetClassName() const override { return className_; }
    CORE::STRING GetGroupName() const override { return kWindowCategory; }
    UIWND* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        WINDOW_RECORD record = ReadWindowRecord(stream);
        W* window = new W(record.matrix, record.id, record.params);
        try {
            window->folder = record.folder;
            for (const GCPTR<UIWND>& child : record.children) window->AddChild(child);
            window->ApplyParametersInFolder();
        } catch (...) {
            delete window;
            throw;
        }
        return window;
    }

private:
    CORE::STRING className_;
};

}  // namespace GUI
