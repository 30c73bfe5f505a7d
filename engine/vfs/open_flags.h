#pragma once

// The open-mode word passed to every open, create and resolve operation of
// the file system, and to the stream openers.

namespace VFS {

enum OPEN_FLAGS : int {
    CREATE = 0x1,             // create the file or folder when it is missing
    TRUNCATE = 0x2,           // create the file empty or cut it to length 0; refused for folders
    CREATE_PATH = 0x4,        // create missing intermediate folders of a path
    RAW = 0x8,                // raw access to a container file
    MOUNT_POINT_ONLY = 0x10,  // a mounting point makes a plain sub-point without asking its folders
    WRITABLE = 0x20,          // opening a folder: its content will change (a container file opens
                              // for writing without CREATE, as for a delete inside it)
    PLAIN_STREAM = 0x800,     // stream layer only: no preloading on input, no string-pool layer on output
    COMPRESSED = 0x10000,     // file attribute "compressed" (selects the compressing writer)
    ENCRYPTED = 0x20000,      // file attribute "encrypted"
};

}  // namespace VFS
