/*
 * Reads a text list of image names and gathers the frames of all named images into one BITMAPI3.
 * Read turns loading errors into a false result, ReadList splits the text into lines, and
 * AddFramesOf opens each line through the general opening functions. As those may open another
 * list, a chain of the lists in progress is kept in activeLists to stop endless recursion.
 */
#include "bitmaps/ifl_list.h"

#include <algorithm>
#include <cstring>

#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/codec_factory.h"
#include "bitmaps/raster_codec_support.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/search_folders.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

int strictMode = -1;  // -1: not read yet

bool StrictMode() {
    // The setting is worded negatively, so a true "nostrictifl" is kept as 0 and its absence as 1.
    if (strictMode < 0)
        strictMode = CORE::GetBoolSetting("nostrictifl", 0) ? 0 : 1;
    return strictMode != 0;
}

// The lists being read, innermost first (lists nest through the opening
// functions), so that a list met again is refused instead of recursing.
struct ACTIVE_LIST {
    // Refers to the caller's string, which must outlive the entry.
    const CORE::STRING& name;
    const ACTIVE_LIST* outer;
};
const ACTIVE_LIST* activeLists = nullptr;

// Links a list into the chain for one scope; the destructor unlinks it when an exception leaves
// ReadList too. Copying is barred because activeLists points at the member entry_.
class ACTIVE_LIST_ENTRY {
public:
    explicit ACTIVE_LIST_ENTRY(const CORE::STRING& name) : entry_{name, activeLists} {
        activeLists = &entry_;
    }
    ~ACTIVE_LIST_ENTRY() { activeLists = entry_.outer; }
    ACTIVE_LIST_ENTRY(const ACTIVE_LIST_ENTRY&) = delete;
    ACTIVE_LIST_ENTRY& operator=(const ACTIVE_LIST_ENTRY&) = delete;

private:
    ACTIVE_LIST entry_;
};

bool IsActive(const CORE::STRING& name) {
    for (const ACTIVE_LIST* list = activeLists; list != nullptr; list = list->outer) {
        if (list->name == name)
            return true;
    }
    return false;
}

bool IsPath(const CORE::STRING& line) {
    return line.Find('/') >= 0 || line.Find('$') >= 0 || line.Find('\\') >= 0;
}

}  // namespace

void RereadNoStrictIflSetting() {
    strictMode = -1;
}

bool BITMAPI_IFL::Read(const GCPTR<VFS::ISTREAM>& stream) {
    name_ = stream->GetFullName();
    try {
        // Frames gathered before a caught error are dropped, so a false result leaves none. When a
        // nested list names an active one, its own Read returns false, and OpenBitmapReader3
        // reports that to the outer list as UnknownBitmapFormat.
        ReadList(*stream);
    } catch (const CORE::IOException&) {
        frames_.Clear();
        return false;
    } catch (const BmpLoadingException&) {
        frames_.Clear();
        return false;
    }
    succeeded_ = 1;
    return true;
}

void BITMAPI_IFL::ReadList(VFS::ISTREAM& stream) {
    const bool strict = StrictMode();
    const CORE::STRING key = CORE::NormalizePathLower(name_);
    // The check must come before the entry is made, or each list would find itself. key is
    // declared before active and so is destroyed after it.
    if (IsActive(key))
        RaiseBmpLoading("%s: image list names itself", name_.c_str());
    const ACTIVE_LIST_ENTRY active(key);

    const int size = stream.GetSize();
    // The extra byte holds a final zero, so the length search ends inside the buffer even when the
    // file has no zero byte.
    CORE::ARRAY<char> text(size + 1);
    if (size > 0)
        stream.ReadExactly(text.data(), size);
    text[size] = '\0';

    // The text ends at its first zero byte; line breaks become zeros, so that
    // every line is a zero-terminated run.
    const int length = static_cast<int>(std::strlen(text.data()));
    std::replace_if(
        text.begin(), text.begin() + length, [](char c) { return c == '\r' || c == '\n'; }, '\0');
    CORE::ARRAY<CORE::STRING> prefixes;  // built at the first line that needs them
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\0')
            continue;
        const CORE::STRING line(text.data() + i);
        AddFramesOf(line, strict, prefixes);
        // Moves to the zero after the line, which the loop's own step then passes. In
        // "a.tga\r\nb.gif" i goes from 0 to 5, then 6 (a zero, skipped), then 7, where "b.gif"
        // starts.
        i += line.Length();
    }
    if (frames_.IsEmpty())
        RaiseBmpLoading("%s: image list names no image", name_.c_str());
}

void BITMAPI_IFL::AddFramesOf(const CORE::STRING& line, bool strict, CORE::ARRAY<CORE::STRING>& prefixes) {
    GCPTR<BITMAPI3> image;
    if (strict && IsPath(line)) {
        try {
            image = OpenBitmapFile3(line);
        } catch (const VFS::OpeningException& error) {
            // Raised again so that the message names the line of the list that could not be
            // opened.
            VFS::RaiseAt<VFS::OpeningException>(
                __FILE__, __LINE__, ".\\" + line + ": file not found (!FCK, " + error.Message() + ")");
        }
    } else {
        // The list's folder is added in every case, so the prefixes are built at most once per
        // list, even when there are no search folders.
        if (prefixes.IsEmpty()) {
            prefixes.Add(CORE::NormalizePathLower(CORE::GetPathFolder(name_)));
            for (const CORE::STRING& folder : VFS::GetMapsSearchPaths()) prefixes.Add(folder);
        }
        image = OpenBitmap3(line, prefixes);
    }
    for (int i = 0; i < image->GetFrameCount(); ++i) frames_.Add(image->GetFrame(i));
}

namespace {

class IFL_FACTORY : public READER3_FACTORY<BITMAPI_IFL> {
public:
    IFL_FACTORY() : READER3_FACTORY("IFL", {"IFL"}) {}
};

WAKEUP<IFL_FACTORY, 0> iflReaderFactory;

}  // namespace
