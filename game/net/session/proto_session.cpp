/*
 * Reads the server's messages and keeps the tables of clients and objects they act on. Dispatch
 * routes by the first byte; fragments and bundles feed their contents back through DispatchAt.
 * Remote objects pass from a creation record through the queue to CreateQueuedObject, while local
 * ones wait in pending_ from RegisterObject until OnConfirm numbers them. Outgoing entries gather
 * in the packers and the coordinate bundle until FlushFrame. The tables do not own what they hold:
 * destructors of objects and clients call back into RemoveObject and RemoveClient.
 */
#include "net/session/proto_session.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/events/named_events.h"
#include "net/session/session_times.h"

namespace NET {

namespace {

// Bundles and joined fragments may hold bundles; deeper nesting is dropped.
constexpr int kMaxDepth = 4;
// The number field starts at byte 35, right behind the full state of kind 0.
constexpr int kClientRecord = 41;

PROTO_SESSION*& CurrentSession() {
    static PROTO_SESSION* session = nullptr;
    return session;
}

// Low byte first whatever the host's order: 34 12 reads as 0x1234.
std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void PutU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Built byte by byte because the value may lie unaligned in the message; memcpy then reinterprets
// the bits without breaking aliasing rules.
float F32(const std::uint8_t* at) {
    float value = 0;
    const std::uint32_t word = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                               static_cast<std::uint32_t>(at[2]) << 16 |
                               static_cast<std::uint32_t>(at[3]) << 24;
    std::memcpy(&value, &word, 4);
    return value;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Keeps the order of the others and does nothing when the item is absent.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The wait grows with each use until it reaches the maximum: from 100 with step 50 and maximum 200
// the waits are 100, 150, 200, 200.
void SEND_INTERVAL::Rearm(std::uint32_t now) {
    due = now + current;
    current = std::min(current + step, maximum);
}

void SEND_INTERVAL::Shorten() {
    // Two steps back for each one forward. Comparing before subtracting keeps the unsigned value
    // from wrapping: with minimum 100 and step 50, 250 becomes 150, and 150 becomes 100.
    current = current > minimum + 2 * step ? current - 2 * step : minimum;
}

PROTO_SESSION::PROTO_SESSION(OBJECT_CLIENT_CREATOR* creator, std::uint32_t minimumInterval,
                             std::uint32_t maximumInterval, std::uint32_t intervalStep)
    : creator_(creator),
      clients_(kMaxClients, nullptr),
      objects_(kMaxObjects, nullptr),
      queue_(*this),
      packer_(*this, 250),
      statePacker_(*this) {
    interval_.minimum = minimumInterval;
    interval_.maximum = maximumInterval;
    interval_.current = minimumInterval;
    interval_.step = intervalStep;
    // The first session stays current; one made while it lives does not replace it.
    if (CurrentSession() == nullptr)
        CurrentSession() = this;
    // Due times taken on the old clock mean nothing after a change, so the packer's interval
    // starts over and the send interval falls due at once.
    GAME::EVENTS::Add("NetworkSyncTime", this, this, [this](int) {
        packer_.Rearm();
        interval_.due = SESSION_TIMES::Current().Now();
    });
}

PROTO_SESSION::~PROTO_SESSION() {
    // The handler captures this, so it has to go before the members it uses.
    GAME::EVENTS::RemoveAllOf(this);
    // The game's records go with the session; objects nobody deleted only
    // lose their link to it.
    for (CLIENT* client : clients_)
        if (client != nullptr)
            client->session_ = nullptr;
    for (OBJECT* object : objects_)
        if (object != nullptr)
            object->session_ = nullptr;
    // Objects awaiting confirmation are not in objects_ yet and need their own pass; otherwise
    // their destructors would call into a dead session.
    for (PENDING& pending : pending_) pending.object->session_ = nullptr;
    if (CurrentSession() == this)
        CurrentSession() = nullptr;
}

PROTO_SESSION* PROTO_SESSION::Current() {
    return CurrentSession();
}

// A number out of range gives null just as an empty slot does, so callers can pass numbers
// straight from a message.
CLIENT* PROTO_SESSION::Client(int number) const {
    return number >= 0 && number < kMaxClients ? clients_[static_cast<std::size_t>(number)] : nullptr;
}

OBJECT* PROTO_SESSION::Object(int number) const {
    return number >= 0 && number < kMaxObjects ? objects_[static_cast<std::size_t>(number)] : nullptr;
}

void PROTO_SESSION::SetLocalPosition(float x, float y, float z) {
    localPosition_[0] = x;
    localPosition_[1] = y;
    localPosition_[2] = z;
}

void PROTO_SESSION::Dispatch(const std::uint8_t* message, int length, int sender) {
    // A handler may dispatch again (a relayed message): the outer sender comes back.
    const int outer = sender_;
    sender_ = sender;
    DispatchAt(message, length, 0);
    sender_ = outer;
}

void PROTO_SESSION::DispatchAt(const std::uint8_t* message, int length, int depth) {
    if (message == nullptr || length <= 0)
        return;
    switch (message[0]) {
        case 1:
            OnFragment(message, length, depth);
            return;
        case SESSION_MESSAGE::kCreate:
            OnCreate(message, length);
            return;
        case SESSION_MESSAGE::kDelete:
            OnDelete(message, length);
            return;
        case SESSION_MESSAGE::kConfirm:
            OnConfirm(message, length);
            return;
        case SESSION_MESSAGE::kCoordinates:
            OnCoordinates(message, length);
            return;
        case SESSION_MESSAGE::kObjectState:
            OnObjectState(message, length);
            return;
        case SESSION_MESSAGE::kBundle:
            OnBundle(message, length, depth);
            return;
        default:
            // Codes up to 19 without a case above are ignored; those from 20 on belong to the
            // game.
            if (message[0] > 19)
                OnGameMessage(message, length);
            return;
    }
}

void PROTO_SESSION::OnFragment(const std::uint8_t* message, int length, int depth) {
    if (length < 3)
        return;
    // Byte 1 is the code of the joined message and byte 2 how many fragments follow: a message in
    // three parts counts 2, 1, 0, and 0 completes it.
    const int remaining = message[2];
    const int data = length - 3;
    // A fragment that does not continue the open join (another code, or not
    // the next count) starts a new one; the open join is dropped.
    const bool continues =
        !fragment_.empty() && fragment_[0] == message[1] && remaining == fragmentRemaining_ - 1;
    if (!continues) {
        fragment_.clear();
        // The first fragment's count bounds the whole join: a count of 2 allows 3 * 1452 = 4356
        // bytes, and more than that drops it.
        fragmentCapacity_ = static_cast<std::size_t>(remaining + 1) * kMaxPacket;
        fragment_.reserve(fragmentCapacity_);
        fragment_.push_back(message[1]);
    }
    if (fragment_.size() + static_cast<std::size_t>(data) > fragmentCapacity_) {
        fragment_.clear();
        return;
    }
    fragment_.insert(fragment_.end(), message + 3, message + length);
    fragmentRemaining_ = remaining;
    if (remaining != 0)
        return;
    std::vector<std::uint8_t> whole;
    // Swapped out before dispatching, so a fragment nested in the joined message can open a join
    // of its own. The stored code byte makes the result an ordinary message.
    whole.swap(fragment_);
    if (depth < kMaxDepth)
        DispatchAt(whole.data(), static_cast<int>(whole.size()), depth + 1);
}

void PROTO_SESSION::OnBundle(const std::uint8_t* message, int length, int depth) {
    if (depth >= kMaxDepth)
        return;
    int at = 1;
    while (at + 2 <= length) {
        const int entry = U16(message + at);
        // A length running past the message ends the bundle; entries already dispatched stay in
        // effect.
        if (entry > length - at - 2)
            return;
        DispatchAt(message + at + 2, entry, depth + 1);
        // An empty entry still moves on by its 2 length bytes, so the loop always ends.
        at += 2 + entry;
    }
}

void PROTO_SESSION::OnCreate(const std::uint8_t* message, int length) {
    int at = 1;
    while (at < length) {
        const std::uint8_t* record = message + at;
        const int left = length - at;
        if (record[0] == 0) {
            if (left < kClientRecord)
                return;
            const std::uint16_t number = U16(record + 35);
            // A client already known is not made again, but the record is acknowledged either way.
            if (number < kMaxClients && Client(number) == nullptr && creator_ != nullptr)
                creator_->CreateClient(record + 35, record);
            std::uint8_t ack[2];
            // The high bit marks a client number in the shared 16-bit field: client 3 is
            // acknowledged as 0x8003.
            PutU16(ack, number + 0x8000u);
            packer_.Append(6, ack, 2);
            at += kClientRecord;
            continue;
        }
        const int kind = record[0] & 15;
        // Without a known kind the record's length is unknown, so nothing after it can be read.
        if (kind >= kKindCount)
            return;
        const int full = kFullStateLength[kind];
        if (left < full + 13)
            return;
        // Objects are only queued here; their acknowledgement goes out when CreateQueuedObject
        // makes them.
        queue_.Add(record, full);
        at += full + 13;
    }
}

void PROTO_SESSION::OnDelete(const std::uint8_t* message, int length) {
    if (length < 9)
        return;
    const float a = F32(message + 1);
    const float b = F32(message + 5);
    // The score calls bracket the deletions below, and only when at least one of the two values
    // differs noticeably from 0.
    const bool scores = std::fabs(a) > 0.0001f || std::fabs(b) > 0.0001f;
    if (scores)
        OnScoreUpdateBegin(a, b);
    int at = 9;
    while (at + 2 <= length) {
        const std::uint8_t* entry = message + at;
        const int left = length - at;
        const std::uint16_t number = U16(entry);
        // Numbers from 0x8000 up name clients: 0x8005 is client 5. Such an entry has no event
        // record.
        if (number >= 0x8000) {
            CLIENT* client = Client(number - 0x8000);
            if (client != nullptr)
                DeleteClientByServer(client);
            at += 2;
            continue;
        }
        OBJECT* object = Object(number);
        int used = 2;
        if (queue_.Remove(number)) {
            // Announced but never created: nothing is sent for it.
            used = left < 3 ? 2 : GetCoordRecordLength(entry, left);
        } else if (object != nullptr) {
            // The object reads its event record while it still exists. The flag below must be set
            // before DeleteObject, or RemoveObject would report the deletion back to the server.
            // With fewer than 3 bytes left there is just the number.
            used = left < 3 ? 2 : object->OnEventRecord(entry, left);
            object->deletedByServer_ = true;
            if (creator_ != nullptr)
                creator_->DeleteObject(object);
        } else {
            used = left < 3 ? 2 : GetCoordRecordLength(entry, left);
        }
        // An unusable length makes the next entry's start unknown. Leaving the loop rather than
        // the method keeps OnScoreUpdateEnd paired with its begin.
        if (used < 2 || used > left)
            break;
        at += used;
    }
    if (scores)
        OnScoreUpdateEnd(a, b);
}

void PROTO_SESSION::DeleteClientByServer(CLIENT* client) {
    // A copy, because each object deleted takes itself out of the client's own list through
    // RemoveObject.
    const std::vector<OBJECT*> owned = client->objects_;
    for (OBJECT* object : owned) {
        object->deletedByServer_ = true;
        if (creator_ != nullptr)
            creator_->DeleteObject(object);
    }
    // Keeps RemoveClient from sending a deletion entry for a client the server itself ended.
    client->deletedByServer_ = true;
    if (creator_ != nullptr)
        creator_->DeleteClient(client);
}

void PROTO_SESSION::OnConfirm(const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    for (int at = 1; at + 4 <= length; at += 4) {
        // Read as signed: a negative number is a refusal and doubles as its code, so 0xFFFE
        // arrives in OnRefused as -2.
        const auto number = static_cast<std::int16_t>(U16(message + at));
        const std::uint16_t registration = U16(message + at + 2);
        auto pending = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const PENDING& p) { return p.registration == registration; });
        if (pending == pending_.end()) {
            // Happens, for example, when the object was destroyed before the answer came:
            // RemoveObject had no number to report then, so the server is told now.
            if (number >= 0) {
                std::uint8_t drop[3] = {SESSION_MESSAGE::kDelete};
                PutU16(drop + 1, static_cast<std::uint16_t>(number));
                Send(drop, 3);
            }
            continue;
        }
        OBJECT* object = pending->object;
        // Erased before the callbacks below, which may register or delete objects and so change
        // pending_.
        pending_.erase(pending);
        if (number < 0) {
            // The session no longer holds a refused object.
            object->session_ = nullptr;
            object->OnRefused(number);
            continue;
        }
        if (number >= kMaxObjects || Object(number) != nullptr) {
            // Outside the table or taken: the server is told to drop it.
            std::uint8_t drop[3] = {SESSION_MESSAGE::kDelete};
            PutU16(drop + 1, static_cast<std::uint16_t>(number));
            Send(drop, 3);
            object->session_ = nullptr;
            object->OnRefused(-1);
            continue;
        }
        // Number and owner are set before OnConfirmed, so the object can already send from there;
        // Object() finds it only after AddObject.
        object->number_ = number;
        object->owner_ = localClient_;
        object->OnConfirmed();
        AddObject(object);
    }
}

void PROTO_SESSION::OnCoordinates(const std::uint8_t* message, int length) {
    SESSION_TIMES& times = SESSION_TIMES::Current();
    const std::uint16_t tick = times.CurrentTick();
    int at = 1;
    while (at + 4 <= length) {
        const std::uint16_t entryTick = U16(message + at);
        OBJECT* object = Object(U16(message + at + 2));
        // Entries carry no length of their own. Without the object its kind is unknown, so the
        // rest of the message cannot be split.
        if (object == nullptr)
            break;
        const int state = object->FrameStateLength();
        if (state > length - at - 4)
            break;
        // Holds the entry's tick until UpdateRemoteObjects replaces it with a tick count.
        object->tickMark_ = entryTick;
        object->marked_ = true;
        // Must not delete the object, which is written to right after.
        object->ApplyCoordinates(message + at + 4, state);
        object->lastReceive_ = times.FrameTime();
        // Signed 16-bit, so it survives the tick's wrap: tick 2 and entry 0xFFFE give 4. An age of
        // 5 places the state 100 ms before its arrival.
        const auto age = static_cast<std::int16_t>(tick - entryTick);
        object->stateTime_ = object->lastReceive_ - static_cast<std::uint32_t>(20 * age);
        at += 4 + state;
    }
    // Incoming coordinates shorten the send interval that Rearm lengthens.
    interval_.Shorten();
}

void PROTO_SESSION::OnObjectState(const std::uint8_t* message, int length) {
    if (length < 4)
        return;
    OBJECT* object = Object(U16(message + 2));
    if (object == nullptr)
        return;
    // A state record is news of the object as coordinates are.
    object->lastReceive_ = SESSION_TIMES::Current().FrameTime();
    object->OnState(message[1], message + 4, length - 4);
}

void PROTO_SESSION::EndFrame() {
    packing_ = false;
    // An empty bundle counts 1, its type byte.
    if (bundleUsed_ > 1)
        SendBundle();
}

void PROTO_SESSION::SendBundle() {
    const int length = bundleUsed_;
    bundleUsed_ = 1;
    SendUnacknowledged(bundle_, length);
}

void PROTO_SESSION::SendCoordinates(const std::uint8_t* message, int length) {
    if (length <= 0)
        return;
    // Long messages, and those sent while packing is off, go out alone. After SendBundle there are
    // 1451 bytes free and the size is not checked again, so kBundleLimit must stay at 1450 or
    // less.
    if (!packing_ || length >= kBundleLimit) {
        SendUnacknowledged(message, length);
        return;
    }
    // Each entry needs 2 bytes for its length: with 1400 used, a message of 50 just fits and one
    // of 51 sends the bundle first.
    if (kMaxPacket - bundleUsed_ < length + 2)
        SendBundle();
    PutU16(bundle_ + bundleUsed_, static_cast<std::uint32_t>(length));
    std::memcpy(bundle_ + bundleUsed_ + 2, message, static_cast<std::size_t>(length));
    bundleUsed_ += length + 2;
}

void PROTO_SESSION::FlushFrame() {
    SESSION_TIMES& times = SESSION_TIMES::Current();
    // Runs before the queue's tick, so the acknowledgement of an object made below normally waits
    // for a later flush. EndFrame stays last to send the coordinates bundled by the steps before
    // it.
    packer_.FlushIfDue(times.FrameTime());
    statePacker_.Flush();
    if (times.FrameClockRuns())
        queue_.Tick(times.FrameTime());
    EndFrame();
}

// Queued records were announced by the server, so each is answered with a deletion entry before
// the queue is emptied.
void PROTO_SESSION::DiscardQueuedObjects() {
    for (const QUEUED_RECORD& record : queue_.Records()) {
        std::uint8_t entry[2];
        PutU16(entry, record.number);
        packer_.Append(3, entry, 2);
    }
    queue_.Clear();
    packer_.Flush();
    statePacker_.Flush();
    EndFrame();
}

void PROTO_SESSION::ResetBuffers() {
    packer_.Flush();
    statePacker_.Flush();
    EndFrame();
    // Unlike DiscardQueuedObjects, this drops the records without telling the server.
    queue_.Clear();
}

void PROTO_SESSION::RegisterObject(OBJECT* object, const std::uint8_t* fullState) {
    if (object == nullptr || object->kind_ < 0 || object->kind_ >= kKindCount)
        return;
    // Identifies the object in the server's answer, as it has no number yet.
    const std::uint16_t registration = registrations_++;
    object->session_ = this;
    object->number_ = -1;
    pending_.push_back(PENDING{object, registration});
    const int full = kFullStateLength[object->kind_];
    // Two bytes of registration, the full state and two bytes left at zero: kind 2 with its state
    // of 10 makes an entry of 14.
    std::vector<std::uint8_t> entry(static_cast<std::size_t>(full) + 4, 0);
    PutU16(entry.data(), registration);
    std::memcpy(entry.data() + 2, fullState, static_cast<std::size_t>(full));
    packer_.Append(4, entry.data(), static_cast<int>(entry.size()));
}

void PROTO_SESSION::AddClient(CLIENT* client) {
    if (client == nullptr || client->number_ < 0 || client->number_ >= kMaxClients)
        return;
    // A taken number is refused, as the server's creation records are: the
    // caller sees no session and keeps the client.
    if (Client(client->number_) != nullptr)
        return;
    client->session_ = this;
    clients_[static_cast<std::size_t>(client->number_)] = client;
    // The first client added while there is no local one becomes it, so the order of adding
    // matters.
    if (localClient_ == nullptr)
        localClient_ = client;
}

void PROTO_SESSION::RemoveClient(CLIENT* client) {
    // Comparing the slot with the client itself keeps one that was refused, or already removed,
    // from clearing another's place.
    if (client == nullptr || Client(client->number_) != client)
        return;
    if (!client->deletedByServer_) {
        std::uint8_t entry[2];
        PutU16(entry, static_cast<std::uint32_t>(client->number_) + 0x8000u);
        packer_.Append(3, entry, 2);
    }
    clients_[static_cast<std::size_t>(client->number_)] = nullptr;
    if (localClient_ == client)
        localClient_ = nullptr;
    client->session_ = nullptr;
}

void PROTO_SESSION::DeleteAllClients() {
    // The first pass spares the local client, the second takes it last. Removal only nulls slots
    // and never resizes the table, so the walk stays valid.
    for (int pass = 0; pass < 2; ++pass)
        for (CLIENT* client : clients_) {
            if (client == nullptr || (pass == 0 && client == localClient_))
                continue;
            if (creator_ != nullptr)
                creator_->DeleteClient(client);
            else
                delete client;
        }
}

// Number and owner must be set beforehand. An object whose number is taken or out of range is left
// out of the table without notice.
void PROTO_SESSION::AddObject(OBJECT* object) {
    if (object == nullptr || Object(object->number_) != nullptr || object->number_ < 0 ||
        object->number_ >= kMaxObjects)
        return;
    object->session_ = this;
    objects_[static_cast<std::size_t>(object->number_)] = object;
    if (object->owner_ != nullptr)
        object->owner_->objects_.push_back(object);
}

void PROTO_SESSION::RemoveObject(OBJECT* object) {
    // Never confirmed, so there is no number to report. If the server's answer still comes,
    // OnConfirm finds no pending entry and sends the deletion.
    if (object->number_ < 0) {
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                      [&](const PENDING& p) { return p.object == object; }),
                       pending_.end());
        object->session_ = nullptr;
        return;
    }
    if (!object->deletedByServer_) {
        if (!object->deletionRecord_.empty()) {
            packer_.Append(3, object->deletionRecord_.data(),
                           static_cast<int>(object->deletionRecord_.size()));
        } else {
            std::uint8_t entry[2];
            PutU16(entry, static_cast<std::uint32_t>(object->number_));
            packer_.Append(3, entry, 2);
        }
    }
    if (object->remote_)
        Erase(remote_, object);
    if (object->owner_ != nullptr)
        Erase(object->owner_->objects_, object);
    if (Object(object->number_) == object)
        objects_[static_cast<std::size_t>(object->number_)] = nullptr;
    object->session_ = nullptr;
}

void PROTO_SESSION::CreateQueuedObject(const QUEUED_RECORD& record) {
    if (creator_ == nullptr || record.number >= kMaxObjects || Object(record.number) != nullptr)
        return;
    OBJECT* object = creator_->CreateObject(record.Numbers(), record.record.data());
    if (object == nullptr)
        return;
    object->number_ = record.number;
    // Null when the owning client is not known; AddObject then adds it to no list.
    object->owner_ = Client(U16(record.Numbers()));
    object->remote_ = true;
    object->session_ = this;
    // A copy counts as heard from when it is made, so that the stale sweep
    // gives it its full age before its first state.
    object->lastReceive_ = SESSION_TIMES::Current().FrameTime();
    object->stateTime_ = SESSION_TIMES::Current().Now() - 100;
    std::uint8_t ack[2];
    PutU16(ack, record.number);
    packer_.Append(6, ack, 2);
    remote_.push_back(object);
    // Last, because it files the object by the number and owner set above.
    AddObject(object);
}

void PROTO_SESSION::UpdateRemoteObjects(int ticks) {
    const std::uint16_t tick = SESSION_TIMES::Current().CurrentTick();
    // A copy keeps the walk valid if the virtual calls change remote_. Objects still ahead in it
    // have to stay alive.
    const std::vector<OBJECT*> objects = remote_;
    for (OBJECT* object : objects) {
        object->BeginTickUpdate();
        if (object->marked_)
            CatchUpTicks(*object, tick, ticks);
        else
            object->tickMark_ = ticks;
        object->Blend();
        object->near_ = object->IsNear();
    }
}

// Brings a copy from the tick of its last state to the present. With tick 100, a mark of 90 and 3
// ticks this frame, d is 10 and the object is advanced by the 7 ticks beyond the frame's own.
void PROTO_SESSION::CatchUpTicks(OBJECT& object, std::uint16_t tick, int ticks) {
    int d = static_cast<std::int16_t>(tick - static_cast<std::uint16_t>(object.tickMark_));
    // A difference this large is not believed; the state is treated as current.
    if (d > 1000 || d < -12)
        d = ticks;
    object.tickMark_ = d;
    if (d > ticks) {
        const int e = d - ticks;
        // Objects that do not step, or lag more than 20 ticks, take one jump.
        if (!object.stepWise_ || e > 20) {
            object.AdvanceTicks(e);
        } else if (e <= 10 || frameRate_ >= 20) {
            for (int i = 0; i < e; ++i) object.StepTick();
            object.EndTickSteps(e);
        } else {
            // For 11 to 20 ticks below a frame rate of 20, five single steps limit the cost and a
            // jump covers the rest: 14 ticks become 5 steps and a jump of 9.
            for (int i = 0; i < 5; ++i) object.StepTick();
            object.EndTickSteps(5);
            object.AdvanceTicks(e - 5);
        }
        object.EndTickUpdate();
    } else if (d < 0) {
        // The state lies ahead of the local tick, so the count passed is negative and overrides
        // must handle that.
        object.AdvanceTicks(d);
        object.EndTickUpdate();
    } else if (d == ticks) {
        // From 0 up to ticks - 1 nothing is called, not even EndTickUpdate.
        object.EndTickUpdate();
    }
}

// Clears the marks so that an object without a new state is not caught up again from a tick count
// mistaken for a tick.
void PROTO_SESSION::ClearTickMarks() {
    for (OBJECT* object : remote_) {
        object->tickMark_ = 0;
        object->marked_ = false;
    }
}

}  // namespace NET
