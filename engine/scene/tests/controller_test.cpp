// Controller type ids and the type list, clones, controller lists and the
// owning controller pointer.

#include <gtest/gtest.h>

#include "scene/controllers/intention.h"
#include "scene/objects/controller_list.h"
#include "scene_test_support.h"

using SCENE_TEST::Log;
using SCENE_TEST::RECORDING_CONTROLLER;
using STRINGS = std::vector<std::string>;

namespace SCENE_TEST {
// Both are defined in controller_other_unit.cpp, so the ids they return come from that unit's own
// compilation of the controller templates.
int IntentionTypeIdFromAnotherUnit();
int RecordingTypeIdFromAnotherUnit();
}  // namespace SCENE_TEST

namespace {

class ControllerTest : public ::testing::Test {
protected:
    // The log is shared by the whole test program, and entries left by an earlier test would break
    // the exact comparisons below.
    void SetUp() override { Log().clear(); }
};

// Each comparison adds 0 or 1, so a class registered twice would show up as 2.
int CountEntries(const char* name) {
    int count = 0;
    for (const CONTROLLERQHELPERS::TYPE& type : *CONTROLLERQHELPERS::GetTypeList())
        count += type.name == name;
    return count;
}

TEST_F(ControllerTest, TypeIdsCountFromZeroInRegistrationOrder) {
    CONTROLLERQHELPERS::TYPE_LIST list;
    EXPECT_EQ(CONTROLLERQHELPERS::RegisterType(list, "class A"), 0);
    EXPECT_EQ(CONTROLLERQHELPERS::RegisterType(list, "class B"), 1);
    EXPECT_EQ(CONTROLLERQHELPERS::RegisterType(list, "class C"), 2);
    EXPECT_EQ(CONTROLLERQHELPERS::RegisterType(list, "class D"), 3);
    EXPECT_EQ(list[3].name, "class D");
    EXPECT_EQ(list[3].id, 3);
    // A default-made entry has the same id as the first registered type, so an id of 0 does not by
    // itself show that a type was registered.
    EXPECT_EQ(CONTROLLERQHELPERS::TYPE().id, 0);
}

TEST_F(ControllerTest, EveryUnitReachesTheSameIdAndTheListHoldsOneEntryPerClass) {
    const int intention = INTENTION().GetTypeId();
    EXPECT_EQ(SCENE_TEST::IntentionTypeIdFromAnotherUnit(), intention);
    // The two controllers carry different tags, which shows that the id belongs to the class and
    // not to the instance.
    EXPECT_EQ(SCENE_TEST::RecordingTypeIdFromAnotherUnit(), RECORDING_CONTROLLER("x").GetTypeId());
    EXPECT_NE(DUMMY_CONTROLLER().GetTypeId(), intention);
    const CONTROLLERQHELPERS::TYPE_LIST& list = *CONTROLLERQHELPERS::GetTypeList();
    // A type id is also the index of its entry in the list.
    EXPECT_EQ(list[intention].name, "class INTENTION");
    EXPECT_EQ(list[intention].id, intention);
    EXPECT_EQ(CountEntries("class INTENTION"), 1);  // two start-up holders, one registration
    EXPECT_EQ(CountEntries("class RECORDING_CONTROLLER"), 1);
    EXPECT_EQ(INTENTION().GetTypeName(), "INTENTION6");
    EXPECT_EQ(DUMMY_CONTROLLER().GetTypeName(), "DUMMY_CONTROLLER6");
}

TEST_F(ControllerTest, ClonesAreUnattachedWithTheSameListener) {
    SCENE_TEST::LOGGING_LISTENER listener;
    RECORDING_CONTROLLER source("S");
    // The source is marked as attached so that the 0 expected in the clone proves a reset and not
    // a plain copy.
    source.attached = 1;
    source.listener = &listener;
    std::unique_ptr<OBJECT_CONTROLLER> clone(source.Clone());
    EXPECT_EQ(clone->attached, 0);
    EXPECT_EQ(clone->listener, &listener);
    EXPECT_EQ(static_cast<RECORDING_CONTROLLER&>(*clone).tag, "S");
    OBJECT owner;
    EXPECT_EQ(clone->ProcessEx(owner, EMPTYCONTROLLERPROCESSEXID{}), 1);
}

TEST_F(ControllerTest, ListsAddClonesAtEitherEnd) {
    OBJECT owner;
    CONTROLLER_LIST& list = owner.controllers;
    list.PushBack(RECORDING_CONTROLLER("B"));
    // The flag chooses the end: true adds at the front, false at the back. B goes in first, A
    // before it and C after it, which gives A, B, C.
    list.Add(RECORDING_CONTROLLER("A"), true);
    list.AddAttached(RECORDING_CONTROLLER("C"), false, owner);
    EXPECT_EQ(SCENE_TEST::ControllersOf(owner), (STRINGS{"C_TEST:A", "C_TEST:B", "C_TEST:C"}));
    EXPECT_EQ(list.Last()->value->attached, 1);
    EXPECT_EQ(static_cast<RECORDING_CONTROLLER*>(list.Last()->value)->attachedTo, &owner);
    EXPECT_EQ(list.First()->value->attached, 0);
    // Drops the entries logged while the list was filled, including the deletion of the
    // temporaries that were cloned.
    Log().clear();
    list.Remove(list.Last(), owner);
    list.Remove(list.First(), owner);
    // C was attached, so it is detached before it is deleted. A was only added, so it is deleted
    // without a detach.
    EXPECT_EQ(Log(), (STRINGS{"detach C", "delete C", "delete A"}));
}

TEST_F(ControllerTest, TheOwningPointerClonesAndDeletes) {
    CONTROLLER_PTR pointer;
    pointer.Assign(RECORDING_CONTROLLER("first"));
    // Copying the pointer clones its controller. That is why the copy still holds "first" after
    // the original is reassigned.
    CONTROLLER_PTR copy(pointer);
    EXPECT_NE(copy.Get(), pointer.Get());
    Log().clear();
    pointer.Assign(RECORDING_CONTROLLER("second"));
    EXPECT_EQ(Log(), (STRINGS{"delete first", "delete second"}));  // the old one, then the temporary
    EXPECT_EQ(static_cast<RECORDING_CONTROLLER&>(*pointer).tag, "second");
    EXPECT_EQ(static_cast<RECORDING_CONTROLLER&>(*copy).tag, "first");
}

}  // namespace
