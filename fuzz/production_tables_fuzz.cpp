// The three production files against a small world of members and a
// scene: the input is [storage bytes: u16][producer bytes: u16] followed by
// the three files. Every production number the tables could name is tried,
// then the members are linked, produce, serve the scene, and give, serve
// and take back units (a read past a
// file or a list, or a total going astray, is a finding).

#include <algorithm>

#include "fuzz_engine.h"
#include "world/arena/production.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > 1 << 16)
        return 0;
    const std::size_t storageSize = std::min<std::size_t>(data[0] | data[1] << 8, size - 4);
    const std::size_t producerSize = std::min<std::size_t>(data[2] | data[3] << 8, size - 4 - storageSize);
    const std::uint8_t* storages = data + 4;
    const std::uint8_t* producers = storages + storageSize;
    const std::uint8_t* units = producers + producerSize;
    const std::size_t unitSize = size - 4 - storageSize - producerSize;

    PRODUCTION::PRODUCTION_TABLES tables;
    tables.storages = PRODUCTION::ReadStorageKinds(storages, storageSize);
    tables.producers = PRODUCTION::ReadProducerKinds(producers, producerSize);
    tables.units = PRODUCTION::ReadUnitKinds(units, unitSize);
    if (tables.storages.size() != storageSize / 8 || tables.producers.size() != producerSize / 16 ||
        tables.units.size() != unitSize / 24)
        __builtin_trap();
    PRODUCTION::PRODUCTION_WORLD& world = PRODUCTION::Production();
    PRODUCTION::SETTINGS settings;
    settings.friendlyResources = (size & 1) != 0;
    settings.friendMasks[0] = 0b11;
    world.Load(settings, std::move(tables), 0);
    int owner = 0;
    for (int kind = 0; kind < 3; ++kind)
        for (int index = 0; index < 8; ++index) {
            const float x = static_cast<float>(owner * 700 % 9000),
                        y = static_cast<float>(owner * 300 % 5000);
            PRODUCTION::MEMBER* member = world.AddMember(owner, kind * 1000 + index, x, y, owner % 3 - 1);
            if (member != nullptr && (member->column < 0 || member->column >= PRODUCTION::kColumns))
                __builtin_trap();
            ++owner;
        }
    world.Link();
    PRODUCTION::PRODUCTION_SCENE* scene = world.AddScene(0, 1000.0f, 1000.0f, 0, 10000.0f, 5000.0f);
    for (int i = 0; i < owner; ++i)
        if (PRODUCTION::MEMBER* member = world.MemberOf(i))
            scene->AddMember(*member);
    for (int period = 0; period < 3; ++period) world.ProducePeriod();
    PRODUCTION::AMOUNTS balance{}, needs{};
    needs[0] = 5;
    scene->AddShortfall(needs, 0);
    scene->AddResource(0, 70, false, 10);
    scene->TakeResources(1, 40, true);
    scene->GetResourceBalance(balance, needs, 20);
    // Units taken, served and returned through the lists the files made.
    world.Needs() = needs;
    scene->RequestUnits(0, 7, 2, true, 30);
    scene->ServeRequest(1, 3, false, 30);
    scene->ServeRequest(1, 3, true, 30);
    scene->ReturnUnits(0, 9, 40);
    scene->FillSummary();
    for (std::int32_t amount : world.Summary(PRODUCTION::PRODUCTION_WORLD::AVAILABLE))
        if (amount < 0)
            __builtin_trap();
    scene->SetCamp(1);
    world.Unload();
    return 0;
}
