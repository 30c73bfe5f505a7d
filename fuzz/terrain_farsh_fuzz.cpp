// The binary form of the controller factories with named parameters:
// "FARS" followed by the input, read by a factory with a string, a float and
// an int parameter against a small string pool.

#include <memory>

#include "fuzz_engine.h"
#include "scene/testing/bytes_stream.h"
#include "terrain/farsh_factory.h"
#include "terrain_fuzz.h"

namespace {

class NONE : public OBJECTCONTROLLERQ<NONE> {
public:
    static constexpr const char kClassName[] = "FUZZ_NONE";
    static constexpr const char kTypeName[] = "C_FUZZ_NONE";
    int Process(OBJECT&) override { return 1; }
};

class FUZZ_FARSH_FACTORY : public REGISTRY::FARSH_CONTROLLER_FACTORY {
public:
    FUZZ_FARSH_FACTORY() {
        DeclareParameter("Name", name_);
        DeclareParameter("RadiusCoef", radius_);
        DeclareParameter("Count", count_);
    }
    CORE::STRING GetClassName() const override { return "C_FUZZ_FARSH"; }
    void SetDefaults() override {
        name_ = "";
        radius_ = 1;
        count_ = 0;
    }
    OBJECT_CONTROLLER* CreateController() override { return new NONE; }

private:
    CORE::STRING name_;
    float radius_ = 1;
    int count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    static FUZZ_FARSH_FACTORY factory;
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
        "FARS" + std::string(reinterpret_cast<const char*>(data), size), FUZZ::TerrainPool()));
    try {
        std::unique_ptr<OBJECT_CONTROLLER> made(factory.Read(stream));
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
