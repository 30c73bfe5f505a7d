#pragma once

// The reader node of the particle-system records "RPARTICLE_SYSTEM6" to
// "RPARTICLE_SYSTEM8": the record held in the version-8 layout (version 6
// upgraded, version 7 padded) with its inline "STANDARD" material converted
// to the current material; always written as "RPARTICLE_SYSTEM8".

#include "xobject/reader_nodes.h"
#include "xobject/shader_nodes.h"

inline constexpr int kParticleSystem6Size = 236;
inline constexpr int kParticleSystem7Size = 388;
inline constexpr int kParticleSystem8Size = 393;

class XRPARTICLE_SYSTEM : public XROBJECT {
public:
    using XROBJECT::XROBJECT;

    void Write(const GCPTR<VFS::OSTREAM>& stream) override;
    XROBJECT* Clone() const override { return new XRPARTICLE_SYSTEM(*this); }

    unsigned char block[kParticleSystem8Size] = {};
    XSHADER_STANDARD material;
    CORE::STRING nameString;
};

// The version-8 block of a version-6 record.
void UpgradeParticleSystem6(const unsigned char* record6, unsigned char* block);
