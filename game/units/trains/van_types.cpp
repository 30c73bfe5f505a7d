/*
 * Keeps the van types read from a folder and builds trains from them, either near a given map
 * position or as replicas from a received creation record. Both ways start with one car on the
 * rails and append the others at the last car's position. Lookups return pointers to types that
 * Load discards when it starts, so none may be kept across a reload. Only locomotives are written
 * to the server's lists.
 */
#include "units/trains/van_types.h"

#include <strings.h>

#include <cmath>

#include "core/base/debug_log.h"
#include "units/trains/train_records.h"
#include "units/unit_type_files.h"
#include "world/world_queries.h"

namespace AI {

namespace {

constexpr float kBeforeStation = -500.0f;

}  // namespace

int VAN_TYPES::Load(const char* folder) {
    types_.clear();
    ForEachUnitTypeFile(folder, "*.vni",
                        [this](const std::string& stem, const std::uint8_t* data, std::size_t size,
                               const char*) { Add(stem, data, size); });
    return Count();
}

bool VAN_TYPES::Add(const std::string& name, const std::uint8_t* data, std::size_t size) {
    auto type = std::make_unique<VAN_TYPE>();
    type->name = name;
    std::string error;
    if (!type->record.Read(data, size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Van type \"%s\" refused: %s\n", name.c_str(), error.c_str());
        return false;
    }
    types_.push_back(std::move(type));
    return true;
}

const VAN_TYPE* VAN_TYPES::Find(const std::string& name) const {
    const VAN_TYPE* best = nullptr;
    for (const auto& type : types_) {
        if (strcasecmp(type->name.c_str(), name.c_str()) == 0)
            return type.get();
        // Without an exact match, the longest type name that begins the wanted name wins. With
        // types "Box" and "BoxCar", a search for "boxcar2" gives "BoxCar". An empty type name is
        // skipped here, as it would match everything.
        if (!type->name.empty() && strncasecmp(type->name.c_str(), name.c_str(), type->name.size()) == 0 &&
            (best == nullptr || type->name.size() > best->name.size()))
            best = type.get();
    }
    return best;
}

const VAN_TYPE* VAN_TYPES::FindByObjectNumber(int number) const {
    // Train records carry one byte of the object number, so a type numbered 300 is found as 44. If
    // two types share that byte, the first loaded is taken.
    for (const auto& type : types_)
        if ((type->record.ObjectNumber() & 0xff) == number)
            return type.get();
    return nullptr;
}

std::unique_ptr<TRAIN> VAN_TYPES::CreateTrain(const VAN_TYPE& type, float x, float y, bool atStation,
                                              int count) const {
    const ROADMAP* map = CurrentRoadMap();
    if (count < 1 || map == nullptr || MSNGROUP::CanAllocate() == 0)
        return nullptr;
    ROADPOS at = map->FindNearestRailPoint(x, y);
    if (at.line < 0)
        return nullptr;
    if (atStation)
        at.offset = kBeforeStation;
    auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(type, at));
    // The first car is already in the train, so count - 1 remain; a count above TRAIN::kMaxCars
    // just gives a shorter train.
    AddCars(*train, type, count - 1);
    return train;
}

int VAN_TYPES::AddCars(TRAIN& train, const VAN_TYPE& type, int count) const {
    int added = 0;
    for (int i = 0; i < count && train.CarCount() < TRAIN::kMaxCars; ++i) {
        // The last car is fetched anew each time round, so a new car starts from the one added
        // before it.
        const RAILCAR* last = train.Cars().back().get();
        if (train.AddCar(std::make_unique<RAILCAR>(type, last->position)))
            ++added;
    }
    return added;
}

std::unique_ptr<TRAIN> VAN_TYPES::CreateNetworkTrain(const TRAIN_CREATION& record, int networkNumber) const {
    const VAN_TYPE* firstType = FindByObjectNumber(record.firstObject);
    const ROADMAP* map = CurrentRoadMap();
    // ReadTrainCreation does not know the map, so line and point are checked here before they
    // index anything. The offset may have either sign, up to the whole line's length, and the
    // negated comparison also refuses a NaN.
    if (firstType == nullptr || map == nullptr || record.position.line < 0 ||
        record.position.line >= static_cast<int>(map->Lines().size()) || record.position.point < 0 ||
        record.position.point >= map->Lines()[record.position.line].pointCount ||
        !(std::fabs(record.position.offset) <= map->Lines()[record.position.line].totalLength)) {
        DebugLogPrintf(GetDebugLog(), "Train record refused: first car of object %d, line %d point %d\n",
                       record.firstObject, record.position.line, record.position.point);
        return nullptr;
    }
    auto first = std::make_unique<RAILCAR>(*firstType, record.position);
    // remote is set on each car before the train takes it over.
    first->remote = true;
    auto train = std::make_unique<TRAIN>(std::move(first));
    for (const auto& [object, count] : record.entries) {
        const VAN_TYPE* type = FindByObjectNumber(object);
        if (type == nullptr)
            continue;  // an unknown type's cars are left out
        for (int i = 0; i < count && train->CarCount() < TRAIN::kMaxCars; ++i) {
            auto car = std::make_unique<RAILCAR>(*type, train->Cars().back()->position);
            car->remote = true;
            train->AddCar(std::move(car));
        }
    }
    train->networkNumber = networkNumber;
    train->remote = true;
    train->SetRemote(true);
    train->SetNumber(networkNumber);
    return train;
}

void VAN_TYPES::WriteServerObjects(SERVER_FILE_WRITER& writer) const {
    for (const auto& type : types_)
        if (type->record.IsLocomotive())
            writer.WriteObject(type->record.ObjectNumber(), type->record.Cost(), kServerKind, type->name,
                               type->record.Side());
}

void VAN_TYPES::WriteServerCosts(SERVER_FILE_WRITER& writer) const {
    for (const auto& type : types_)
        if (type->record.IsLocomotive())
            writer.WriteWeaponRow(type->record.ObjectNumber(), kServerKind, type->record.Cost(), type->name,
                                  type->record.Side());
}

}  // namespace AI
