/*
 * Joins the program's planes to the objects of the network session. Registrations of owned planes
 * live in owned_, keyed by the plane's address, while the record of a copy is handed to the
 * session as a bare pointer and comes back through RemoveObject. Incoming messages name planes by
 * number, and OwnedPlane, CopySentBy and CopyOf turn the number into a plane, or into null when
 * there is no client or the record is of the wrong sort. ReplicatePlanes is the outgoing side, run
 * with the current time: it first drops registrations whose plane is gone, then serves each plane
 * in the world.
 */
#include "cockpit/hosts/program_plane_network.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/interfaces.h"
#include "cockpit/hosts/program_parachutist_network.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "net/client/game_client.h"
#include "net/client/object_events.h"
#include "net/session/net_objects.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "planes/damage/plane_hits.h"
#include "planes/replication/plane_replication.h"
#include "world/objects/game_object.h"

namespace COCKPIT {

// The session's record of one plane: for an owned plane it sends the
// plane's records and takes its number when the server confirms it; for a
// copy it owns the plane (unless the mission's tick ended it first) and
// hands it the states the session routes here.
class PLANE_NET_OBJECT : public NET::OBJECT {
public:
    PLANE_NET_OBJECT(PROGRAM_PLANE_NETWORK& network, int kind, PLANES::PLANE& plane, bool copy)
        : OBJECT(kind), network_(&network), plane_(&plane), copy_(copy) {}
    ~PLANE_NET_OBJECT() override {
        // Plane() is null once the copy has ended elsewhere, and deleting null does nothing, so
        // the plane is not deleted twice. An owned plane is left alone.
        if (copy_)
            delete Plane();
    }
    PLANES::PLANE* Plane() const { return static_cast<PLANES::PLANE*>(plane_.Get()); }
    bool IsCopy() const { return copy_; }

    void ApplyCoordinates(const std::uint8_t* state, int length) override {
        if (PLANES::PLANE* plane = Plane())
            plane->ApplyNetState(state, length);
    }
    void OnConfirmed() override {
        if (PLANES::PLANE* plane = Plane()) {
            plane->SetNumber(Number());
            plane->OnConfirmed(Number());
        }
    }
    void OnRefused(int code) override {
        if (PLANES::PLANE* plane = Plane())
            plane->OnRefused(code);
    }
    // The server's deletion record: a destruction is applied to the plane
    // before the session lets the object go.
    int OnEventRecord(const std::uint8_t* entry, int available) override {
        // The base class reads the record first and its length is returned whatever follows. The
        // event is passed on only when the decoder arrives at the same length; OnDestructionRecord
        // then sorts out the events that are no destruction.
        const int length = OBJECT::OnEventRecord(entry, available);
        NET::OBJECT_EVENT event;
        if (length > 0 && NET::DecodeObjectEvent(entry, available, event) == length)
            network_->OnDestructionRecord(*this, event);
        return length;
    }
    // Whether the plane's destruction was already put to its account.
    bool Accounted() const { return accounted_; }
    void SetAccounted() { accounted_ = true; }
    void AdvanceTicks(int n) override {
        if (PLANES::PLANE* plane = Plane()) {
            plane->AdvanceNetSteps(n);
            plane->CountNetSteps(n);
        }
    }

private:
    PROGRAM_PLANE_NETWORK* network_;
    // A handle and not a pointer, because the plane can end before its record does; whoever calls
    // Plane() must expect null.
    GAME_OBJECT_HANDLE plane_;
    bool copy_;
    bool accounted_ = false;
};

namespace {

NET::VNET* Client() {
    return NET::VNET::Instance();
}

PLANE_NET_OBJECT* PlaneObject(NET::OBJECT* object) {
    // The cast gives null for a null object and for a parachutist's record, so a number that
    // belongs to a parachutist finds no plane.
    return dynamic_cast<PLANE_NET_OBJECT*>(object);
}

}  // namespace

// Constructor and destructor are defined here because the maps' unique_ptrs need the complete
// record types to delete them, and the header only declares those types.
PROGRAM_PLANE_NETWORK::PROGRAM_PLANE_NETWORK() = default;
PROGRAM_PLANE_NETWORK::~PROGRAM_PLANE_NETWORK() = default;

bool PROGRAM_PLANE_NETWORK::SendingStopped() {
    return Client() == nullptr || Client()->StopSending();
}

bool PROGRAM_PLANE_NETWORK::RegisterPlane(PLANES::PLANE& plane, const std::uint8_t* record, int length) {
    NET::VNET* client = Client();
    // A plane is registered once: a second call finds it in owned_ and returns false, as does a
    // record too short to hold the creation data.
    if (client == nullptr || length < PLANES::kPlaneCreateRecordSize || owned_.count(&plane) != 0)
        return false;
    // The low four bits of the first byte are the object kind: 0x18 gives 8. The client receives a
    // bare pointer, and owned_ keeps the ownership.
    auto object = std::make_unique<PLANE_NET_OBJECT>(*this, record[0] & 15, plane, false);
    client->RegisterObject(object.get(), record);
    owned_[&plane] = std::move(object);
    return true;
}

void PROGRAM_PLANE_NETWORK::SendPlaneState(PLANES::PLANE& plane, const std::uint8_t* record, int length,
                                           bool urgent, int kind) {
    auto found = owned_.find(&plane);
    // The calls below take the record without its length, so a record shorter than the object's
    // state must be stopped here.
    if (found == owned_.end() || length < found->second->FrameStateLength())
        return;
    // The player's plane is the session's own object.
    if (plane.IsHuman() && !plane.IsRemote()) {
        // The urgent flag counts only for the player's plane, and the kind only for the others,
        // where a negative kind means a plain state.
        if (urgent)
            found->second->StoreOwnStateUrgent(record);
        else
            found->second->StoreOwnState(record);
    } else if (kind >= 0) {
        found->second->SendStateKind(kind, record);
    } else {
        found->second->SendState(record);
    }
}

void PROGRAM_PLANE_NETWORK::SendMessage(const std::uint8_t* message, int length) {
    if (NET::VNET* client = Client())
        client->SendGame(message, length);
}

NETWORK_OBJECT_MAKERS::MADE PROGRAM_PLANE_NETWORK::MakeObject(int kind, int, bool, int owner, int number,
                                                              const std::uint8_t* record, int length) {
    if (kind == PLANES::PARACHUTER::kObjectKind)
        return MakeParachuter(owner, record, length);
    PLANES::PLANE_CREATE_RECORD create;
    PLANES::PLANE_TYPE_TABLE* types = PLANES::PLANE_TYPE_TABLE::Current();
    // All the checks come before the plane is allocated, so a refused record leaves nothing to
    // free. The empty result tells the caller that no object was made.
    if (types == nullptr || (kind != PLANES::kPlaneObjectKind && kind != PLANES::kGunnerPlaneObjectKind) ||
        !PLANES::ReadPlaneCreateRecord(record, length, create))
        return {};
    // The record names the type by its network code, which is looked up in the current type table
    // to get the local id.
    const int typeId = types->GetPlaneTypeIdByCode(create.networkCode);
    if (typeId < 0 || types->GetPlaneTypeInfo(typeId) == nullptr)
        return {};
    auto* plane = new PLANES::PLANE(*types, typeId, false, true, create.camp);
    plane->SetNumber(number);
    if (create.playerPlane)
        plane->SetClient(owner);
    for (int g = 0; g < 3; ++g)
        for (int w = 0; w < 2; ++w) plane->chosenLoad[g][w] = create.rackWords[g][w];
    plane->cargoKind = create.cargoKind;
    MADE made;
    // From here the record owns the plane, and deleting the record deletes the plane too.
    made.object = new PLANE_NET_OBJECT(*this, create.kind, *plane, true);
    made.name = plane->Name();
    return made;
}

void PROGRAM_PLANE_NETWORK::RemoveObject(NET::OBJECT* object) {
    // An owned plane's registration is held here: the session's deletion
    // (the server dropped the own client or the object) lets it go once.
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        // Owned registrations must be tried first: they belong to the map, and reaching the delete
        // at the end with one of them would free it twice. The loop is left at once because the
        // erase ends both the iterator and the object.
        if (it->second.get() == object) {
            owned_.erase(it);
            return;
        }
    }
    if (RemoveParachuter(object))
        return;
    // Neither map held the object, so it is the bare record of a copy, and its destructor takes
    // the plane along.
    delete object;
}

void PROGRAM_PLANE_NETWORK::OnSupplies(int number, const std::uint8_t* body, int length, int sender) {
    PLANES::PLANE* copy = CopySentBy(number, sender);
    if (copy == nullptr || body == nullptr || length < PLANES::kSuppliesMessageSize - 3)
        return;
    // The body comes without its three leading bytes, but ApplySupplies takes the whole message,
    // so they are put back: the code, then the number with its low byte first. Number 300 becomes
    // 44 and 1, since 1 * 256 + 44 = 300.
    std::vector<std::uint8_t> message(static_cast<std::size_t>(length) + 3);
    message[0] = PLANES::kSuppliesMessageCode;
    message[1] = static_cast<std::uint8_t>(number);
    message[2] = static_cast<std::uint8_t>(number >> 8);
    std::memcpy(message.data() + 3, body, static_cast<std::size_t>(length));
    copy->ApplySupplies(message.data(), static_cast<int>(message.size()));
}

void PROGRAM_PLANE_NETWORK::OnHitReport(int target, int shooter, int weapon, int sourceClass, int section,
                                        float strength, const float offset[3], int sender) {
    // The two lookups are opposites: the target must be owned here and the shooter must be a copy
    // the sender may speak for. If either fails, the report has no effect.
    PLANES::PLANE* plane = OwnedPlane(target);
    PLANES::PLANE* by = CopySentBy(shooter, sender);
    if (plane == nullptr || by == nullptr || offset == nullptr)
        return;
    // Each axis has its own scale, and halves round away from zero: an offset of (1.5, 2, 4) is
    // passed on as 150, 100 and 100.
    const auto packed = [](float value, float scale) {
        return static_cast<std::int16_t>(std::lround(static_cast<double>(value) * scale));
    };
    // The class travels as a byte: 255 is "none".
    plane->ApplyHitReport(*by, weapon, static_cast<std::int8_t>(sourceClass), section, strength,
                          packed(offset[0], 100.0f), packed(offset[1], 50.0f), packed(offset[2], 25.0f));
}

void PROGRAM_PLANE_NETWORK::OnDamageRecord(int victim, int shooter, int weapon, int section, float amount,
                                           int sender) {
    PLANES::PLANE* plane = OwnedPlane(victim);
    PLANES::PLANE* by = CopySentBy(shooter, sender);
    if (plane == nullptr || by == nullptr || section < 0 || section > PLANES::kLastSectionCode ||
        !(amount >= 0.05f)) {
        DebugLogPrintf(nullptr, "Damage record on %i by %i dropped\n", victim, shooter);
        return;
    }
    // The amount is cut to the largest report strength, and the null stands for the hit point,
    // which this record does not carry.
    const int text = plane->ApplyDamage(weapon, PLANES::HIT_CLASS::kCopyGun, by, by->Side(), section,
                                        std::min(amount, PLANES::kLargestReportStrength), nullptr);
    DebugLogPrintf(nullptr, "Damage record on %i by %i (camps %i, %i): section text %i\n", victim, shooter,
                   plane->Side(), by->Side(), text);
}

void PROGRAM_PLANE_NETWORK::SetLossReports(const OBJECT_TYPE_TABLE* types, OBJECT_TYPE_REPORTS* reports) {
    // Both are kept as plain pointers and must stay valid while set; a loss is worded only when
    // neither is null.
    types_ = types;
    reports_ = reports;
}

void PROGRAM_PLANE_NETWORK::OnDestructionRecord(PLANE_NET_OBJECT& object, const NET::OBJECT_EVENT& event) {
    PLANES::PLANE* plane = object.Plane();
    if (plane == nullptr || !IsDestructionRecord(event))
        return;
    if (!object.Accounted()) {
        // Marked before the report is made, so a repeated record is not worded again. The mark
        // covers only the wording: the effect on the plane below is applied for each record.
        object.SetAccounted();
        // The killer may be another client's plane or one owned here, so copies are tried first
        // and owned planes next. It stays null when the record names no killer or the number is no
        // plane's.
        PLANES::PLANE* killer = event.killer.object >= 0 ? CopyOf(event.killer.object) : nullptr;
        if (killer == nullptr && event.killer.object >= 0)
            killer = OwnedPlane(event.killer.object);
        if (types_ != nullptr && reports_ != nullptr)
            ReportDestroyedPlane(*types_, *reports_, event, plane, killer);
    }
    if (event.reason == kDestroyedReason) {
        plane->Explode();
        return;
    }
    // Shot down: on a surface a plane stands on it is put down there, elsewhere
    // its flight ends where it is.
    const int surface = plane->SurfaceTypeUnder();
    // Only the shot-down reason gets this far, since IsDestructionRecord admits just two reasons
    // and the other has returned.
    if (surface == 1 || surface == 6)
        plane->SettleWreck();
    plane->StopEngines();
    plane->flightState = 3;
}

PLANES::PLANE* PROGRAM_PLANE_NETWORK::OwnedPlane(int number) const {
    NET::VNET* client = Client();
    PLANE_NET_OBJECT* object = client != nullptr ? PlaneObject(client->GetObject(number)) : nullptr;
    return object != nullptr && !object->IsCopy() ? object->Plane() : nullptr;
}

PLANES::PLANE* PROGRAM_PLANE_NETWORK::CopySentBy(int number, int sender) const {
    NET::VNET* client = Client();
    PLANE_NET_OBJECT* object = client != nullptr ? PlaneObject(client->GetObject(number)) : nullptr;
    if (object == nullptr || !object->IsCopy())
        return nullptr;
    // A copy the session put under the own client speaks for nobody else.
    const NET::CLIENT* owner = object->Owner();
    // Without this test a message could act through a copy that belongs to this client itself.
    if (owner != nullptr && owner == client->LocalClient())
        return nullptr;
    // A sender of -1 skips this test. With sender 3, a copy owned by client 3 passes, and one
    // owned by client 4 or by nobody gives null.
    if (sender >= 0 && (owner == nullptr || owner->Number() != sender))
        return nullptr;
    return object->Plane();
}

// Unlike CopySentBy this does not ask who owns the copy; OnDestructionRecord uses it for the
// killer the server names.
PLANES::PLANE* PROGRAM_PLANE_NETWORK::CopyOf(int number) const {
    NET::VNET* client = Client();
    PLANE_NET_OBJECT* object = client != nullptr ? PlaneObject(client->GetObject(number)) : nullptr;
    return object != nullptr && object->IsCopy() ? object->Plane() : nullptr;
}

void PROGRAM_PLANE_NETWORK::DropGoneRegistrations() {
    // The key is an address, which a later plane may be given again; a stale entry would then make
    // RegisterPlane refuse that new plane. Erasing returns the next entry, so the loop steps
    // forward only when it keeps one.
    for (auto it = owned_.begin(); it != owned_.end();) {
        if (it->second->Plane() == nullptr)
            it = owned_.erase(it);
        else
            ++it;
    }
}

void PROGRAM_PLANE_NETWORK::ReplicatePlanes(std::uint32_t now) {
    DropGoneRegistrations();
    if (Client() == nullptr)
        return;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        if (plane->IsRemote()) {
            // A copy is only moved toward its received states; the states themselves are sent by
            // its owner.
            plane->SmoothNetPosition();
            continue;
        }
        // The gunner position the player works in the turret view.
        if (plane == PLANES::PLAYER_PLANE::Current()) {
            const COCKPIT::VIEW_STATE& view = COCKPIT::View();
            // Gunners count from 1 here and 0 means none, so turret index 0 becomes gunner 1.
            plane->SetWorkedGunner(view.turret && view.turretIndex >= 0 ? view.turretIndex + 1 : 0);
        }
        // The player's plane's states go with the mission's network step,
        // at the session's pace.
        if (plane->Number() < 0) {
            // A negative number means the server has not confirmed the plane yet. CreationSent
            // keeps the announcement from going out again on each pass, and states wait until the
            // number has come.
            if (!plane->CreationSent())
                plane->SendCreateMessage();
        } else if (plane != PLANES::PLAYER_PLANE::Current() && plane->IsStateSendDue(now)) {
            plane->SendNetState(false, -1);
        }
    }
    ReplicateParachutists(now);
}

}  // namespace COCKPIT
