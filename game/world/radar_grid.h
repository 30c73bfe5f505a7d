#pragma once

// The radar grid: every radar filed under each square of a wrapping 32 x 32
// grid of 8192-unit squares that its range reaches, so that the question of
// which radars see a point reads one square's list.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct VEX_RADAR {
    virtual ~VEX_RADAR() = default;
    float x = 0.0f;
    float y = 0.0f;
    float range = 0.0f;
    int camp = 0;
    bool active = true;
};

class VEX_RADAR_GRID {
public:
    static constexpr int kSide = 32;
    static constexpr int kSquares = kSide * kSide;
    static constexpr int kSquareShift = 13;  // 8192 units a square

    VEX_RADAR_GRID() = default;
    ~VEX_RADAR_GRID();
    VEX_RADAR_GRID(const VEX_RADAR_GRID&) = delete;
    VEX_RADAR_GRID& operator=(const VEX_RADAR_GRID&) = delete;

    // The grid's row or column of a world coordinate, wrapping.
    static int SquareOf(float v);
    // row x 32 + column; the row from y, the column from x.
    static int SquareIndex(float x, float y) { return SquareOf(y) * kSide + SquareOf(x); }
    // How many squares the range reaches on each side of the radar's own.
    static int Reach(float range);

    // Takes the radar and files it in every square its range covers.
    VEX_RADAR* AddRadar(std::unique_ptr<VEX_RADAR> radar);
    // Unfiles and deletes the radar; one the grid does not hold is left alone.
    void RemoveRadar(VEX_RADAR* radar);
    // Stores the new position; refiles only when the radar's own square changes.
    void MoveRadar(VEX_RADAR* radar, float x, float y);

    const std::vector<VEX_RADAR*>& Square(int index) const {
        return squares_[static_cast<std::size_t>(index & (kSquares - 1))];
    }
    // Whether an active radar of a camp in the mask has the point within its
    // range (squared distance below the squared range).
    bool Covered(float x, float y, std::uint32_t campMask) const;
    int RadarCount() const { return static_cast<int>(owned_.size()); }

private:
    void File(VEX_RADAR* radar, float x, float y);
    void Unfile(VEX_RADAR* radar, float x, float y);

    std::array<std::vector<VEX_RADAR*>, kSquares> squares_;
    std::vector<std::unique_ptr<VEX_RADAR>> owned_;
};
