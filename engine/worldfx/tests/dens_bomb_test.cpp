// Scatter bombs and their flying pieces.

#include "worldfx/dens_bomb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "destruction_test_support.h"

using namespace DESTRUCTION_TEST;
using PIECE = DENS_BOMB_CONTROLLER::PIECE_CONTROLLER;

namespace {

// Fixture for the bombs and their pieces. Models are put into a table under a file name, so that a
// bomb finds them without a file on disk, and controllers are reached through the list of the
// object that carries them.
class DensBombTest : public DestructionTest {
protected:
    // An explosion model: a dummy root with the named dummy children.
    void PutModel(const char* file, std::initializer_list<OBJECT*> children) {
        OBJECT_HOLDER model(MakeObject("root"));
        // The children come in as plain pointers, and the model takes them over.
        for (OBJECT* child : children) model->AdoptChild(child);
        Models()[file] = std::move(model);
    }
    PIECE& Attach(OBJECT& piece, const PIECE& controller) {
        // Returns the controller held in the object's list, not the temporary passed in, so the
        // reference ends with the piece or with its removal from the list.
        return *dynamic_cast<PIECE*>(piece.controllers.AddAttached(controller, false, piece)->value);
    }
    static int CountBombs(OBJECT& owner) {
        int count = 0;
        // The comparison adds 1 for a bomb and 0 for another controller.
        for (OBJECT_CONTROLLER* controller : owner.controllers)
            count += controller->GetTypeName() == "C_DENS_BOMB";
        return count;
    }
};

}  // namespace

TEST_F(DensBombTest, APieceIsThrownAwayFromTheCentreByPowerOverMass) {
    OBJECT_HOLDER piece(MakeObject("p", {{"Mass", "50"}, {"VarMass", "0"}}));
    piece->SetLocalMatrix(At(10, 0, 0));
    // Spread 0 leaves the per-axis factors at 1.
    PIECE& thrown = Attach(*piece, PIECE(1, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, 100, -1, 0));
    // Power 100 over mass 50 is 2, and twice that is expected along x, the direction from the
    // centre at 0 to the piece at 10.
    EXPECT_FLOAT_EQ(thrown.pieceVelocity.x, 4.0f);
    EXPECT_EQ(thrown.pieceVelocity.y, 0.0f);
    // The vertical part is checked as a range, a small downward speed of at most 0.2 being
    // accepted.
    EXPECT_LE(thrown.pieceVelocity.z, 0.0f);
    EXPECT_GE(thrown.pieceVelocity.z, -0.2f);
    EXPECT_EQ(thrown.mass, 50.0f);
    EXPECT_EQ(thrown.gravityFactor, 15.0f);

    // With the default spread each axis is scaled by 0.6 to 1.4 and the
    // bomb's velocity is added.
    OBJECT_HOLDER spread(MakeObject("p", {{"Mass", "50"}, {"VarMass", "0"}}));
    spread->SetLocalMatrix(At(10, 0, 0));
    PIECE& scattered = Attach(*spread, PIECE(1, VECTOR3{0, 0, 0}, VECTOR3{0, 7, 0}, 100, -1, -1));
    // The random factor moves the 4 of the first piece to between 2.4 and 5.6.
    EXPECT_GE(scattered.pieceVelocity.x, 4.0f * 0.6f);
    EXPECT_LE(scattered.pieceVelocity.x, 4.0f * 1.4f);
    // Exact in spite of the spread: the piece has no offset from the centre along y, so the factor
    // scales 0 and only the bomb's own 7 remains.
    EXPECT_EQ(scattered.pieceVelocity.y, 7.0f);
}

TEST_F(DensBombTest, AVerticalBounceKeepsTheBounceShareAndHalvesTheSpin) {
    OBJECT_HOLDER piece(MakeObject("p", {{"Bounce", "30"}}));
    piece->SetLocalMatrix(At(0, 0, 0.5f));
    PIECE& falling = Attach(*piece, PIECE(1, VECTOR3{5, 0, 0}, VECTOR3{0, 0, 0}, 0, 0, 0));
    // Set after attaching, because attaching computes a velocity of its own.
    falling.pieceVelocity = VECTOR3{0, 0, -10};
    const VECTOR3 spin = falling.angularVelocity;
    // The clock starts at 100, so this step lasts 0.1 s. At speed 10 the piece falls about 1 from
    // a height of 0.5 and must meet the ground.
    SetTime(100.1);
    EXPECT_EQ(falling.Process(*piece), 1);
    // A Bounce of 30 is a percentage: 10 downwards becomes 3 upwards.
    EXPECT_FLOAT_EQ(falling.pieceVelocity.z, 3.0f);
    EXPECT_FLOAT_EQ(falling.angularVelocity.x, spin.x * 0.5f);
    EXPECT_EQ(falling.landed, 1);
    // The piece is put back on the ground, not left below it.
    EXPECT_NEAR(piece->localMatrix.m[3][2], 0.0f, 1e-6);
}

TEST_F(DensBombTest, ALandedPieceEndsTwelveSecondsAfterItWasMade) {
    OBJECT_HOLDER landed(MakeObject("p"));
    OBJECT_HOLDER flying(MakeObject("q"));
    // High enough that it cannot land within the times tested.
    flying->SetLocalMatrix(At(0, 0, 1.0e6f));
    PIECE& resting = Attach(*landed, PIECE(1, VECTOR3{5, 0, 0}, VECTOR3{0, 0, 0}, 0, 0, 0));
    PIECE& high = Attach(*flying, PIECE(1, VECTOR3{5, 0, 0}, VECTOR3{0, 0, 0}, 0, 0, 0));
    // Set by hand, so that only the age decides. The pieces are made at time 100 and the limit
    // falls at 112, between the two times below.
    resting.landed = 1;
    SetTime(111.9);
    EXPECT_EQ(resting.Process(*landed), 1);
    SetTime(112.1);
    EXPECT_EQ(resting.Process(*landed), 0);
    // Past the same age, but still in the air, so it goes on.
    EXPECT_EQ(high.Process(*flying), 1);
}

TEST_F(DensBombTest, TwoBombsOnOneObjectMakeOneExplosionAndKeptChildrenStay) {
    PutModel("boom.o6", {MakeDummy("AE_light"), MakeDummy("plate", {{"Unmovable", ""}}), MakeDummy("shard")});
    OBJECT_HOLDER owner(MakeObject("house"));
    const DENS_BOMB_CONTROLLER bomb("boom.o6", VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, 50);
    owner->controllers.AddAttached(bomb, false, *owner);
    owner->controllers.AddAttached(bomb, false, *owner);
    // The second bomb must not remain in the list beside the first.
    EXPECT_EQ(CountBombs(*owner), 1);
    EXPECT_TRUE(owner->IsHidden());
    Flush();
    // The model and the one thrown piece.
    ASSERT_EQ(scene->GetCamDependedObjects().Count(), 2);
    OBJECT* model = nullptr;
    for (OBJECT* object : scene->GetCamDependedObjects())
        if (object->GetChildCount() == 3)
            model = object;
    ASSERT_NE(model, nullptr);
    int shown = 0;
    for (OBJECT* child : model->children) {
        const bool kept = child->robject->name != "shard";
        // The light and the unmovable plate stay visible in the model; the shard is hidden there,
        // because a separate piece now flies in its place.
        EXPECT_EQ(child->hideSet.IsEmpty(), kept) << child->robject->name.c_str();
        shown += kept;
    }
    EXPECT_EQ(shown, 2);
    auto* active = dynamic_cast<DENS_BOMB_CONTROLLER*>(owner->controllers.First()->value);
    EXPECT_EQ(active->livePieces, 1);
    EXPECT_EQ(active->Process(*owner), 1);
    EXPECT_EQ(active->Process(*owner), 1);
    // Long after the explosion, so that only the living piece can keep the bomb going.
    SetTime(200.0);
    EXPECT_EQ(active->Process(*owner), 1);  // a piece still lives
}

TEST_F(DensBombTest, ABombWhoseModelDoesNotLoadEndsQuietly) {
    // An empty name, a name that is not in the table and a path that leads out of the folder must
    // all end the same way.
    for (const char* file : {"", "missing.o6", "..\\outside.o6"}) {
        OBJECT_HOLDER owner(MakeObject("house"));
        auto* node = owner->controllers.AddAttached(
            DENS_BOMB_CONTROLLER(file, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, 50), false, *owner);
        ASSERT_NE(node, nullptr);
        // Attaching still succeeds; the bomb reports its end by answering 0 at its first step.
        EXPECT_EQ(node->value->Process(*owner), 0) << file;
    }
    auto made = ReadKeywordFile("C_DENS_BOMB", "anything");
    EXPECT_EQ(dynamic_cast<DENS_BOMB_CONTROLLER&>(*made).modelFile, "");
}

TEST_F(DensBombTest, ABurstingPieceEndsAtItsFirstImpactAndThrowsItsChildren) {
    OBJECT_HOLDER piece(MakeObject("p", {{"Explodable", "sub*"}}));
    piece->AdoptChild(MakeObject("sub1"));
    piece->AdoptChild(MakeObject("other"));
    piece->SetLocalMatrix(At(0, 0, 0.5f));
    PIECE& bursting = Attach(*piece, PIECE(1, VECTOR3{5, 0, 0}, VECTOR3{0, 0, 0}, 10, 0, 0));
    // The pattern matches sub1 and not other, so one name is kept.
    ASSERT_EQ(bursting.ownNames.Count(), 1);
    bursting.pieceVelocity = VECTOR3{0, 0, -10};
    SetTime(100.1);
    // The same fall as in the bounce test, but the answer is 0: the piece ends instead of
    // bouncing.
    EXPECT_EQ(bursting.Process(*piece), 0);
    Flush();
    // Just the matched child becomes a new object in the scene.
    EXPECT_EQ(scene->GetCamDependedObjects().Count(), 1);
}

TEST_F(DensBombTest, AnExplodablePatternWithoutMatchIsFatal) {
    OBJECT_HOLDER piece(MakeObject("p", {{"Explodable", "nothing*"}}));
    piece->AdoptChild(MakeObject("sub1"));
    // The check runs in a child process, as the fatal error ends it. The star is escaped because
    // the expected text is a regular expression.
    EXPECT_EXIT(Attach(*piece, PIECE(1, VECTOR3{5, 0, 0}, VECTOR3{0, 0, 0}, 10, 0, 0)),
                ::testing::ExitedWithCode(3), "nothing\\*: no objects found");
}
