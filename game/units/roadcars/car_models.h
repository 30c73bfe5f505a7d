#pragma once

// The road vehicles drawn in the world: every active car and each trailer
// it tows gets its type's model (the model text's object file), shown in
// the world's scene and placed by the vehicle's matrix each tick; a dead
// vehicle shows its type's wreck instead. Vehicles gone leave the scene. A
// type without a model text, or whose file does not load, goes undrawn.

#include <map>
#include <memory>

class INTERFACE_OBJECT;

namespace AI {

class TRAILER;
class CAR_TYPE_RECORD;

// The type's model (with its collision file) as a world object, shown in
// the world's scene; an object without a model when the type has none or
// it does not load. The road cars here and a played film's are made by it.
std::unique_ptr<INTERFACE_OBJECT> MakeCarModel(const CAR_TYPE_RECORD& type);

class CAR_MODELS {
public:
    CAR_MODELS();
    ~CAR_MODELS();
    CAR_MODELS(const CAR_MODELS&) = delete;
    CAR_MODELS& operator=(const CAR_MODELS&) = delete;

    // Follows the active road cars and their trailers.
    void Update();
    void Clear();
    // The vehicle's model in the world; null when it has none.
    INTERFACE_OBJECT* Object(const TRAILER& vehicle) const;

    struct MODEL;  // one vehicle's world object

private:
    void Place(const TRAILER& vehicle);
    std::map<const TRAILER*, std::unique_ptr<MODEL>> models_;
};

}  // namespace AI
