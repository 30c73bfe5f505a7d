/*
 * Reads a controller entry whole into a byte body and writes that body back as it came. A node
 * without a body is written from its text and parameters instead.
 */
#include "xobject/farsh_controller.h"

#include <algorithm>
#include <memory>

#include "vfs/streams/stream_records.h"
#include "xobject/reader_host.h"

namespace {

constexpr int kBlock = 65536;

}  // namespace

XFARSHCONTROLLER* XFARSHCONTROLLER::Read(const GCPTR<VFS::ISTREAM>& stream) {
    std::unique_ptr<XFARSHCONTROLLER> node(new XFARSHCONTROLLER(VFS::GetEntryName(*stream)));
    node->recordClass = VFS::GetEntryClass(*stream);
    // Block by block, so that a size the file does not hold costs nothing.
    const int size = std::max(stream->GetSize(), 0);
    for (int done = 0; done < size;) {
        // A size of 150000 is read as 65536, 65536 and 18928 bytes.
        const int part = std::min(kBlock, size - done);
        node->body.Resize(done + part);
        stream->ReadExactly(node->body.begin() + done, part);
        done += part;
    }
    // Without a zero byte the search ends at the end of the body and all of it becomes text. Write
    // prefers the body, so a change to the text has no effect on the output until the body is
    // emptied.
    const std::uint8_t* end = std::find(node->body.begin(), node->body.end(), std::uint8_t{0});
    node->text.Append(reinterpret_cast<const char*>(node->body.begin()),
                      static_cast<int>(end - node->body.begin()));
    stream->GetPoolStrings(node->poolStrings);
    return node.release();
}

void XFARSHCONTROLLER::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "CONTROLLER", recordClass);
    if (body.IsEmpty()) {
        if (!text.IsEmpty())
            stream->Write(text.c_str(), text.Length());
        for (const XOBJECTPARAM& parameter : parameters) {
            const CORE::STRING line = parameter.first + " = " + parameter.second + "\r\n";
            stream->Write(line.c_str(), line.Length());
        }
    } else {
        stream->Write(body.begin(), body.Count());
    }
    if (!poolStrings.IsEmpty())
        stream->SetPoolStrings(poolStrings);
    ReaderHost().AddCost(GetCost());
}
