// Component and service lookups by type: exact types, bases, side interfaces, destroyed ones.
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using namespace eng;

// Checks how components are found by type on one object, up through its parents and down through
// its children, and how a world hands out one service per type. The structs below are the cases:
// shared bases, a side interface, a virtual base, a private base and a type that no component
// derives from. Every test makes its World first, because GameObject::Create without a parent puts
// the object into World::Get().scene().
struct Shape : Behaviour {};
struct Circle : Shape {};
struct Square : Shape {};
struct Other : Behaviour {};
struct IDrawable {
  virtual ~IDrawable() = default;
  virtual int Draw() const = 0;
};
struct IVirtualBase {
  virtual ~IVirtualBase() = default;
};
struct IViaVirtual : virtual IVirtualBase {};
struct Sprite : Shape, IDrawable, IViaVirtual {
  int Draw() const override { return 7; }
};
struct Hidden {
  virtual ~Hidden() = default;
};
// AddAncestry follows public bases only, so this type's ancestry has no bit for Hidden although
// the object contains one.
struct Secretive : Behaviour, private Hidden {};
struct Counter {
  int n = 0;
};

TEST(ComponentLookup, FindsExactTypesBasesAndSideInterfacesInCreationOrder) {
  World w;
  auto* go = GameObject::Create("G");
  // The order of these calls fixes the results below: Other comes first, so it answers for
  // Behaviour and Component, while a search for Shape passes it over and yields square.
  auto* other = go->AddComponent<Other>();
  auto* square = go->AddComponent<Square>();
  auto* circle = go->AddComponent<Circle>();
  auto* sprite = go->AddComponent<Sprite>();
  go->AddComponent<Secretive>();

  EXPECT_EQ(go->GetComponent<Other>(), other);
  EXPECT_EQ(go->GetComponent<Circle>(), circle);
  EXPECT_EQ(go->GetComponent<Shape>(), square) << "a base finds the first derived component";
  EXPECT_EQ(go->GetComponent<Behaviour>(), other);
  EXPECT_EQ(go->GetComponent<Component>(), other);
  EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{square, circle, sprite}));
  ASSERT_EQ(go->GetComponent<IDrawable>(), static_cast<IDrawable*>(sprite)) << "a side interface";
  EXPECT_EQ(go->GetComponent<IDrawable>()->Draw(), 7);
  EXPECT_EQ(go->GetComponent<IVirtualBase>(), static_cast<IVirtualBase*>(sprite)) << "through a virtual base";
  EXPECT_EQ(go->GetComponent<Hidden>(), nullptr) << "a private base is not reachable";
  EXPECT_EQ(go->GetComponent<Counter>(), nullptr);

  w.DestroyImmediate(square);
  EXPECT_EQ(go->GetComponent<Shape>(), circle) << "destroyed components are skipped";
}

TEST(ComponentLookup, ParentAndChildLookupsWalkTheTree) {
  World w;
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid", &root->transform());
  auto* leaf = GameObject::Create("Leaf", &mid->transform());
  auto* rootShape = root->AddComponent<Square>();
  auto* leafShape = leaf->AddComponent<Circle>();
  EXPECT_EQ(leaf->GetComponentInParent<Square>(), rootShape);
  EXPECT_EQ(leaf->GetComponentInParent<Shape>(), leafShape) << "the object itself comes first";
  EXPECT_EQ(root->GetComponentInChildren<Circle>(), leafShape);
  EXPECT_EQ(root->GetComponentsInChildren<Shape>(), (std::vector<Shape*>{rootShape, leafShape}));
  // Leaf's own flag stays true; it counts as inactive because an ancestor is.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Circle>(), nullptr) << "inactive branches are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Circle>(true), leafShape);
}

TEST(WorldLookup, ServicesAreOnePerTypeAndPerWorld) {
  World a;
  Counter& ca = a.Service<Counter>();
  ca.n = 3;
  EXPECT_EQ(&a.Service<Counter>(), &ca);
  {
    // b is destroyed at the end of this block, so the last check also shows that its end leaves
    // a's counter at 3.
    World b;
    EXPECT_EQ(b.Service<Counter>().n, 0) << "another world has its own";
  }
  EXPECT_EQ(a.Service<Counter>().n, 3);
}

}  // namespace
