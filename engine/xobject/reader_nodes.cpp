/*
 * Marks and announces a render object whose name the host accepts, and supplies default behaviour
 * for render objects and controllers.
 */
#include "xobject/reader_nodes.h"

#include "xobject/reader_host.h"

XROBJECT::XROBJECT(const CORE::STRING& nodeName) : name(nodeName) {
    XREADER_HOST& host = ReaderHost();
    if (host.Accepts(name)) {
        PrintToReaderHost(host, "%s...", name.c_str());
        marked = 1;
    }
}

void XROBJECT::WriteBody(const GCPTR<VFS::OSTREAM>&) {}

float XOBJECTCONTROLLER::GetCost() const {
    return ReaderHost().settings.controllerCost;
}
