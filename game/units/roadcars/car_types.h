#pragma once

// The car types: every "AIUNITS\*.cri" of the mounted archives becomes a
// CARINFO registered by its name among the unit types and appended to the
// list of car types (which films and the network walk). A type makes one
// road car (param 0, its side from the name's country ending), a convoy of
// up to 25 (param > 0), or, for a type without engine, 1 to 3 trailers
// hitched to the road car given as owner. A type replaced by a later one of
// the same name leaves the list with it. Another machine's road car is
// rebuilt here from its creation record (CreateNetworkCar).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/framework/unit_factory.h"
#include "units/roadcars/car_type_record.h"

class SERVER_FILE_WRITER;

namespace AI {

class ROADCAR;

class CARINFO final : public UNITFACTORYI {
public:
    static constexpr int kMaxConvoy = 25;

    // Keeps a copy of the file's bytes, which must read as a car record.
    CARINFO(std::string name, std::vector<std::uint8_t> bytes);
    // Leaves the list of car types.
    ~CARINFO() override;

    void Release() override { delete this; }
    UNITI* CreateUnit(UNITI* owner, int param, const char* name) override;
    const char* GetName() const override { return name_.c_str(); }

    const CAR_TYPE_RECORD& Record() const { return record_; }
    int MadeCars() const { return madeCars_; }

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    CAR_TYPE_RECORD record_;
    int madeCars_ = 0;
};

// The car types in load order.
const std::vector<CARINFO*>& CarTypeList();
// A type from a file's bytes, registered; null (with a log line) when the
// record is refused. name: the type's name when its name text has none.
CARINFO* AddCarType(const std::string& name, const std::uint8_t* data, std::size_t size);
// Reads the folder's "*.cri" files; the number of types made.
int LoadCarTypes(const char* folder = "AIUNITS");
// The side a car's name gives: "-su" 2, "-gb" 1, "-ge" 3, "-jp" 4 tested
// in that order over the whole name's ending; 0 otherwise.
int CarSideFromName(const char* name);
// Another machine's road car from its creation record: byte 0 the kind and
// side (bits 4-6, at most 4), byte 1 the object number. Null for a record
// too short, of another kind or side, or of an unknown type.
ROADCAR* CreateNetworkCar(const std::uint8_t* record, std::size_t size);
// Every car type's row of the server's object and cost tables, kind 5 and
// side 0, in load order.
inline constexpr int kCarServerKind = 5;
void WriteCarServerObjects(SERVER_FILE_WRITER& writer);
void WriteCarServerCosts(SERVER_FILE_WRITER& writer);

}  // namespace AI
