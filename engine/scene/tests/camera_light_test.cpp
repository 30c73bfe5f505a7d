// Cameras (the bound camera, RCAMERA6 records, projections, shared
// parameters) and lights (the active light list, RLIGHT6 and RLIGHT10).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "mesh_test_support.h"
#include "render/frontend/active_lights.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/light.h"

using namespace SCENE_TEST;

namespace {

// With ownSettings at 1 the projection uses the camera's own distances in place of the global
// ones. The camera shares ownership of the reference-counted parameters.
RCAMERA* NewCamera(float nearDistance = 1.0f) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = nearDistance;
    parameters->farDistance = 1000.0f;
    parameters->ownSettings = 1;
    return new RCAMERA("camera", parameters);
}

// Copies the four bytes as the machine holds them, zeros included.
std::string Float32(float value) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &value, 4);
    return out;
}

class CameraTest : public SceneFixture {};

// The cameras differ in their z position, 0 and 100, so the translation row of the camera matrix
// tells which one was used.
TEST_F(CameraTest, TheFirstCameraVisitedWinsUnlessAnIndexChoosesAnother) {
    OBJECT_HOLDER first(MakeObject(NewCamera(), 0, 0, 0));
    OBJECT_HOLDER second(MakeObject(NewCamera(), 0, 0, 100));
    SCENE scene;
    scene.AddObject(first.get());
    scene.AddObject(second.get());
    ASSERT_EQ(scene.GetCameras().Count(), 2);
    scene.Render(0);
    EXPECT_FLOAT_EQ(scene.GetCameraMatrix().m[3][2], 0.0f);
    EXPECT_FLOAT_EQ(scene.GetCameraMatrix().m[2][2], -1.0f);  // Z row negated
    scene.currentCamera = 1;
    scene.Render(0);
    EXPECT_FLOAT_EQ(scene.GetCameraMatrix().m[3][2], 100.0f);
    // Cameras are bound only during Render; none may remain bound after it.
    EXPECT_EQ(BoundCameraCount(), 0);
    scene.currentCamera = 5;  // out of range: the first visited again
    scene.Render(0);
    EXPECT_FLOAT_EQ(scene.GetCameraMatrix().m[3][2], 0.0f);
    // Taking an object out also takes its camera off the scene's list.
    scene.RemoveObject(first.get());
    EXPECT_EQ(scene.GetCameras().Count(), 1);
    scene.RemoveObject(second.get());
}

TEST_F(CameraTest, ACamera6RecordGivesItsScaleAndTheGlobalSettingsOverrideIt) {
    // An angle of pi / 2, then the near and far distances. Half the angle is 45 degrees, whose
    // tangent is 1, so the scale read is 1.
    File().Raw("cam", "ROBJECT", "RCAMERA6", Float32(3.14159265f / 2) + Float32(1.0f) + Float32(1000.0f));
    std::unique_ptr<ROBJECT> robject(ReadRecord("object.o6", "cam", "RCAMERA6"));
    auto* camera = dynamic_cast<RCAMERA*>(robject.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetTypeName(), "RCAMERA6");
    EXPECT_EQ(camera->name, "cam");
    EXPECT_NEAR(camera->Projected()->scale, 1.0f, 1e-6);
    EXPECT_EQ(camera->Projected()->autoAspect, 1);
    MATRIX4 m;
    camera->Projected()->GetProjection(m);
    // Without ownSettings the record's scale and distances are passed over. 45 * 0.0027777778 * pi
    // is 22.5 degrees in radians, half of a 45 degree view, which gives about 2.414.
    EXPECT_FLOAT_EQ(m.m[0][0], 1.0f / std::tan(45.0f * 0.0027777778f * 3.14159265f));
    // With the next element this maps depth 66 to 0 and depth 6666 to 1 once divided by w, which
    // m[2][3] sets to the depth.
    EXPECT_FLOAT_EQ(m.m[2][2], 6666.0f / (6666.0f - 66.0f));
    EXPECT_FLOAT_EQ(m.m[3][2], -66.0f * 6666.0f / (6666.0f - 66.0f));
    EXPECT_FLOAT_EQ(m.m[2][3], 1.0f);
    const RENDER::SCREEN_RECT& rect = RENDER::GetScreenRect();
    // The automatic aspect multiplies by width over height: on a 640 by 480 rectangle, m[1][1] is
    // 4 / 3 of m[0][0].
    EXPECT_FLOAT_EQ(m.m[1][1], m.m[0][0] * (rect.right - rect.left) / (rect.bottom - rect.top));
    // From here the camera's own values count, so the same call gives scale 1 and a depth factor
    // of 1000 / 999.
    camera->Projected()->ownSettings = 1;
    camera->Projected()->autoAspect = 0;
    camera->Projected()->nearDistance = 1.0f;
    camera->Projected()->farDistance = 1000.0f;
    camera->Projected()->scale = 1.0f;
    camera->Projected()->GetProjection(m);
    EXPECT_FLOAT_EQ(m.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m.m[2][2], 1000.0f / 999.0f);
}

TEST_F(CameraTest, AShortCameraRecordRaises) {
    // Four bytes where the record needs twelve.
    File().Raw("cam", "ROBJECT", "RCAMERA6", Float32(1.0f));
    // The delete frees the object if the read wrongly succeeds.
    EXPECT_THROW(delete ReadRecord("object.o6", "cam", "RCAMERA6"), CORE::IOException);
}

TEST_F(CameraTest, CopiesOfACameraShareOneParameterBlock) {
    std::unique_ptr<RCAMERA> camera(NewCamera());
    std::unique_ptr<ROBJECT> copy(camera->Clone());
    std::unique_ptr<ROBJECT> copy2(copy->Clone());
    camera->Projected()->scale = 3.0f;
    EXPECT_FLOAT_EQ(static_cast<RCAMERA*>(copy.get())->Projected()->scale, 3.0f);
    EXPECT_FLOAT_EQ(static_cast<RCAMERA*>(copy2.get())->Projected()->scale, 3.0f);
    // One reference each for the camera, its copy and the copy's copy.
    EXPECT_EQ(camera->Projected()->GetRefCount(), 3);
}

TEST(CameraParametersTest, OrthogonalAndDefaultProjections) {
    GCPTR<CAM_PARAMS_ORTHOGONAL> flat(new CAM_PARAMS_ORTHOGONAL());
    flat->horizontalScale = 2.0f;
    flat->verticalScale = 4.0f;
    flat->nearDistance = 1.0f;
    flat->farDistance = 3.0f;
    MATRIX4 m;
    flat->GetProjection(m);
    EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(m.m[1][1], 4.0f);
    // The depth factor is 1 / (3 - 1) and the offset -1 / (3 - 1), so depth 1 maps to 0 and depth
    // 3 to 1. There is no division by depth, hence the 1 in the corner.
    EXPECT_FLOAT_EQ(m.m[2][2], 0.5f);
    EXPECT_FLOAT_EQ(m.m[3][2], -0.5f);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
    // The base parameters project nothing and give the identity, compared here byte for byte.
    GCPTR<CAM_PARAMS> plain(new CAM_PARAMS());
    plain->GetProjection(m);
    EXPECT_EQ(std::memcmp(&m, &MATRIX4::Identity, sizeof(m)), 0);
}

// ---- lights ----

class LightTest : public SceneFixture {
protected:
    // The size of 2 is the range that registration scales.
    GCPTR<RENDER::LIGHT> NewLight() {
        RENDER::LIGHT_DESC desc;
        desc.lightClass = "VERTEX";
        desc.size = 2.0f;
        return GCPTR<RENDER::LIGHT>(RENDER::GetInterface()->CreateLight(desc));
    }
};

TEST_F(LightTest, UnregisteringRemovesEveryEntryAndAlwaysSwitchesOff) {
    GCPTR<RENDER::LIGHT> light = NewLight();
    GCPTR<RENDER::LIGHT> other = NewLight();
    MATRIX4 scaled = MATRIX4::Identity;
    scaled.m[0][0] = 3.0f;
    LIGHTS::Register(light, scaled);
    LIGHTS::Register(other, MATRIX4::Identity);
    // The same light is listed a second time with another matrix, on the far side of the other
    // light, so removal has to search the whole list.
    LIGHTS::Register(light, MATRIX4::Identity);
    EXPECT_EQ(LIGHTS::GetList().Count(), 3);
    LIGHTS::Unregister(light);
    ASSERT_EQ(LIGHTS::GetList().Count(), 1);
    EXPECT_EQ(LIGHTS::GetList()[0], other.Get());
    // Drops the switch-off logged by the first removal, so the count of one below belongs to the
    // second.
    RENDER_TESTING::CallLog().Clear();
    LIGHTS::Unregister(light);  // not listed: still switched off
    EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("Light.SwitchOff").size(), 1u);
    EXPECT_EQ(LIGHTS::GetList().Count(), 1);
    LIGHTS::Unregister(other);
    EXPECT_TRUE(LIGHTS::GetList().IsEmpty());
}

// The absolute value is taken after summing: column 1 gives -5 + 1 = -4, so the range is 2 * 4 =
// 8. Summing absolute values would give 6 and a range of 12.
TEST_F(LightTest, RegistrationScalesTheRangeByTheLargestColumnSum) {
    GCPTR<RENDER::LIGHT> light = NewLight();
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][1] = -5.0f;  // column 1 sums to -4
    LIGHTS::Register(light, m);
    EXPECT_FLOAT_EQ(light->scaledRange, 8.0f);
    // The matrix itself is kept as it was given.
    EXPECT_EQ(light->transform.m[0][1], -5.0f);
    LIGHTS::Unregister(light);
}

// Three letters, the size, three color bytes, the intensity, two cone angles and a texture index
// make 26 bytes. An extra of zero or more adds the two bytes that RLIGHT10 needs.
std::string LightRecord(char type, float intensity, int extra) {
    std::string out;
    out += type;
    out += 'I';
    out += 'C';
    out += Float32(7.5f);
    out += '\xFF';
    out += '\x80';
    // Appended as a character, because an empty-looking string literal would add nothing.
    out += '\0';
    out += Float32(intensity);
    out += Float32(0.5f);
    out += Float32(0.8f);
    // An index of -1 means no texture, which is why GetTexture answers null for these records.
    SCENE_TESTING::PutInt32(out, -1);
    if (extra >= 0)
        SCENE_TESTING::PutInt16(out, extra);
    return out;
}

TEST_F(LightTest, Light6AndLight10RecordsReadTheSameDescription) {
    File()
        .Raw("six", "ROBJECT", "RLIGHT6", LightRecord('S', 2.0f, -1))
        .Raw("ten", "ROBJECT", "RLIGHT10", LightRecord('S', 2.0f, 3));
    for (const auto& [entry, className] : {std::pair{"six", "RLIGHT6"}, std::pair{"ten", "RLIGHT10"}}) {
        SCOPED_TRACE(className);
        std::unique_ptr<ROBJECT> robject(ReadRecord("object.o6", entry, className));
        auto* light = dynamic_cast<RLIGHT*>(robject.get());
        ASSERT_NE(light, nullptr);
        // An RLIGHT10 record makes the same class, so both report RLIGHT6.
        EXPECT_EQ(light->GetTypeName(), "RLIGHT6");
        ASSERT_NE(light->GetDeviceLight(), nullptr);
        const RENDER::LIGHT_DESC& desc = light->GetDeviceLight()->desc;
        EXPECT_EQ(desc.type, 2);
        EXPECT_EQ(desc.attenuation, 1);
        EXPECT_EQ(desc.secondSwitch, 1);
        EXPECT_EQ(desc.lightClass, "VERTEX");
        // Each color byte is divided by 255 and multiplied by the intensity: 0xFF gives 2, and
        // 0x80 gives 128 / 255 * 2, about 1.004.
        EXPECT_FLOAT_EQ(desc.color.x, 2.0f);
        EXPECT_NEAR(desc.color.y, 1.004f, 0.0001f);
        EXPECT_FLOAT_EQ(desc.color.z, 0.0f);
        EXPECT_FLOAT_EQ(desc.size, 7.5f);
        EXPECT_FLOAT_EQ(desc.coneAngle1, 0.5f);
        EXPECT_FLOAT_EQ(desc.coneAngle2, 0.8f);
        EXPECT_EQ(light->GetTexture(), nullptr);
    }
}

// The first letter chooses the type, the second the attenuation and the third the second switch.
// Unknown letters fall back to 0 in all three.
TEST(LightRecordTest, LettersMapToTypesAndSwitches) {
    unsigned char record[26] = {};
    int texture = 0;
    const struct {
        char letters[3];
        int type, attenuation, second;
    } cases[] = {{{'O', 'N', 'N'}, 0, 0, 0},
                 {{'D', 'I', 'C'}, 1, 1, 1},
                 {{'S', 'N', 'C'}, 2, 0, 1},
                 {{'?', '?', '?'}, 0, 0, 0}};
    for (const auto& c : cases) {
        // The letters have no terminator, so exactly three bytes are copied to the front of an
        // otherwise zero record.
        std::memcpy(record, c.letters, 3);
        const RENDER::LIGHT_DESC desc = DecodeLightRecord(record, &texture);
        EXPECT_EQ(desc.type, c.type);
        EXPECT_EQ(desc.attenuation, c.attenuation);
        EXPECT_EQ(desc.secondSwitch, c.second);
    }
}

TEST_F(LightTest, ALightIsActiveOnlyWhileAttachedAndItsCloneHasItsOwnDeviceLight) {
    File().Raw("lamp", "ROBJECT", "RLIGHT6", LightRecord('O', 1.0f, -1));
    OBJECT_HOLDER object(MakeObject(ReadRecord("object.o6", "lamp", "RLIGHT6")));
    auto* light = static_cast<RLIGHT*>(object->robject);
    SCENE scene;
    // Attached by hand, outside a frame, to see the light in the list; Render attaches and
    // detaches by itself.
    light->Attach(&scene, object.get());
    ASSERT_EQ(LIGHTS::GetList().Count(), 1);
    EXPECT_EQ(LIGHTS::GetList()[0], light->GetDeviceLight());
    light->Detach();
    EXPECT_TRUE(LIGHTS::GetList().IsEmpty());
    scene.AddObject(object.get());
    scene.Render(0);
    EXPECT_TRUE(LIGHTS::GetList().IsEmpty());  // detached at the end of the frame
    std::unique_ptr<ROBJECT> copy(light->Clone());
    // Unregister removes every entry of a device light, so a shared one would let one copy switch
    // off the other.
    EXPECT_NE(static_cast<RLIGHT*>(copy.get())->GetDeviceLight(), light->GetDeviceLight());
    scene.RemoveObject(object.get());
}

// A scene drawn after another shines the lights the first showed in its
// last frame, where they stood, and only while the scope lives; the device
// light outlives the object the first scene showed it on.
TEST_F(LightTest, TheLightsAnotherSceneShowedShineAgainWhileTheScopeLives) {
    File().Raw("lamp", "ROBJECT", "RLIGHT6", LightRecord('O', 1.0f, -1));
    OBJECT_HOLDER object(MakeObject(ReadRecord("object.o6", "lamp", "RLIGHT6")));
    OBJECT_HOLDER hidden(MakeObject(ReadRecord("object.o6", "lamp", "RLIGHT6")));
    MATRIX4 at = MATRIX4::Identity;
    // The translation row, which must come back unchanged when the light shines again.
    at.m[3][0] = 5.0f, at.m[3][1] = 6.0f, at.m[3][2] = 7.0f;
    object->SetLocalMatrix(at);
    const int key = 0;
    // This lamp is in the scene too but is not shown, so the scope below must list one light and
    // not two.
    hidden->SetHiddenBy(true, &key);
    SCENE main, near;
    main.AddObject(object.get());
    main.AddObject(hidden.get());
    main.Render(0);
    ASSERT_TRUE(LIGHTS::GetList().IsEmpty());
    // A counted reference keeps the device light alive here, so the comparison after the object is
    // gone is valid.
    GCPTR<RENDER::LIGHT> device(static_cast<RLIGHT*>(object->robject)->GetDeviceLight());
    main.RemoveObject(object.get());
    main.RemoveObject(hidden.get());
    // The lamp's object is released before the scope opens, so the scene has to remember the light
    // and its place without it.
    object.reset();
    {
        const SHOWN_LIGHTS_SCOPE lit(main);
        ASSERT_EQ(LIGHTS::GetList().Count(), 1);
        EXPECT_EQ(LIGHTS::GetList()[0], device.Get());
        EXPECT_EQ(device->transform.m[3][0], 5.0f);
        EXPECT_EQ(device->transform.m[3][2], 7.0f);
        // Draws the other scene while the carried light is listed.
        near.Render(0);
    }
    EXPECT_TRUE(LIGHTS::GetList().IsEmpty());
    // Both lamps have left the scene, and this frame replaces what the scene remembered with an
    // empty set.
    main.Render(0);  // a frame without the lamp carries none
    const SHOWN_LIGHTS_SCOPE none(main);
    EXPECT_TRUE(LIGHTS::GetList().IsEmpty());
}

TEST_F(LightTest, AShortLightRecordRaises) {
    // The same bytes make a complete RLIGHT6 record; only the two extra bytes are missing.
    File().Raw("lamp", "ROBJECT", "RLIGHT10", LightRecord('O', 1.0f, -1));  // 26 of 28 bytes
    EXPECT_THROW(delete ReadRecord("object.o6", "lamp", "RLIGHT10"), CORE::IOException);
}

}  // namespace
