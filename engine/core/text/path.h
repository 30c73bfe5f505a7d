#pragma once

#include "core/text/strings.h"

// Helpers for the file-system paths every part builds. A path is a STRING of
// components separated by '/', '$' or '\'; the normalised separator is '\'
// and file-system names are compared lower-cased. Every helper returns a new
// string and leaves its argument alone.

namespace CORE {

// Copy of the path with '/' and '$' turned into '\'. With lower set the
// letters are lower-cased (code page 1251); without it a few code-page 1251
// letters are folded to their capitals and ASCII keeps its case.
STRING NormalizePath(const STRING& path, int lower);
// NormalizePath(path, 1): the form of every file-system name.
STRING NormalizePathLower(const STRING& path);
// Copy lower-cased through the code-page 1251 table only (separators kept).
STRING ToLowerPath(const STRING& path);

// A shared "\".
const STRING& GetBackslash();

// "a\b\c.txt": folder "a\b\", parent "a\b", file name "c.txt",
// extension "txt", base name "c".
// Up to and including the last separator; "" when there is none.
STRING GetPathFolder(const STRING& path);
// The same, ignoring a separator in the last position: "a\b\" gives "a\".
STRING GetPathFolderOfFolder(const STRING& path);
// Before the last separator; "" when there is none.
STRING GetParentPath(const STRING& path);
// After the last separator; the whole path when there is none.
STRING GetPathFileName(const STRING& path);
// After the last '.', even across separators ("a.b\c" gives "b\c"); "" when none.
STRING GetPathExtension(const STRING& path);
// Before the last '.'; the whole name when there is none.
STRING StripExtension(const STRING& name);
// StripExtension(GetPathFileName(path)).
STRING GetPathBaseName(const STRING& path);

// The current directory in Windows form with a trailing '\', read once and
// kept. On a POSIX system the root is the drive VFS::POSIX_ROOT_DRIVE and
// the letters keep their case: "/home/u" gives "~:\home\u\".
const STRING& GetCurrentDirectoryPath();

// Longer than 2 characters and starting with two separators (a network path).
bool IsUncPath(const STRING& path);
// Not empty and ':' as the second character.
bool HasDriveLetter(const STRING& path);
// path when it is a network path, has a drive letter or is an absolute POSIX
// path ("/x"); otherwise base + path.
STRING JoinIfRelative(const STRING& path, const STRING& base);
// path expressed relative to the base folder (normalised, lower-case, ending
// with '\'), e.g. "c:\a\b\f" from "c:\a\x\" gives "..\b\f" and a path inside
// the base gives ".\f". A network path or one on another drive comes back
// unchanged.
STRING MakeRelativePath(const STRING& path, const STRING& base);
// Number of equal leading bytes.
int CommonPrefixLength(const STRING& a, const STRING& b);
// Resolves "." and ".." components ('\'-separated), at any depth, and drops a
// final separator: "a\b\..\c" gives "a\c". False, with out unchanged, when
// ".." would climb above the start.
bool CollapseDots(const STRING& path, STRING& out);

}  // namespace CORE

namespace VFS {

// The folder under "!UNC" that stands for the root of a POSIX file system
// ("~" is never a Windows drive letter).
inline constexpr const char POSIX_ROOT_DRIVE[] = "~:";

// Windows (or POSIX) path -> file-system name:
//   "\\srv\share\f" or "//srv/share/f" -> "!UNC\srv\share\f"
//   "C:\x"                             -> "!UNC\C:\x"
//   "/home/u/f"                        -> "!UNC\~:/home/u/f"
//   a path whose second character is '.' ("..\data", also "x.y") is joined
//   to the current directory: "!UNC\" + GetCurrentDirectoryPath() + path
//   anything else (empty, ".\a", "data\x") is already a file-system name.
CORE::STRING FromWin32Path(const CORE::STRING& path);

// File-system name -> Windows (or POSIX) path:
//   "!UNC\C:\x" -> "C:\x", "!UNC\srv\share\f" -> "\\srv\share\f",
//   "!UNC\~:\home\u\f" -> "/home/u/f" (separators turned into '/'),
//   any other name is joined to the current directory (and turned into a
//   POSIX path when the current directory lies under the POSIX root).
CORE::STRING ToWin32Path(const CORE::STRING& name);

}  // namespace VFS
