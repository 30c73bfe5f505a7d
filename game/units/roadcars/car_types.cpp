/*
 * Turns car type files into factories and makes road cars, trailers and convoys from them.
 * AddCarType checks a file's bytes, then a CARINFO keeps its own copy and adds itself to one
 * shared list, which its destructor leaves again. CreateUnit builds local units from a type, while
 * CreateNetworkCar searches the list for the object number another machine sent. The server tables
 * are written by walking the same list.
 */
#include "units/roadcars/car_types.h"

#include <algorithm>

#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "units/roadcars/convoy.h"
#include "units/roadcars/road_car.h"
#include "units/unit_type_files.h"
#include "world/world_queries.h"

namespace AI {

namespace {

// The highest side CarSideFromName gives; the network record's three bits could hold up to 7.
constexpr int kMaxSide = 4;

// Built on the first call, so a CARINFO can be constructed at any time, even during static
// initialisation.
std::vector<CARINFO*>& CarTypes() {
    static std::vector<CARINFO*> list;
    return list;
}

}  // namespace

CARINFO::CARINFO(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {
    std::string error;
    // record_ points into bytes_, so the vector must not be changed while the type lives. If the
    // read fails, Bytes() stays null and CreateUnit makes nothing.
    record_.Read(bytes_.data(), bytes_.size(), &error);
    CarTypes().push_back(this);
}

CARINFO::~CARINFO() {
    auto& list = CarTypes();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// A type without engine needs a road car as owner and returns that owner, not the trailers. With
// an engine, param 0 gives one car and a higher param a convoy; the owner then only supplies the
// position, the origin when it is null.
UNITI* CARINFO::CreateUnit(UNITI* owner, int param, const char* name) {
    if (param < 0 || record_.Bytes() == nullptr)
        return nullptr;
    const VECTOR3 p = owner != nullptr ? owner->GetPosition() : VECTOR3{0.0f, 0.0f, 0.0f};
    if (!record_.HasEngine()) {
        ROADCAR* car = AsRoadCar(owner);
        if (car == nullptr)
            return nullptr;
        // Only as many as the car can still take: a refused trailer would be
        // left unhitched and never freed.
        const int k = std::min(std::clamp(param, 1, TRAILER::kMaxTrailers),
                               TRAILER::kMaxTrailers - car->TrailerCount());
        // A car with 2 trailers asked for 3 more gets min(3, 3 - 2) = 1. A full car gets none and
        // is still returned.
        for (int i = 0; i < k; ++i) {
            auto* trailer = new TRAILER(*this, car);
            trailer->AttachCarGuns();
        }
        return owner;
    }
    const char* full = name != nullptr ? name : "";
    if (param > 0) {
        if (MSNGROUP::CanAllocate() == 0)
            return nullptr;
        // Drops the type name's length from the front, leaving the country ending: type "Truck"
        // and name "Truck-su" pass on "-su". The minimum keeps the pointer within a shorter name.
        const std::size_t skip = std::min(name_.size(), std::char_traits<char>::length(full));
        return new CONVOY(std::min(param, kMaxConvoy), p.x, p.y, p.z, *this, full + skip);
    }
    // Counts convoy members too, since CONVOY makes them here with param 0, but neither trailers
    // nor network cars.
    ++madeCars_;
    auto* car = new ROADCAR(*this);
    car->SetSide(CarSideFromName(full));
    car->PlaceOnGround(p, VECTOR3{0.0f, 1.0f, 0.0f});
    car->AttachCarGuns();
    return car;
}

const std::vector<CARINFO*>& CarTypeList() {
    return CarTypes();
}

CARINFO* AddCarType(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // This trial record points at the caller's data and is dropped; CARINFO reads again from its
    // own copy.
    CAR_TYPE_RECORD record;
    std::string error;
    if (data == nullptr || !record.Read(data, size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Car type \"%s\" refused: %s\n", name.c_str(),
                       data == nullptr ? "no data" : error.c_str());
        return nullptr;
    }
    const char* text = GAME::GameText(record.NameText());
    std::string typeName = text != nullptr && *text != '\0' ? text : name;
    auto* type = new CARINFO(std::move(typeName), std::vector<std::uint8_t>(data, data + size));
    type->Register();
    return type;
}

int LoadCarTypes(const char* folder) {
    int made = 0;
    ForEachUnitTypeFile(
        folder, "*.cri",
        [&made](const std::string& stem, const std::uint8_t* data, std::size_t size, const char*) {
            // A refused file is not counted and does not stop the others.
            if (AddCarType(stem, data, size) != nullptr)
                ++made;
        });
    return made;
}

int CarSideFromName(const char* name) {
    if (name == nullptr)
        return 0;
    static const struct {
        const char* pattern;
        int side;
    } kEndings[] = {{"*-su", 2}, {"*-gb", 1}, {"*-ge", 3}, {"*-jp", 4}};
    for (const auto& ending : kEndings)
        if (WildcardMatch(ending.pattern, name))
            return ending.side;
    return 0;
}

ROADCAR* CreateNetworkCar(const std::uint8_t* record, std::size_t size) {
    if (record == nullptr || size < static_cast<std::size_t>(ROADCAR::kCreationBytes))
        return nullptr;
    // A first byte of 0x25 gives kind 5 and side 2; bit 7 is ignored.
    const int side = (record[0] >> 4) & 7;
    if ((record[0] & 0x0F) != ROADCAR::kNetworkKind || side > kMaxSide)
        return nullptr;
    // The first match in load order wins. The number is one byte, so only types numbered 0 to 255
    // can be found.
    for (CARINFO* type : CarTypes()) {
        if (type->Record().Bytes() == nullptr || !type->Record().HasEngine() ||
            type->Record().ObjectNumber() != record[1])
            continue;
        auto* car = new ROADCAR(*type);
        // Only the kind, side and type are taken from the record, so the car starts at the origin
        // facing along y.
        car->PlaceOnGround(VECTOR3{0.0f, 0.0f, 0.0f}, VECTOR3{0.0f, 1.0f, 0.0f});
        car->SetRemote(true);
        car->SetSide(side);
        car->AttachCarGuns();
        return car;
    }
    return nullptr;
}

void WriteCarServerObjects(SERVER_FILE_WRITER& writer) {
    for (const CARINFO* type : CarTypeList())
        writer.WriteObject(type->Record().ObjectNumber(), type->Record().Cost(), kCarServerKind,
                           type->GetName(), 0);
}

// WriteWeaponRow takes the kind before the cost, WriteObject the cost before the kind; both are
// integers, so a swap is easily missed.
void WriteCarServerCosts(SERVER_FILE_WRITER& writer) {
    for (const CARINFO* type : CarTypeList())
        writer.WriteWeaponRow(type->Record().ObjectNumber(), kCarServerKind, type->Record().Cost(),
                              type->GetName(), 0);
}

}  // namespace AI
