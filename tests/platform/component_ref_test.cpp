#include "platform/scene/component_ref.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"

namespace vx {
namespace {

// The game's object survives a scene load and the camera does not: a handle kept on the game must
// then read as gone, also once the camera's slot holds a new object with a camera of its own.
TEST(ComponentRef, ReadsTheComponentUntilItsObjectIsDestroyed) {
  Scene scene;
  ObjectRef cameraObject = scene.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  const ComponentRef<Camera> ref(&camera);
  EXPECT_EQ(ref.Get(), &camera);
  EXPECT_TRUE(ref);
  ref->orthographicSize = 7;
  EXPECT_EQ((*ref).orthographicSize, 7);

  scene.LoadScene("main");
  scene.EndFrame();
  EXPECT_FALSE(ref);
  scene.CreateObject("new camera").AddComponent<Camera>();
  EXPECT_EQ(ref.Get(), nullptr);

  EXPECT_FALSE(ComponentRef<Camera>());
  EXPECT_FALSE(ComponentRef<Camera>(nullptr));
}

}  // namespace
}  // namespace vx
