#include "core/text/path.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fatal_error.h"
#include "core/text/text.h"
#include "platform/storage/current_directory.h"

namespace CORE {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == '$';
}

// Both path tables: separators become '\'; "lower" also lower-cases, "keep"
// folds a few code-page 1251 letters to their capitals and keeps the rest.
struct PATH_TABLES {
    unsigned char lower[256];
    unsigned char keep[256];

    PATH_TABLES() {
        static const unsigned char kFoldFrom[] = {0x83, 0x90, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA2,
                                                  0xB3, 0xB4, 0xB8, 0xBA, 0xBC, 0xBE, 0xBF};
        static const unsigned char kFoldTo[] = {0x81, 0x80, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0xA1,
                                                0xB2, 0xA5, 0xA8, 0xAA, 0xA3, 0xBD, 0xAF};
        for (int i = 0; i < 256; ++i) {
            lower[i] = IsSeparator(static_cast<char>(i)) ? '\\' : LowerCaseTable[i];
            keep[i] = IsSeparator(static_cast<char>(i)) ? '\\' : static_cast<unsigned char>(i);
        }
        for (size_t i = 0; i < sizeof kFoldFrom; ++i) keep[kFoldFrom[i]] = kFoldTo[i];
    }
};

const PATH_TABLES& Tables() {
    static const PATH_TABLES tables;
    return tables;
}

STRING MapThrough(const STRING& path, const unsigned char* table) {
    if (path.IsEmpty())
        return path;
    STRING out = STRING::FromBytes(path.Length(), path.c_str());
    char* text = out.GetBuffer();
    for (int i = 0; i < out.Length(); ++i)
        text[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return out;
}

// Index of the last separator among the first count characters, or -1.
int LastSeparator(const STRING& path, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return i;
    }
    return -1;
}

int LastSeparator(const STRING& path) {
    return LastSeparator(path, path.Length());
}

}  // namespace

STRING NormalizePath(const STRING& path, int lower) {
    return MapThrough(path, lower ? Tables().lower : Tables().keep);
}

STRING NormalizePathLower(const STRING& path) {
    return NormalizePath(path, 1);
}

STRING ToLowerPath(const STRING& path) {
    return MapThrough(path, LowerCaseTable);
}

const STRING& GetBackslash() {
    static const STRING backslash("\\");
    return backslash;
}

STRING GetPathFolder(const STRING& path) {
    return path.Left(LastSeparator(path) + 1);
}

STRING GetPathFolderOfFolder(const STRING& path) {
    return path.Left(LastSeparator(path, path.Length() - 1) + 1);
}

STRING GetParentPath(const STRING& path) {
    const int separator = LastSeparator(path);
    return separator < 0 ? STRING() : path.Left(separator);
}

STRING GetPathFileName(const STRING& path) {
    return path.MidToEnd(LastSeparator(path) + 1);
}

STRING GetPathExtension(const STRING& path) {
    const int dot = path.ReverseFind('.');
    return dot < 0 ? STRING() : path.MidToEnd(dot + 1);
}

STRING StripExtension(const STRING& name) {
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

STRING GetPathBaseName(const STRING& path) {
    return StripExtension(GetPathFileName(path));
}

const STRING& GetCurrentDirectoryPath() {
    static const STRING directory = [] {
        const std::string native = platform::CurrentDirectory();
        if (native.empty()) {
            FatalError("GetCurrentDirectory() failed: sz=%d GLE=%d\n", 0, errno);
        }
        // A POSIX path becomes a path on the POSIX root drive.
        STRING windows = native[0] == '/' ? STRING(VFS::POSIX_ROOT_DRIVE) : STRING();
        for (char c : native) windows += c == '/' ? '\\' : c;
        if (windows[windows.Length() - 1] != '\\')
            windows += '\\';
        return windows;
    }();
    return directory;
}

bool IsUncPath(const STRING& path) {
    return path.Length() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

bool HasDriveLetter(const STRING& path) {
    return !path.IsEmpty() && path[1] == ':';
}

STRING JoinIfRelative(const STRING& path, const STRING& base) {
    const bool absolute = IsUncPath(path) || HasDriveLetter(path) || (!path.IsEmpty() && path[0] == '/');
    return absolute ? path : base + path;
}

STRING MakeRelativePath(const STRING& path, const STRING& base) {
    if (IsUncPath(path) || (HasDriveLetter(path) && ToUpperChar(path[0]) != ToUpperChar(base[0]))) {
        return path;
    }
    // Length of the common leading folders: up to just after the last shared '\'.
    int common = CommonPrefixLength(base, NormalizePathLower(GetPathFolder(path)));
    while (common > 0 && base[common - 1] != '\\') --common;
    STRING relative;
    for (int i = common; i < base.Length(); ++i) {
        if (base[i] == '\\')
            relative += "..\\";
    }
    if (relative.IsEmpty())
        relative = ".\\";
    return relative + path.MidToEnd(common);
}

int CommonPrefixLength(const STRING& a, const STRING& b) {
    int count = 0;
    while (count < a.Length() && count < b.Length() && a[count] == b[count]) ++count;
    return count;
}

bool CollapseDots(const STRING& path, STRING& out) {
    const std::string_view text(path.c_str(), path.Length());
    std::string result;
    std::vector<size_t> starts;  // where each kept component begins in result
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find('\\', position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view component = text.substr(position, end - position);
        if (component == "..") {
            if (starts.empty())
                return false;
            result.resize(starts.back());
            starts.pop_back();
        } else if (component != ".") {
            starts.push_back(result.size());
            result.append(component);
            if (end < text.size())
                result += '\\';
        }
        position = end + 1;
    }
    if (!result.empty() && result.back() == '\\')
        result.pop_back();
    out = STRING::FromBytes(static_cast<int>(result.size()), result.c_str());
    return true;
}

}  // namespace CORE

namespace VFS {

namespace {

const char kUncPrefix[] = "!UNC\\";

// A path on the POSIX root drive ("~:\home\u") becomes a POSIX path
// ("/home/u"); any other path is returned as it is.
CORE::STRING ToNativeIfPosix(const CORE::STRING& path) {
    if (path.Length() < 2 || path[0] != POSIX_ROOT_DRIVE[0] || path[1] != POSIX_ROOT_DRIVE[1])
        return path;
    int start = 2;
    while (start < path.Length() && (path[start] == '\\' || path[start] == '/')) ++start;
    CORE::STRING native("/");
    for (int i = start; i < path.Length(); ++i) native += path[i] == '\\' ? '/' : path[i];
    return native;
}

}  // namespace

CORE::STRING FromWin32Path(const CORE::STRING& path) {
    if (path.IsEmpty())
        return path;
    const char first = path[0], second = path[1];
    if ((first == '\\' && second == '\\') || (first == '/' && second == '/')) {
        return kUncPrefix + path.MidToEnd(2);
    }
    if (second == ':')
        return kUncPrefix + path;
    if (first == '/')
        return CORE::STRING(kUncPrefix) + POSIX_ROOT_DRIVE + path;
    if (second == '.')
        return kUncPrefix + CORE::GetCurrentDirectoryPath() + path;
    return path;
}

CORE::STRING ToWin32Path(const CORE::STRING& name) {
    if (name.IsEmpty())
        return name;
    if (name[0] == '!' && CORE::StrNICmp(name, "!UNC", 4) == 0) {
        const CORE::STRING rest = name.MidToEnd(5);
        if (rest.Length() >= 2 && rest[1] == ':')
            return ToNativeIfPosix(rest);
        return "\\\\" + rest;
    }
    return ToNativeIfPosix(CORE::GetCurrentDirectoryPath() + name);
}

}  // namespace VFS
