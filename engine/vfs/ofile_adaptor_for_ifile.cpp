/*
 * Gives the adaptor's refused writes one shared error, worded with the wrapped file's full name.
 */
#include "vfs/ofile_adaptor_for_ifile.h"

#include "vfs/exceptions.h"

namespace VFS {

void OFILE_ADAPTOR_FOR_IFILE::RaiseReadOnly() const {
    RaiseIOError("%s: cant write to read-only file", GetFullName().c_str());
}

}  // namespace VFS
