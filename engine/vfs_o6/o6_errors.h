#pragma once

// Passing an error of the file system on with a name in front: the O6
// folder and its clustered files put the full name of the file or folder
// before the failures of the cluster table.

#include "core/text/strings.h"

namespace VFS {

// Inside a catch: raises the exception being handled again as the same
// class (the most specific of InvalidSignatureException, SharingException,
// OpeningException, UnsupportedOperationException, CORE::IOException) with
// the message prefix + "\" + its description. Other exceptions pass unchanged.
[[noreturn]] void RaiseWithPrefix(const CORE::STRING& prefix);

}  // namespace VFS
