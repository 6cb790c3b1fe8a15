/*
 * Checks that the first live component of a type is the one registered in a world, and that the
 * ComponentsUtils lookups search in the right direction. The registration tests go through
 * Service, whose counter shows that initialisation ran. Each test builds its World before any
 * object, because Instance() looks the registration up in the current world and returns null
 * without one.
 */
#include "toolkit/core/unique_instance.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "toolkit/core/components_utils.h"

namespace {

using namespace Ovix::MoxaToolkit;

struct Service : UniqueInstance<Service> {
  int awakened = 0;

 protected:
  // Counts the calls, so the test can tell that an unregistered duplicate was initialised as well.
  void AwakeInstance() override { ++awakened; }
};

TEST(UniqueInstanceTest, TheFirstRegistersASecondWarnsAndStillInitialises) {
  eng::World world;
  eng::LogCapture log;
  eng::Debug::SetStderrEnabled(false);
  EXPECT_EQ(Service::Instance(), nullptr);
  auto* a = eng::GameObject::Create("A")->AddComponent<Service>();
  // On an active object Awake runs inside AddComponent, so the order of these two lines decides
  // that A is registered and B is the duplicate.
  auto* b = eng::GameObject::Create("B")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), a);
  EXPECT_EQ(a->awakened, 1);
  EXPECT_EQ(b->awakened, 1);
  EXPECT_EQ(log.CountContaining("There is more than one instance of type "), 1);
  EXPECT_TRUE(log.Contains("Service"));
  // A destroyed instance counts as absent; the next one created takes its place.
  eng::DestroyImmediate(&a->gameObject());
  EXPECT_EQ(Service::Instance(), nullptr);
  auto* c = eng::GameObject::Create("C")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), c);
  // An inactive object registers only once it is created in the scene, when activated.
  eng::DestroyImmediate(&c->gameObject());
  auto* go = eng::GameObject::Create("D");
  go->SetActive(false);
  auto* d = go->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(Service::Instance(), d);
  eng::Debug::SetStderrEnabled(true);
}

TEST(UniqueInstanceTest, EachWorldHasItsOwnInstance) {
  eng::World outer;
  auto* a = eng::GameObject::Create("A")->AddComponent<Service>();
  {
    eng::World inner;
    EXPECT_EQ(Service::Instance(), nullptr);
  }
  // The end of the inner world makes the outer one current again, its registration untouched.
  EXPECT_EQ(Service::Instance(), a);
}

struct Part : eng::Behaviour {};

TEST(ComponentsUtilsTest, LookupsKeepLiveReferencesAndSearchOtherwise) {
  eng::World world;
  auto* root = eng::GameObject::Create("Root");
  auto* rootPart = root->AddComponent<Part>();
  auto* child = eng::GameObject::Create("Child", &root->transform());
  auto* childPart = child->AddComponent<Part>();
  auto* leaf = eng::GameObject::Create("Leaf", &child->transform())->AddComponent<Service>();
  // Sits above childPart, so the last lookup shows that a search in children does not go upwards.
  auto* rootService = root->AddComponent<Service>();

  EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Part>(*leaf), nullptr);
  EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Part>(*child), childPart);

  eng::ObjectRef<Part> ref;
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(*leaf, ref));
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*leaf, ref));
  EXPECT_EQ(ref.get(), childPart);  // the nearest ancestor
  ref = rootPart;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*leaf, ref));
  EXPECT_EQ(ref.get(), rootPart);  // a live reference is kept as is
  eng::DestroyImmediate(rootPart);
  // The root has lost its own Part, so the search has to go down to the child.
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*rootService, ref));
  EXPECT_EQ(ref.get(), childPart);  // a dead one is searched again
  eng::ObjectRef<Service> svc;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*childPart, svc));
  EXPECT_EQ(svc.get(), leaf);
}

}  // namespace
