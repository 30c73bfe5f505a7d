#pragma once

// The radar grid: every radar filed under each square of a wrapping 32 x 32
// grid of 8192-unit squares that its range reaches, so that the question of
// which radars see a point reads one square's list.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct VEX_RADAR {
    static constexpr int kShip = 0;
    static constexpr int kGround = 1;
    virtual ~VEX_RADAR() = default;
    float x = 0.0f;
    float y = 0.0f;
    float range = 0.0f;
    int camp = 0;
    bool active = true;
    int kind = kGround;
    // The ground object's index or the ship's object number; -1 none.
    int owner = -1;
    // Game time the server last reported a ship radar (0 when made).
    std::uint32_t lastSeen = 0;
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

    // The radar of an owner and kind waiting in the register is taken out of
    // it and returned as it is; otherwise a new active radar is made, filed
    // and, for an owner of 0 or more, registered.
    VEX_RADAR* GetRadar(float x, float y, int camp, float range, int owner, int kind);
    // The registered radar of an owner and kind, or null; it stays registered.
    VEX_RADAR* Registered(int owner, int kind) const;
    // Takes the radar out of the register (it stays filed): its holder
    // keeps it, and RemoveUnseen no longer reaches it.
    void Unregister(VEX_RADAR* radar);
    const std::vector<VEX_RADAR*>& Register() const { return register_; }
    // Removes every registered radar of the kind last seen at another time.
    void RemoveUnseen(int kind, std::uint32_t now);

    const std::vector<VEX_RADAR*>& Square(int index) const {
        return squares_[static_cast<std::size_t>(index & (kSquares - 1))];
    }
    // Whether an active radar of a camp in the mask has the point within its
    // range (squared distance below the squared range).
    bool Covered(float x, float y, std::uint32_t campMask) const;
    int RadarCount() const { return static_cast<int>(owned_.size()); }
    // Every radar the grid holds, each once.
    const std::vector<std::unique_ptr<VEX_RADAR>>& Radars() const { return owned_; }

private:
    void File(VEX_RADAR* radar, float x, float y);
    void Unfile(VEX_RADAR* radar, float x, float y);

    std::array<std::vector<VEX_RADAR*>, kSquares> squares_;
    std::vector<std::unique_ptr<VEX_RADAR>> owned_;
    std::vector<VEX_RADAR*> register_;
};

// The loaded world's radar grid (null while none); the world loader makes it
// when a game definition exists and unloading the world deletes it.
VEX_RADAR_GRID* CurrentRadarGrid();
void SetCurrentRadarGrid(std::unique_ptr<VEX_RADAR_GRID> grid);
