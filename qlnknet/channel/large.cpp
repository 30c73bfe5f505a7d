// Large messages and files: BEGIN, OK or ERROR, DATA blocks with their
// offsets, END and ABORT over the LARGE class. Every field read from a
// LARGE packet is checked against the packet; the announced total is checked
// against the cap before anything is allocated or created; a block must lie
// inside the announced total.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "qlnknet/channel/channel.h"
#include "qlnknet/channel/channel_locked.h"
#include "qlnknet/log/log.h"
#include "qlnknet/log/result_texts.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/system/memory.h"

namespace QLNK {
namespace {

// Limits the blocks one LargeSenderStep queues and also spaces the outgoing progress
// notifications: 64 blocks of 1440 bytes make 92160 bytes.
constexpr int kBlocksPerStep = 64;

}  // namespace

// Packs a record in host byte order: number at 0, flags at 2, done at 4, total at 8. What follows
// depends on the path: with one, the text starts at 16 and bytes 12 to 15 stay zero; without one,
// the raw pointer sits at 12, so the record is 20 bytes long where pointers take 8.
void CHANNEL::NotifyProgress(std::uint16_t code, std::uint16_t number, std::uint16_t flags,
                             std::uint32_t done, std::uint32_t total, const void* pointer,
                             const std::string& path) {
    std::uint8_t record[16 + kMostFileName + 512 + 1] = {};
    std::memcpy(record, &number, 2);
    std::memcpy(record + 2, &flags, 2);
    std::memcpy(record + 4, &done, 4);
    std::memcpy(record + 8, &total, 4);
    int length = 16;
    // The record holds 784 bytes, so a path of up to 766 characters fits with its terminating
    // zero. A longer one is not cut: the record then takes the pointer form.
    if (!path.empty() && path.size() < sizeof record - 17) {
        std::memcpy(record + 16, path.c_str(), path.size() + 1);
        length = 16 + static_cast<int>(path.size()) + 1;
    } else {
        std::memcpy(record + 12, &pointer, sizeof pointer);
        length = 12 + static_cast<int>(sizeof pointer);
    }
    Notify(code, record, length);
}

// Uses the same first four bytes as NotifyProgress, then the signed error at 4 and up to 8
// characters of its text at 8. A text of 8 or more characters fills the record and leaves no
// terminating zero.
void CHANNEL::NotifyError(std::uint16_t code, std::uint16_t number, std::uint16_t flags, int error) {
    std::uint8_t record[16] = {};
    std::memcpy(record, &number, 2);
    std::memcpy(record + 2, &flags, 2);
    const std::int32_t e = error;
    std::memcpy(record + 4, &e, 4);
    if (const char* text = ResultText(error))
        std::memcpy(record + 8, text, std::min<std::size_t>(std::strlen(text), 8));
    Notify(code, record, sizeof record);
}

// Copies the payload behind a fresh header, so the caller may pass a stack array. The payload must
// fit in 1500 - 8 bytes; the largest one built here is a full DATA block, 12 + 1440 = 1452 bytes.
// Returns 0 once queued, -144 when the pool is empty, or the error of SendQueued.
int CHANNEL::SendLargePacket(const std::uint8_t* payload, int length) {
    PACKET_BUFFER* buffer = pool_.Take();
    if (!buffer)
        return -144;
    HEADER h;
    h.connection = connection_;
    h.flags = kFlagData;
    h.cls = kLarge;
    WriteHeader(buffer->packet, h);
    AttachAck(buffer->packet);
    buffer->header = kHeaderBytes;
    std::memcpy(buffer->packet + kHeaderBytes, payload, static_cast<std::size_t>(length));
    buffer->total = static_cast<std::uint16_t>(kHeaderBytes + length);
    log_.Category(kLogLarge, "Send LARGE Packet - %u Bytes\n", static_cast<unsigned>(length));
    return SendQueued(kLarge, buffer, 1,
                      "\n-------------------\nLARGE Send Queue overflow!\n-------------------\n", -103);
}

// Takes over outgoing.fd whatever the result: a refusal closes it here, and after the move into
// largeOut_ ResetOutgoing closes it. Callers hold the channel lock and must not close the
// descriptor themselves.
int CHANNEL::StartLarge(LARGE_OUTGOING outgoing) {
    if (largeOut_.state != 0) {
        if (outgoing.fd >= 0)
            ::close(outgoing.fd);
        return -111;
    }
    const int state = state_.load();
    if (state != kConnected) {
        if (outgoing.fd >= 0)
            ::close(outgoing.fd);
        return state == kSuspended ? -162 : -110;
    }
    // BEGIN carries the type at 0, number at 2, flags at 6, total at 8, and for a file the name
    // length at 12 and the name at 16. Bytes 4 and 5 are the reference the receiver echoes in its
    // replies; it stays zero here.
    std::uint8_t begin[16 + kMostFileName + 1] = {};
    Store16(begin, kLargeBegin);
    Store16(begin + 2, outgoing.number);
    Store16(begin + 6, outgoing.flags);
    Store32(begin + 8, outgoing.total);
    int length = 16;
    if (outgoing.flags & kLargeFileFlag) {
        // The length counts the terminating zero, which BeginDestination insists on: "a.bin" gives
        // 6 and a packet payload of 22 bytes.
        const std::uint32_t nameBytes = static_cast<std::uint32_t>(outgoing.name.size() + 1);
        Store32(begin + 12, nameBytes);
        std::memcpy(begin + 16, outgoing.name.c_str(), nameBytes);
        length += static_cast<int>(nameBytes);
    }
    largeOut_ = std::move(outgoing);
    const int result = SendLargePacket(begin, length);
    if (result != 0) {
        ResetOutgoing();
        return result;
    }
    // State 2 is set only after BEGIN is queued, so a failed send leaves the channel idle and the
    // caller learns of it from the return value, not from a notification.
    largeOut_.state = 2;
    return 0;
}

// The data is not copied: LargeSenderStep reads blocks straight from this memory, so it must stay
// valid and unchanged until the transfer is reported complete or failed. A length of 0 is allowed,
// even with a null pointer.
int CHANNEL::SendLarge(std::uint16_t number, const void* data, std::uint32_t length) {
    if (length > 0 && !data)
        return -3;
    QLNK_LOCKED(locked);
    if (!locked)
        return -144;
    LARGE_OUTGOING outgoing;
    outgoing.number = number;
    outgoing.total = length;
    outgoing.memory = static_cast<const std::uint8_t*>(data);
    return StartLarge(std::move(outgoing));
}

int CHANNEL::SendLargeFile(std::uint16_t number, const std::string& path) {
    QLNK_LOCKED(locked);
    if (!locked)
        return -144;
    // StartLarge repeats this test; doing it here as well spares opening a file that could not be
    // sent.
    if (largeOut_.state != 0)
        return -111;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // The checks go through the open descriptor, so they describe the very file that is read
    // later. The size limit exists because the total travels in 32 bits.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 0xFFFFFFFFll) {
        if (fd >= 0)
            ::close(fd);
        log_.Write("IOCTransmitFile Error:: File '%s' not found!\n", path.c_str());
        return -151;
    }
    LARGE_OUTGOING outgoing;
    outgoing.number = number;
    outgoing.flags = kLargeFileFlag;
    outgoing.total = static_cast<std::uint32_t>(info.st_size);
    outgoing.fd = fd;
    // Only the file's own name travels, never the folders above it.
    const std::size_t slash = path.rfind('/');
    // For "/tmp/a.bin" the last slash is at 4, so the name is "a.bin". A receiver running
    // BeginDestination refuses a name with a space or another character outside its plain set,
    // with -158.
    outgoing.name = path.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, kMostFileName);
    return StartLarge(std::move(outgoing));
}

// Returns to state 0 without notifying anyone, so a caller that has something to report must do so
// first, while number and flags are still there.
void CHANNEL::ResetOutgoing() {
    if (largeOut_.fd >= 0)
        ::close(largeOut_.fd);
    largeOut_ = LARGE_OUTGOING{};
}

void CHANNEL::DiscardIncomingFile() {
    if (largeIn_.file)
        largeIn_.file->Discard();
    largeIn_.file.reset();
}

// Frees whatever the transfer still owns. A buffer already handed to the application must have
// been taken out of largeIn_.buffer beforehand, as LargeData does.
void CHANNEL::ResetIncoming() {
    DiscardIncomingFile();
    if (largeIn_.folder >= 0)
        ::close(largeIn_.folder);
    FreeBlock(largeIn_.buffer);
    largeIn_ = LARGE_INCOMING{};
}

void CHANNEL::FailOutgoing(int error) {
    // The notification reads number and flags from largeOut_, so it has to precede the reset.
    NotifyError(kNoteOutFailed, largeOut_.number, largeOut_.flags, error);
    ResetOutgoing();
}

void CHANNEL::FailIncoming(int error, bool sendAbort) {
    // The temporary file goes first: whoever hears of the failure, the
    // application or the sender, finds it gone.
    DiscardIncomingFile();
    NotifyError(kNoteInFailed, largeIn_.number, largeIn_.flags, error);
    if (sendAbort) {
        std::uint8_t abort[8] = {};
        Store16(abort, kLargeAbort);
        std::memcpy(abort + 2, largeOut_.dataReference, 2);
        Store32(abort + 4, static_cast<std::uint32_t>(error));
        SendLargePacket(abort, sizeof abort);
    }
    ResetIncoming();
}

// Ends active transfers with -162 and tells the application about each; an idle direction produces
// no notification. Nothing is sent to the other side.
void CHANNEL::SuspendLarge() {
    if (largeOut_.state != 0) {
        FailOutgoing(-162);
        largeQueue_.Clear(pool_);
    }
    if (largeIn_.state != 0) {
        DiscardIncomingFile();
        NotifyError(kNoteInFailed, largeIn_.number, largeIn_.flags, -162);
        ResetIncoming();
        largeWindow_.Clear();
    }
}

// Unlike SuspendLarge this is silent, and it clears the queue and the window whether or not a
// transfer is active.
void CHANNEL::ResetLarge() {
    ResetOutgoing();
    ResetIncoming();
    largeQueue_.Clear(pool_);
    largeWindow_.Clear();
}

// Handles packets in the order they arrive, without holding any back: DATA blocks carry their own
// offsets, so order does not matter to them. The window serves to recognise repeats, which must
// not reach LargeData because it completes a transfer by counting bytes.
void CHANNEL::ReceiveLarge(PACKET_BUFFER* buffer, std::uint16_t sequence) {
    log_.Category(kLogLarge, "[Input] Queue LARGE DATA Sq#%d\n", sequence);
    // Recorded before the handlers run, so that a reply they send passes through AttachAck with
    // this acknowledgement already in place.
    pendingAck_ = PENDING_ACK{true, kLarge, sequence, largeWindow_.expected};
    LARGE_WINDOW& w = largeWindow_;
    // The distance wraps modulo 512, so a packet from the past shows up as a large value: with 10
    // expected, sequence 12 gives 2 and sequence 8 gives 510.
    const std::uint16_t offset = SeqDistance(w.expected, sequence);
    if (offset == 0) {
        log_.Category(kLogLarge, "\tLARGE :: Received expected packet %d\n", sequence);
        w.expected = SeqAdd(w.expected, 1);
        w.cursor = (w.cursor + 1) % LARGE_WINDOW::kMarks;
        // Steps over packets that came early. With 5 expected and 7 already marked, the arrival of
        // 5 moves the window to 6; the arrival of 6 moves it to 7, finds the mark, clears it and
        // goes on to 8. Cursor and expected must move together, or marks would belong to the wrong
        // sequences.
        while (w.marks[w.cursor]) {
            w.marks[w.cursor] = false;
            w.expected = SeqAdd(w.expected, 1);
            w.cursor = (w.cursor + 1) % LARGE_WINDOW::kMarks;
        }
        log_.Category(kLogLarge, "\tLARGE :: Now expecting packet %d\n", w.expected);
    } else if (offset <= LARGE_WINDOW::kMarks && !w.marks[(w.cursor + offset) % LARGE_WINDOW::kMarks]) {
        // Distance 128 lands on the cursor's own slot. That is no clash, because the expected
        // packet is recognised by distance 0 without looking at its mark.
        const int index = (w.cursor + offset) % LARGE_WINDOW::kMarks;
        w.marks[index] = true;
        log_.Category(kLogLarge, "\tLARGE :: Packet queued - nIndex %d nSequence %d nExpected %d\n", index,
                      sequence, w.expected);
    } else if (offset > LARGE_WINDOW::kMarks && offset <= 256) {
        log_.Category(kLogLarge, "\tLARGE :: Sequence Error - nOffset %d QSize %d\n", offset,
                      LARGE_WINDOW::kMarks);
    } else {
        log_.Category(kLogLarge, "\tLARGE :: Duplicate Packet - nOffset %d\n", offset);
        log_.Category(kLogLarge, "[Input] Duplicate LARGE packet!\n");
        // The repeat is acknowledged again but not processed.
        SendAck(kFlagAck | kFlagResend);
        return;
    }
    const std::uint8_t* p = buffer->packet + buffer->header;
    const int n = buffer->total - buffer->header;
    // A payload too short to hold a type is ignored, yet still acknowledged below.
    if (n >= 2) {
        switch (Load16(p)) {
            case kLargeOk:
                log_.Category(kLogLarge, "[Input] RUDPLB_OKRPLY\n");
                LargeOk(p, n);
                break;
            case kLargeError:
                log_.Category(kLogLarge, "[Input] RUDPLB_ERRORRPLY\n");
                // A refusal counts only while the OK is awaited; in another state it changes
                // nothing.
                if (n >= 8 && largeOut_.state == 2)
                    FailOutgoing(static_cast<std::int32_t>(Load32(p + 4)));
                break;
            case kLargeBegin:
                log_.Category(kLogLarge, "[Input] RUDPLB_BEGIN\n");
                LargeBegin(p, n);
                break;
            case kLargeEnd:
                log_.Category(kLogLarge, "[Input] RUDPLB_END\n");
                LargeEnd();
                break;
            case kLargeData:
                log_.Category(kLogLarge, "[Input] RUDPLB_DATA\n");
                LargeData(p, n);
                break;
            case kLargeAbort:
                log_.Category(kLogLarge, "[Input] RUDPLB_ABORT\n");
                LargeAbort(p, n);
                break;
            default:
                log_.Category(kLogLarge, "[Input] Unknow LARGE packet type %d received!\n", Load16(p));
                break;
        }
    }
    if (pendingAck_.pending)
        SendAck(kFlagAck);
    log_.Category(kLogLarge, "[Input] LARGE packet %d received and acknowledged!\n", sequence);
}

// Moves the sender from 2 to 1. Bytes 4 and 5 hold the reference that LargeSenderStep puts into
// each DATA block. The state must change before the step is called, as its loop runs only in state
// 1.
void CHANNEL::LargeOk(const std::uint8_t* p, int n) {
    if (n < 6 || largeOut_.state != 2)
        return;
    std::memcpy(largeOut_.dataReference, p + 4, 2);
    largeOut_.state = 1;
    NotifyProgress(kNoteOutAccepted, largeOut_.number, largeOut_.flags, 0, largeOut_.total, largeOut_.memory,
                   largeOut_.name);
    LargeSenderStep();  // the first blocks go now, not at the next turn of the timer
}

// The destination of an incoming BEGIN: 0, or the error to refuse it with.
int CHANNEL::BeginDestination(const std::uint8_t* p, int n) {
    LARGE_INCOMING& in = largeIn_;
    const bool file = (in.flags & kLargeFileFlag) != 0;
    // Tested before any allocation or file is made, because the total comes from the other side. A
    // total equal to the limit is accepted.
    if (in.total > mostLargeBytes_) {
        log_.Write("Incoming LARGE %s of %u bytes is above the limit of %u - refused.\n",
                   file ? "file" : "message", in.total, mostLargeBytes_);
        return file ? -155 : -144;
    }
    if (!file) {
        NotifyProgress(kNoteInBegin, in.number, in.flags, 0, in.total, nullptr, {});
        // An empty message still gets one byte, so null keeps its single meaning of a failed
        // allocation and the application receives a real pointer.
        in.buffer = static_cast<std::uint8_t*>(Allocate(in.total > 0 ? in.total : 1));
        if (!in.buffer) {
            log_.Write("Cannot receive LARGE buffer - cannot allocate buffer (%u bytes)!\n", in.total);
            return -144;
        }
        return 0;
    }
    const std::uint32_t nameBytes = Load32(p + 12);
    const char* name = reinterpret_cast<const char*>(p + 16);
    // The order matters: the length is held against the packet before the last byte of the name is
    // read. A length below 2 would mean an empty name, as the terminating zero is counted.
    if (nameBytes < 2 || nameBytes > static_cast<std::uint32_t>(n - 16) || name[nameBytes - 1] != '\0' ||
        !PlainFileName(name, nameBytes - 1) || downloadFolder_.empty()) {
        log_.Write("Cannot receive LARGE file - invalid file name!\n");
        return -158;
    }
    const std::string plain(name, nameBytes - 1);
    // Serves logs and notifications only; the file itself is created relative to in.folder. No
    // separator is added between the two parts.
    in.path = downloadFolder_ + plain;
    log_.Category(kLogLarge, "Begin receiving LARGE file '%s'\n", in.path.c_str());
    in.folder = OpenDownloadFolder(downloadFolder_);
    if (in.folder < 0) {
        log_.Write("Cannot create LARGE file!\n");
        return -152;
    }
    NotifyProgress(kNoteInBegin, in.number, in.flags, 0, in.total, nullptr, in.path);
    const std::uint64_t available = FreeBytes(in.folder);
    // FreeBytes gives 0 when it cannot tell, so a file of at least one byte is then refused.
    if (available < in.total) {
        log_.Write("Cannot write LARGE file - no disk space! Reqd %u bytes - Avail %llu bytes\n", in.total,
                   static_cast<unsigned long long>(available));
        return -155;
    }
    in.file = std::make_unique<DOWNLOAD_FILE>();
    if (in.file->Create(in.folder, plain, in.number) != 0) {
        log_.Write("Cannot create LARGE file!\n");
        return -152;
    }
    return 0;
}

// Fills largeIn_ while its state is still 0 and enters state 3 only once the OK is queued. On the
// way out after a failure, ResetIncoming gives back the folder, file or buffer that
// BeginDestination had already obtained.
void CHANNEL::LargeBegin(const std::uint8_t* p, int n) {
    if (n < 16)
        return;
    std::uint8_t reply[8] = {};
    if (largeIn_.state != 0) {
        // One incoming transfer at a time; the active one goes on.
        Store16(reply, kLargeError);
        // The reference comes from the new packet, not from largeIn_, which belongs to the running
        // transfer.
        std::memcpy(reply + 2, p + 4, 2);
        Store32(reply + 4, static_cast<std::uint32_t>(-111));
        SendLargePacket(reply, sizeof reply);
        return;
    }
    LARGE_INCOMING& in = largeIn_;
    in.number = Load16(p + 2);
    std::memcpy(in.beginReference, p + 4, 2);
    in.flags = Load16(p + 6);
    in.total = Load32(p + 8);
    const int refused = BeginDestination(p, n);
    if (refused != 0) {
        DiscardIncomingFile();
        NotifyError(kNoteInFailed, in.number, in.flags, refused);
        Store16(reply, kLargeError);
        std::memcpy(reply + 2, in.beginReference, 2);
        Store32(reply + 4, static_cast<std::uint32_t>(refused));
        // A full send queue (-103) does not stop the channel here, but another failure to send the
        // refusal does.
        if (const int sent = SendLargePacket(reply, sizeof reply); sent != 0 && sent != -103)
            StopChannel(static_cast<std::uint16_t>(sent));
        ResetIncoming();
        return;
    }
    Store16(reply, kLargeOk);
    std::memcpy(reply + 2, in.beginReference, 2);
    // The data reference, here 1, which the sender copies into its DATA blocks.
    Store16(reply + 4, 1);
    if (const int sent = SendLargePacket(reply, 6); sent != 0) {
        DiscardIncomingFile();
        NotifyError(kNoteInFailed, in.number, in.flags, sent);
        StopChannel(static_cast<std::uint16_t>(sent));
        ResetIncoming();
        return;
    }
    in.state = 3;
    // A sender with nothing to send queues no DATA block, so without this call an empty transfer
    // would never complete.
    if (in.total == 0)
        LargeData(nullptr, 0);  // nothing to wait for
}

// Stores one block at its offset and finishes the transfer when the byte count reaches the total.
// A null p comes from LargeBegin for an empty transfer and goes straight to completion.
void CHANNEL::LargeData(const std::uint8_t* p, int n) {
    LARGE_INCOMING& in = largeIn_;
    if (in.state != 3)
        return;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    if (p) {
        if (n < 12)
            return;
        offset = Load32(p + 4);
        length = Load32(p + 8);
        if (length > static_cast<std::uint32_t>(n - 12)) {
            log_.Write("LARGE DATA block promises %u bytes, the packet holds %d - dropped.\n", length,
                       n - 12);
            return;
        }
        // The sum is made in 64 bits: offset 4294967295 plus length 2 would wrap to 1 in 32 bits
        // and pass the test.
        if (static_cast<std::uint64_t>(offset) + length > in.total) {
            log_.Write("LARGE DATA block at %u of %u bytes passes the total of %u - transfer aborted.\n",
                       offset, length, in.total);
            FailIncoming(-4, true);
            return;
        }
        if (in.file) {
            if (in.file->Write(offset, p + 12, length) != 0) {
                log_.Write("Cannot write LARGE data!\n");
                FailIncoming(-154, true);
                return;
            }
        } else if (length > 0) {
            std::memcpy(in.buffer + offset, p + 12, length);
        }
        in.received += length;
    }
    if (in.received < in.total) {
        // The buffer still belongs to the channel at this point; the application owns it only
        // after kNoteInComplete.
        NotifyProgress(kNoteInProgress, in.number, in.flags, static_cast<std::uint32_t>(in.received),
                       in.total, in.buffer, {});
        return;
    }
    // Finishing comes before the notification, so the file is under its final name when the
    // application hears of it.
    if (in.file && in.file->Finish() != 0) {
        log_.Write("Cannot write LARGE data!\n");
        FailIncoming(-154, true);
        return;
    }
    std::uint8_t* handed = in.buffer;
    in.buffer = nullptr;  // the caller's from now on
    NotifyProgress(kNoteInComplete, in.number, in.flags, in.total, in.total, handed,
                   in.file ? in.path : std::string());
    std::uint8_t end[4] = {};
    Store16(end, kLargeEnd);
    std::memcpy(end + 2, in.beginReference, 2);
    SendLargePacket(end, sizeof end);
    ResetIncoming();
}

// An ABORT for the incoming side is passed on with sendAbort false, so it is not answered with
// another ABORT.
void CHANNEL::LargeAbort(const std::uint8_t* p, int n) {
    if (n < 8)
        return;
    const std::uint16_t side = Load16(p + 2);
    const int error = static_cast<std::int32_t>(Load32(p + 4));
    if (side == 0 && largeOut_.state != 0)
        FailOutgoing(error);
    else if (side == 1 && largeIn_.state != 0)
        FailIncoming(error, false);
}

// In state 3 the END completes the transfer; earlier it is only remembered. For an empty transfer
// OK and END follow each other closely: if END arrives first, in state 2, the later OK starts the
// step that finds endSeen and completes.
void CHANNEL::LargeEnd() {
    LARGE_OUTGOING& out = largeOut_;
    if (out.state == 3) {
        CompleteOutgoing();
    } else if (out.state != 0) {
        out.endSeen = true;
    }
}

// Once this notification is out the channel no longer reads the application's memory.
void CHANNEL::CompleteOutgoing() {
    LARGE_OUTGOING& out = largeOut_;
    NotifyProgress(kNoteOutComplete, out.number, out.flags, out.sent, out.total, out.memory, out.name);
    ResetOutgoing();
}

// Queues blocks until the queue has no room, 64 have gone, or the data ends, and picks up at
// out.sent on the next call. A total of 3000 goes out as 1440, 1440 and 120 bytes.
void CHANNEL::LargeSenderStep() {
    LARGE_OUTGOING& out = largeOut_;
    bool advanced = false;
    for (int blocks = 0; out.state == 1 && blocks < kBlocksPerStep; ++blocks) {
        if (!largeQueue_.Ready(RealMicroseconds(), ackAge_.GuardUs()))
            break;  // acknowledgements free room first
        const std::uint32_t remaining = out.total - out.sent;
        const std::uint32_t block = remaining < kLargeBlockBytes ? remaining : kLargeBlockBytes;
        if (block > 0) {
            std::uint8_t data[12 + kLargeBlockBytes];
            Store16(data, kLargeData);
            std::memcpy(data + 2, out.dataReference, 2);
            Store32(data + 4, out.sent);
            Store32(data + 8, block);
            if (out.fd >= 0) {
                // Reading at an explicit offset keeps out.sent the only position to maintain.
                // Fewer bytes than asked for, as when the file has shrunk since its size was
                // taken, end the transfer.
                const ssize_t got = ::pread(out.fd, data + 12, block, static_cast<off_t>(out.sent));
                if (got != static_cast<ssize_t>(block)) {
                    FailOutgoing(-153);
                    return;
                }
            } else {
                std::memcpy(data + 12, out.memory + out.sent, block);
            }
            log_.Category(kLogLarge, "Send Large DATA - %u bytes\n", block);
            if (const int sent = SendLargePacket(data, 12 + static_cast<int>(block)); sent != 0) {
                FailOutgoing(sent);
                // FailOutgoing has already reset the record that out refers to, so going on would
                // change an idle transfer.
                return;
            }
            out.sent += block;
            advanced = true;
        }
        // Also reached with no block sent when the total is 0.
        if (out.sent >= out.total) {
            // Sent is not received: the receiver's END completes the transfer.
            out.state = 3;
            if (out.endSeen)
                CompleteOutgoing();
            return;
        }
    }
    // Progress is told once for every 64 blocks, however the steps fall
    // (acknowledgements start steps of a block or two): a notification for
    // each block would fill the caller's input queue and stall the channel.
    if (advanced && out.sent - out.notified >= kBlocksPerStep * kLargeBlockBytes) {
        // Set to the bytes really sent, not to a multiple of 92160: if a step ends at 93600, the
        // next notification is due from 185760.
        out.notified = out.sent;
        NotifyProgress(kNoteOutProgress, out.number, out.flags, out.sent, out.total, out.memory, {});
    }
}

}  // namespace QLNK
