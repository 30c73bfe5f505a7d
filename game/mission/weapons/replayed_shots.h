#pragma once

// A played film's bullets and shells as the tracer passes read them, in
// place of the mission's live projectiles: each is given where it was and
// its velocity per 20 ms step at a film time, and every played frame moves
// it to the frame's film time, forwards or backwards, in a straight line or
// falling under gravity (the film keeps no drag). The film playing shows
// its list (Playing), which the state probe reads.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

class REPLAYED_SHOT {
public:
    static constexpr std::uint32_t kNeverDrawn = 0xFFFFFFFFu;
    // Metres per step squared.
    static constexpr float kGravityPerStep = 0.003924f;

    REPLAYED_SHOT(int number, const VECTOR3& position, const VECTOR3& velocity, bool straight,
                  int tracerClass, float tracerLength, std::int32_t filmTime);
    // Where it is at the film time (steps of 20 ms from the one it was given at).
    void MoveTo(std::int32_t filmTime);

    int Number() const { return number_; }
    const VECTOR3& WorldPosition() const { return position_; }
    const VECTOR3& WorldDirection() const { return direction_; }
    float TracerLength() const { return tracerLength_; }
    int TracerClass() const { return tracerClass_; }
    float CameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance) { cameraDistance_ = distance; }
    std::uint32_t LastDrawnFrame() const { return lastDrawnFrame_; }
    void SetLastDrawnFrame(std::uint32_t frame) { lastDrawnFrame_ = frame; }

private:
    int number_;
    VECTOR3 start_, velocity_;
    bool straight_;
    int tracerClass_;
    float tracerLength_;
    std::int32_t startTime_;
    VECTOR3 position_, direction_{0.0f, 0.0f, 1.0f};
    float cameraDistance_ = -1.0f;
    std::uint32_t lastDrawnFrame_ = kNeverDrawn;
};

class REPLAYED_SHOTS {
public:
    REPLAYED_SHOTS() = default;
    ~REPLAYED_SHOTS();
    REPLAYED_SHOTS(const REPLAYED_SHOTS&) = delete;
    REPLAYED_SHOTS& operator=(const REPLAYED_SHOTS&) = delete;

    // A shot of the number replaces one the list holds.
    void Add(const REPLAYED_SHOT& shot);
    void Remove(int number);
    void Clear();
    void MoveTo(std::int32_t filmTime);
    std::vector<REPLAYED_SHOT>& Shots() { return shots_; }
    const std::vector<REPLAYED_SHOT>& Shots() const { return shots_; }
    int Count() const { return static_cast<int>(shots_.size()); }

    // What the tracer passes drew of them in the last drawn frame.
    struct DRAWN {
        int models = 0;
        int streaks = 0;
        int batches = 0;
    };
    DRAWN& LastDrawn() { return lastDrawn_; }
    const DRAWN& LastDrawn() const { return lastDrawn_; }

    // The list of the film playing (null: none); the list leaves it when it goes.
    static REPLAYED_SHOTS* Playing();
    static void SetPlaying(REPLAYED_SHOTS* shots);

private:
    std::vector<REPLAYED_SHOT> shots_;
    DRAWN lastDrawn_;
};
