// The particle render objects' factories ("RPARTICLE_SYSTEM6/7/8"): each reads
// its record into a device system of the current renderer.

#include "core/runtime/wakeup.h"
#include "render/particles/particle_system.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace {

// Both numbers go straight to ReadParticleSystemRecord, so one body serves the three factories and
// each Read only picks its pair.
template <int SIZE, int MATERIAL>
ROBJECT* ReadParticleRecord(const GCPTR<VFS::ISTREAM>& stream) {
    GCPTR<RENDER::PARTICLE_SYSTEM> system = ReadParticleSystemRecord(*stream, SIZE, MATERIAL);
    // The object takes its name from the stream's entry. It gains its own reference on the system
    // before the local pointer lets go, so the system outlives this function.
    return new RPARTICLE_SYSTEM(VFS::GetEntryName(*stream), system.Get());
}

}  // namespace

namespace REGISTRY {

class PARTICLE_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RPARTICLE_SYSTEM6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override { return ReadParticleRecord<236, 139>(stream); }
};

// Shares 291 with the factory for RPARTICLE_SYSTEM8; only the first number differs, 388 here
// against 393 there.
class PARTICLE_FACTORY7 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RPARTICLE_SYSTEM7"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override { return ReadParticleRecord<388, 291>(stream); }
};

class PARTICLE_FACTORY8 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RPARTICLE_SYSTEM8"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override { return ReadParticleRecord<393, 291>(stream); }
};

}  // namespace REGISTRY

namespace {
// These instances have static storage, so no function in this file has to create them.
WAKEUP<REGISTRY::PARTICLE_FACTORY6, 0> particleFactory6;
WAKEUP<REGISTRY::PARTICLE_FACTORY7, 0> particleFactory7;
WAKEUP<REGISTRY::PARTICLE_FACTORY8, 0> particleFactory8;
}  // namespace
