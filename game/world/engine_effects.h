#pragma once

// OXLIN_INTERFACE: effects asked for by number turned into scene objects (a
// sprite for types 1 to 3, a particle system otherwise, with point and ground
// lights by type), placed in the world until their controller finishes; the
// matching sounds; and the film records of each request.
//
// The effects are made through EFFECT_MAKERS (effect_makers.h), which also
// says whether they are shown now; the sound manager, the film writer and
// the views sit outside this module: EFFECT_SERVICES carries them in. The
// sound calls go through it until the sound manager is in place.

#include <cstdint>
#include <span>
#include <vector>

#include "core/maths/vector.h"

class OBJECT;
class INTERFACE_OBJECT;

class EFFECT_SERVICES {
public:
    virtual ~EFFECT_SERVICES() = default;
    // A film is being recorded: the record's bytes are appended.
    virtual bool Recording() = 0;
    virtual void RecordFilm(const std::vector<std::uint8_t>& record) = 0;
    virtual void PlayStaticSound(int number, const VECTOR3& point) = 0;
    // A sound on the sound object of the hit object's owner.
    virtual void PlayOwnerSound(INTERFACE_OBJECT& object, int number, const VECTOR3& point, int volume) = 0;
    virtual bool HasSoundOwner(INTERFACE_OBJECT& object) = 0;
    virtual int RandomValue() = 0;
    // The views: the player's plane, an outside view (modes 1 and 8), the
    // cockpit view (state 2) and its model (null: none).
    virtual bool IsPlayerPlane(INTERFACE_OBJECT& object) = 0;
    virtual bool OutsideView() = 0;
    virtual bool CockpitView() = 0;
    virtual OBJECT* CockpitModel() = 0;
    // The film writer's record of a hit on the object (the point in its
    // frame; sound -1 for objects without a sound owner). The writer picks
    // the record by the object's kind and skips objects not in the film.
    virtual void RecordHit(INTERFACE_OBJECT& object, int kind, int sound, const VECTOR3& point) = 0;

    static EFFECT_SERVICES* Current();
    static void SetCurrent(EFFECT_SERVICES* services);
};

class OXLIN_INTERFACE {
public:
    static constexpr std::uint8_t kEffectRecord = 26;
    static constexpr std::uint8_t kEffectWithParameterRecord = 27;
    static constexpr int kHitRecordSound = 44;

    // Film record 26 (12 bytes): code, u8 type, u8 sound (255 for none),
    // fine position (9 bytes).
    static std::vector<std::uint8_t> EffectRecord(int type, const VECTOR3& point, int sound);
    // Film record 27 (12 bytes): code, u8 parameter, u8 type, fine position.
    static std::vector<std::uint8_t> EffectWithParameterRecord(const VECTOR3& point, int parameter, int type);

    static void StartEffect(int type, const VECTOR3& point, int sound);
    static void StartEffectWithParameter(const VECTOR3& point, int parameter, int type);
    static void ReplayEffect(int type, const VECTOR3& point, int sound);
    static void ReplayEffectWithParameter(const VECTOR3& point, int parameter, int type);
    // A played film's record 26 or 27: its effect started again where it
    // was filmed, unrecorded; false for any other record or a short one.
    static bool ReplayRecord(std::span<const std::uint8_t> record);
    // Hit effect and hit sound on an interface object; the point in its frame.
    static void StartHitEffect(INTERFACE_OBJECT& object, int kind, int hitKind, const VECTOR3& point,
                               int ownSide);
    // The hit effect alone, while effects show: on the object's model that
    // takes it (HitEffectModel) and, for the player's plane in the cockpit
    // view, on the cockpit too; false when no model of the object took it.
    static bool ShowHitEffect(INTERFACE_OBJECT& object, int kind, const VECTOR3& point);
    // The hit sound by hit kind and own-side flag.
    static int HitSound(int hitKind, int ownSide, int random);
    // The model that shows a hit effect of the kind: the second model, else
    // the main one, each only while no hit effect runs on it; null when
    // neither (or the player's plane seen from inside with kind 8 or 9).
    static OBJECT* HitEffectModel(INTERFACE_OBJECT& object, int kind);

    // The engine's end of an effect: the listener goes.
    static void OnFinished(OXLIN_INTERFACE* effect);
    static void StopAllEffects();
    static int RunningCount();

    OBJECT* Object() const { return object_; }

private:
    explicit OXLIN_INTERFACE(OBJECT* object) : object_(object) {}
    static void Make(int type, const VECTOR3& point, int parameter, int sound);
    OBJECT* object_;
};
