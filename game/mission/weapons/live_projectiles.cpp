/*
 * Owns the projectiles and cases in flight and keeps the registry and the film in agreement with
 * that ownership. Enter and Leave are a pair: each projectile in live_ has been entered, and Leave
 * runs once before it is freed or moved to parked_. StepTick steps everything and closes the gaps
 * in place. The registry and the cell table are held by reference and must outlive this object, as
 * the destructor still unregisters through them.
 */
#include "mission/weapons/live_projectiles.h"

#include <algorithm>

#include "mission/core/mission_registry.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/cartridge.h"
#include "mission/weapons/filmed_weapons.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/torpedo.h"

namespace {
constexpr int kBombKind = BOMB::kKind;
constexpr int kTorpedoKind = TORPEDO::kKind;
}  // namespace

LIVE_PROJECTILES::LIVE_PROJECTILES(MISSION_REGISTRY& registry, CELL_TABLE& projectileCells)
    : registry_(registry), cells_(projectileCells) {}

LIVE_PROJECTILES::~LIVE_PROJECTILES() {
    Clear();
}

void LIVE_PROJECTILES::Enter(std::unique_ptr<PROJTILE> projectile) {
    PROJTILE& p = *projectile;
    if (p.GetKind() == kBombKind)
        registry_.AddBomb(p, true);
    else if (p.GetKind() == kTorpedoKind)
        registry_.AddTorpedo(p, true);
    else
        registry_.AddProjectile(p, p.GetKind(), p.InGrid() ? 0 : 2, p.Filmed());
    FilmWeaponBirth(p);
    live_.push_back(std::move(projectile));
}

void LIVE_PROJECTILES::Leave(PROJTILE& projectile) {
    // Must come before FilmWeaponDeath, which empties the slot that a burn-out record needs.
    if (projectile.MotorBurning())
        projectile.World().MotorBurnedOut(projectile);
    if (projectile.GetKind() == kBombKind)
        registry_.AddBomb(projectile, false);
    else if (projectile.GetKind() == kTorpedoKind)
        registry_.AddTorpedo(projectile, false);
    else
        registry_.RemoveProjectile(projectile, projectile.GetKind());
    FilmWeaponDeath(projectile);
}

CARTRIDGE& LIVE_PROJECTILES::AddCartridge(std::unique_ptr<CARTRIDGE> cartridge) {
    CARTRIDGE& c = *cartridge;
    registry_.AddCartridge(c, true);
    cartridges_.push_back(std::move(cartridge));
    return c;
}

void LIVE_PROJECTILES::StepTick() {
    // Parked bombs left the registry when they were parked, so they are freed here without another
    // Leave.
    std::erase_if(parked_, [](const std::unique_ptr<PROJTILE>& p) { return p->Finished(); });
    std::erase_if(cartridges_, [this](const std::unique_ptr<CARTRIDGE>& c) {
        if (c->Update())
            return false;
        // Unregistered before erase_if destroys the case, so the registry keeps no pointer to it.
        registry_.AddCartridge(*c, false);
        return true;
    });
    // Projectiles made during the step (none today) would step next tick.
    const std::size_t count = live_.size();
    // Survivors are swapped forward over the gaps: if B ends in A, B, C, then C swaps with B, kept
    // is 2, and the resize frees B.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the object and not to its place in the vector, so it stays valid if Update
        // adds projectiles.
        PROJTILE& p = *live_[i];
        const bool alive = p.Update();
        if (!alive || p.Parked()) {
            Leave(p);
            if (alive)
                parked_.push_back(std::move(live_[i]));
            continue;
        }
        // Projectiles entered outside the grid have no node in this table and are left alone.
        if (p.cellNode.table == &cells_)
            MISSION_REGISTRY::UpdateCell(cells_, p);
        if (kept != i)
            std::swap(live_[kept], live_[i]);
        ++kept;
    }
    // Moves projectiles added during the step down behind the survivors; otherwise the resize
    // would cut them off.
    for (std::size_t i = count; i < live_.size(); ++i, ++kept) std::swap(live_[kept], live_[i]);
    live_.resize(kept);
}

bool LIVE_PROJECTILES::Remove(PROJTILE& projectile) {
    const auto it =
        std::find_if(live_.begin(), live_.end(), [&](const auto& p) { return p.get() == &projectile; });
    if (it == live_.end())
        return false;
    // Needs the object alive, so it precedes the erase, after which the caller's reference is
    // dead.
    Leave(projectile);
    live_.erase(it);
    return true;
}

void LIVE_PROJECTILES::Clear() {
    for (auto& p : live_) Leave(*p);
    live_.clear();
    parked_.clear();
    for (auto& c : cartridges_) registry_.AddCartridge(*c, false);
    cartridges_.clear();
}
