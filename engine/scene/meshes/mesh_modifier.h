#pragma once

// Mesh modifiers: VA_MESH_MODIFIER ("MM_VERTEXANIMATION6" files) holds
// recorded vertex frames and a timeline answering, for the current time,
// which two frames to blend and by how much. MESH_MODIFIER_STACK
// ("C_MESH_MODIFIER_STACK6" records) owns clones of the modifiers it names
// and forwards CONTROLLABLE_ANIMATION to all of them. Data, timing and
// control only: nothing applies the frames to a mesh, and the stack leaves
// its object at its first step.

#include <memory>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"
#include "scene/tracks/animation_controller.h"
#include "scene/tracks/object_animation_control.h"

class MESH_MODIFIER : public CONTROLLABLE_ANIMATION {
public:
    virtual void Enable() = 0;
    // The modified geometry; none here.
    virtual void* GetModified(void* source) = 0;
    virtual void Disable() = 0;
    virtual MESH_MODIFIER* Clone() const = 0;
    virtual int IsEnabled() const = 0;
};

class VA_MESH_MODIFIER : public MESH_MODIFIER {
public:
    struct KONEK {
        VECTOR3 position;
        VECTOR3 normal;
    };
    using KVALUE = CORE::ARRAY<KONEK>;
    class KEYS : public REFERENCEABLE {
    public:
        CORE::ARRAY<KVALUE> frames;
    };
    class KEY_SEARCH_HELPER : public ANIMATION_TRACK<KEY_SEARCH_HELPER, VA_HELPER_KEY> {
    public:
        static constexpr const char kTypeName[] = "VA_MESH_MODIFIER::KEY_SEARCH_HELPER";
    };

    VA_MESH_MODIFIER() = default;

    void SetKeepAlive(int) override {}
    void SetTime(double time) override { TRACK_CLOCK::SetTime(*timeline, time); }
    void Play(float speed) override { TRACK_CLOCK::Play(*timeline, speed); }
    void Pause() override { TRACK_CLOCK::Pause(*timeline); }
    double GetStartTime() override { return timeline->t0; }
    double GetEndTime() override { return timeline->t1; }
    bool IsAtStart() override { return TRACK_CLOCK::IsAtStart(*timeline); }
    bool IsAtEnd() override { return TRACK_CLOCK::IsAtEnd(*timeline); }
    double GetTime() override { return TRACK_CLOCK::LocalTime(*timeline); }
    bool IsPlaying() override { return TRACK_CLOCK::IsPlaying(*timeline); }
    void SetEnabled(int) override {}

    void Enable() override { enabled = 1; }
    void* GetModified(void*) override { return nullptr; }
    void Disable() override { enabled = 0; }
    MESH_MODIFIER* Clone() const override;
    int IsEnabled() const override { return enabled; }

    // The frame pair and blend of the current time.
    VA_HELPER_KEY CurrentFrames();

    // Reads an "MM_VERTEXANIMATION6" body.
    void Read(VFS::ISTREAM& stream);

    int enabled = 0;
    std::unique_ptr<KEY_SEARCH_HELPER> timeline;
    GCPTR<KEYS> frames;
    CORE::ARRAY<KONEK> work;
};

class MESH_MODIFIER_STACK : public OBJECTCONTROLLERQ<MESH_MODIFIER_STACK>, public CONTROLLABLE_ANIMATION {
public:
    static constexpr const char kClassName[] = "MESH_MODIFIER_STACK";
    static constexpr const char kTypeName[] = "MESH_MODIFIER_STACK6";

    MESH_MODIFIER_STACK() = default;
    MESH_MODIFIER_STACK(const MESH_MODIFIER_STACK& other);
    ~MESH_MODIFIER_STACK() override;

    int Process(OBJECT&) override { return 0; }
    void OnDetach(OBJECT& owner) override;

    void SetKeepAlive(int keep) override { keepAlive = keep; }
    void SetTime(double time) override;
    void Play(float speed) override;
    void Pause() override;
    double GetStartTime() override;
    double GetEndTime() override;
    bool IsAtStart() override;
    bool IsAtEnd() override;
    // The first modifier's local time; 0.0 without modifiers.
    double GetTime() override;
    bool IsPlaying() override;
    void SetEnabled(int on) override { enabled = on; }

    // Reads a "C_MESH_MODIFIER_STACK6" record.
    void Read(VFS::ISTREAM& stream);
    void DeleteModifiers();

    int enabled = 1;
    int keepAlive = 0;
    CORE::LIST<MESH_MODIFIER*> modifiers;
};
