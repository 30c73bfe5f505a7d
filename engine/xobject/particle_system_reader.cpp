/*
 * Reads particle-system records of three sizes into one 393-byte block and writes that block back
 * as version 8. Reading first brings the block to the version-8 layout, then takes the material
 * and the name from fixed offsets in it. Writing goes the other way on a copy of the block: both
 * fields are encoded anew, because pool references read from one stream do not hold in another.
 */
#include "xobject/particle_system_reader.h"

#include <cstring>
#include <memory>

#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/stream_records.h"
#include "xobject/reader_factory.h"

namespace {

// The material has the 93 bytes from here up to the name reference at 384.
constexpr int kMaterialOffset = 291;
constexpr int kNameOffset = 384;

struct BLOCK_WRITER {
    unsigned char* block;
    int at = 0;

    // Both ends are inclusive: Copy(r, 93, 96) moves four bytes.
    void Copy(const unsigned char* from, int first, int last) {
        const int size = last - first + 1;
        std::memcpy(block + at, from + first, static_cast<std::size_t>(size));
        at += size;
    }
    void Int(std::int32_t value) {
        CORE::StoreLE32(block + at, static_cast<std::uint32_t>(value));
        at += 4;
    }
    void Fill(int size, unsigned char value) {
        std::memset(block + at, value, static_cast<std::size_t>(size));
        at += size;
    }
};

template <int SIZE>
XRPARTICLE_SYSTEM* ReadParticleSystem(const GCPTR<VFS::ISTREAM>& stream) {
    unsigned char record[SIZE];
    stream->ReadExactly(record, SIZE);
    std::unique_ptr<XRPARTICLE_SYSTEM> node(new XRPARTICLE_SYSTEM(VFS::GetEntryName(*stream)));
    // The 388 bytes of version 7 leave the last five bytes of the block at their initial zero,
    // just as the upgrade of version 6 fills them.
    if (SIZE == kParticleSystem6Size)
        UpgradeParticleSystem6(record, node->block);
    else
        std::memcpy(node->block, record, SIZE);
    SHADER_RECORDS::STANDARD_RECORD old;
    SHADER_RECORDS::Decode(node->block + kMaterialOffset, old);
    node->material.AdoptStandard6(old, *stream);
    node->nameString = stream->ReadPoolString(CORE::LoadLEInt32(node->block + kNameOffset));
    return node.release();
}

using XREADERS::XFACTORY;
using XRPARTICLE_SYSTEM_FACTORY6 = XFACTORY<XRPARTICLE_SYSTEM, "ROBJECT", "RPARTICLE_SYSTEM6", true,
                                            &ReadParticleSystem<kParticleSystem6Size>>;
using XRPARTICLE_SYSTEM_FACTORY7 = XFACTORY<XRPARTICLE_SYSTEM, "ROBJECT", "RPARTICLE_SYSTEM7", false,
                                            &ReadParticleSystem<kParticleSystem7Size>>;
using XRPARTICLE_SYSTEM_FACTORY8 = XFACTORY<XRPARTICLE_SYSTEM, "ROBJECT", "RPARTICLE_SYSTEM8", false,
                                            &ReadParticleSystem<kParticleSystem8Size>>;

WAKEUP<XRPARTICLE_SYSTEM_FACTORY6, 0> particleFactory6;
WAKEUP<XRPARTICLE_SYSTEM_FACTORY7, 0> particleFactory7;
WAKEUP<XRPARTICLE_SYSTEM_FACTORY8, 0> particleFactory8;

}  // namespace

// Each source byte is copied once and in order, with 157 bytes inserted between them: 236 + 157 =
// 393. The inserts move the material from 139 to 291 and the name reference from 232 to 384, so
// changing the width of one shifts all that follows off the offsets the reader uses.
void UpgradeParticleSystem6(const unsigned char* r, unsigned char* block) {
    BLOCK_WRITER w{block};
    w.Copy(r, 0, 92);
    w.Int(2);
    w.Copy(r, 93, 96);
    w.Copy(r, 97, 100);
    w.Fill(48, 0);
    w.Copy(r, 101, 104);
    w.Int(2);
    w.Copy(r, 105, 108);
    w.Copy(r, 109, 112);
    w.Fill(48, 0);
    w.Int(0);
    w.Int(3);
    w.Copy(r, 113, 121);
    w.Fill(12, 255);
    w.Copy(r, 122, 125);
    w.Fill(24, 0);
    w.Int(0);
    w.Copy(r, 126, 129);
    w.Copy(r, 130, 133);
    w.Copy(r, 134, 137);
    w.Copy(r, 138, 138);
    w.Copy(r, 139, 231);
    w.Copy(r, 232, 235);
    w.Fill(5, 0);
}

void XRPARTICLE_SYSTEM::Write(const GCPTR<VFS::OSTREAM>& stream) {
    VFS::BeginRecord(*stream, "ROBJECT", "RPARTICLE_SYSTEM8");
    unsigned char out[kParticleSystem8Size];
    std::memcpy(out, block, sizeof out);
    const SHADER_RECORDS::BYTES body = material.ConvertToStandard6(*stream);
    std::memcpy(out + kMaterialOffset, body.begin(), static_cast<std::size_t>(body.Count()));
    CORE::StoreLE32(out + kNameOffset, static_cast<std::uint32_t>(stream->WritePoolString(nameString)));
    stream->Write(out, sizeof out);
}
