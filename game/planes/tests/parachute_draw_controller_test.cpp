// The parachute's draw controller over a model built in code: the "Up" and
// "Down" figures shown by the parachutist's state, torn cargo keeping what
// it showed, and a model without either left alone.

#include <gtest/gtest.h>

#include <memory>

#include "planes/crew/parachute_draw_controller.h"
#include "planes/crew/parachutist.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"

namespace {

using PLANES::PARA_DRAW_CNTRL;
using PLANES::PARACHUTER;

// The name goes on the render object, not on the OBJECT itself. The child is handed to its parent
// by AdoptChild, so the tests keep only a plain pointer and never delete it.
OBJECT* Named(OBJECT& parent, const char* name) {
    auto* child = new OBJECT;
    child->SetRenderObject(new RDUMMY(name));
    return parent.AdoptChild(child);
}

// A copy of a parachutist driven to a state by its owner's records.
class PARA_STATES {
public:
    PARA_STATES() {
        // The last byte is the kind, 2 for cargo; a kind above 2 would give a null copy.
        const std::uint8_t creation[PARACHUTER::kCreationRecordSize] = {0x02, 0, 0xFF, 0xFF, 0,
                                                                        0,    0, 0,    0,    2};
        copy = PARACHUTER::FromCreationRecord(creation, sizeof creation, 0);
        // Starting from the copy's own record keeps the other fields valid, so Set changes only
        // the state byte.
        record = copy->StateRecord();
    }
    void Set(int state) {
        record[18] = static_cast<std::uint8_t>(state);
        // Client 0 must match the one given at creation, since records from another client are
        // refused. A failed ASSERT_TRUE leaves only Set, and the test itself runs on.
        ASSERT_TRUE(copy->ApplyState(record.data(), record.size(), 0));
    }
    std::unique_ptr<PARACHUTER> copy;
    PARACHUTER::STATE_RECORD record{};
};

TEST(ParachuteDrawController, TheStateShowsTheCanopyOrTheLandedFigureAndTornCargoKeepsIt) {
    OBJECT model;
    OBJECT* up = Named(model, "Up");
    // A child under "Up" shows that hiding reaches the nested figure, while UpObjects still counts
    // 1 because the child bears another name.
    OBJECT* figure = Named(*up, "Figure");
    OBJECT* down = Named(model, "Down");
    PARA_STATES para;
    // The controller gets a raw pointer, so para is declared first and outlives it.
    PARA_DRAW_CNTRL draw(para.copy.get());
    draw.Attach(model);
    EXPECT_EQ(draw.UpObjects(), 1);
    EXPECT_EQ(draw.DownObjects(), 1);
    draw.Process(model);  // free fall: neither
    EXPECT_TRUE(up->IsHidden());
    EXPECT_TRUE(down->IsHidden());
    EXPECT_TRUE(figure->IsHidden());
    para.Set(PARACHUTER::kOpening);
    draw.Process(model);
    EXPECT_FALSE(up->IsHidden());
    EXPECT_TRUE(down->IsHidden());
    EXPECT_EQ(draw.ShownState(), PARACHUTER::kOpening);
    para.Set(PARACHUTER::kLanded);
    draw.Process(model);
    EXPECT_TRUE(up->IsHidden());
    EXPECT_FALSE(down->IsHidden());
    // Torn must follow landed here: ShownState stays at kLanded, so the last figure shown remains.
    para.Set(PARACHUTER::kTorn);
    draw.Process(model);
    EXPECT_TRUE(up->IsHidden());
    EXPECT_FALSE(down->IsHidden()) << "torn cargo keeps what it showed";
    EXPECT_EQ(draw.ShownState(), PARACHUTER::kLanded);
}

TEST(ParachuteDrawController, AModelWithoutUpOrDownIsDrawnUnchanged) {
    OBJECT model;
    OBJECT* figure = Named(model, "Figure");
    PARA_STATES para;
    PARA_DRAW_CNTRL draw(para.copy.get());
    draw.Attach(model);
    for (int state : {0, 1, 3, 5}) {
        // State 0 applies no record, which tests the copy just as it was created.
        if (state > 0)
            para.Set(state);
        EXPECT_EQ(draw.Process(model), 1);
        EXPECT_FALSE(figure->IsHidden()) << state;
        EXPECT_FALSE(model.IsHidden());
    }
}

}  // namespace
