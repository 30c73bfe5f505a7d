/*
 * Re-raises the exception in flight as its own class with a longer message, so callers can still
 * catch by type.
 */
#include "vfs_o6/o6_errors.h"

#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace VFS {

void RaiseWithPrefix(const CORE::STRING& prefix) {
    const CORE::STRING lead = prefix + GetSeparator();
    try {
        throw;
    } catch (const InvalidSignatureException& error) {
        RaiseInvalidSignature(lead + error.Describe());
    } catch (const SharingException& error) {
        RaiseSharing(lead + error.Describe());
    } catch (const OpeningException& error) {
        RaiseOpening(lead + error.Describe());
    } catch (const UnsupportedOperationException& error) {
        RaiseUnsupported(lead + error.Describe());
    } catch (const CORE::IOException& error) {
        // Handlers are tried in order: placed earlier, this general class would take the specific
        // ones above.
        RaiseIOError(lead + error.Describe());
    }
}

}  // namespace VFS
