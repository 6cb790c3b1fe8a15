/*
 * Checks how Instantiate copies a tree and how Transform converts, reparents and orders nodes. The
 * Link behaviour carries references in several shapes, so a copy can be compared with its source
 * field by field. Each test makes its own World first, since creating objects and instantiating
 * them work on the current world.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
// Holds a reference to an object, to a component, to a transform and to a list of objects, so each
// goes through the remap. Only members passed to v in Reflect are copied.
struct Link : Behaviour {
  ObjectRef<GameObject> target;
  ObjectRef<Link> peer;
  ObjectRef<Transform> anchor;
  std::vector<ObjectRef<GameObject>> list;
  float speed = 1;
  int runtimeOnly = 0;  // not stored: copies start fresh
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("target", target);
    v("peer", peer);
    v("anchor", anchor);
    v("list", list);
    v("speed", speed);
  }
};
}  // namespace

// The references run in both directions: A points down to B, which is cloned after it, and B
// points back up to A. The forward one resolves only because fields are copied once the whole tree
// exists.
TEST(Instantiate, RemapsReferencesInsideTheTreeAndKeepsThoseOutside) {
  World w;
  auto* outside = GameObject::Create("Outside");
  auto* root = GameObject::Create("Root");
  auto* childA = GameObject::Create("A", &root->transform());
  auto* childB = GameObject::Create("B", &childA->transform());
  childB->transform().set_localPosition({1, 2, 3});
  childB->set_layer(8);
  childB->set_tag("Finish");
  auto* la = childA->AddComponent<Link>();
  auto* lb = childB->AddComponent<Link>();
  la->target = childB;
  la->peer = lb;
  la->anchor = &root->transform();
  // One list mixes an inner and an outer target, so remapping has to decide element by element
  // instead of for the whole field.
  la->list = {childB, outside};
  la->speed = 7;
  la->runtimeOnly = 42;
  lb->target = outside;
  lb->peer = la;

  GameObject* copy = Instantiate(*root);
  ASSERT_NE(copy, root);
  Transform* cb = copy->transform().Find("A/B");
  ASSERT_NE(cb, nullptr);
  auto* ca = copy->transform().Find("A")->gameObject().GetComponent<Link>();
  auto* cbl = cb->gameObject().GetComponent<Link>();
  EXPECT_EQ(ca->target.get(), &cb->gameObject());
  EXPECT_EQ(ca->peer.get(), cbl);
  EXPECT_EQ(ca->anchor.get(), &copy->transform());
  ASSERT_EQ(ca->list.size(), 2u);
  EXPECT_EQ(ca->list[0].get(), &cb->gameObject());
  EXPECT_EQ(ca->list[1].get(), outside);
  EXPECT_EQ(cbl->target.get(), outside) << "references outside the tree are kept";
  EXPECT_EQ(cbl->peer.get(), ca);
  EXPECT_FLOAT_EQ(ca->speed, 7);
  EXPECT_EQ(ca->runtimeOnly, 0) << "fields that are not stored start fresh";
  EXPECT_EQ(cb->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(cb->gameObject().layer(), 8);
  EXPECT_EQ(cb->gameObject().tag(), "Finish");
  // The source is untouched.
  EXPECT_EQ(la->target.get(), childB);
}

// Only the object that owns the component is copied, not its parent T, so the copy of Inner hangs
// directly under P and P is its root. It becomes active because P is in the live scene.
TEST(Instantiate, ComponentOverloadReturnsTheCopysComponentUnderTheParent) {
  World w;
  auto* tpl = GameObject::CreateIn(w.assetScene(), "T");
  auto* link = GameObject::Create("Inner", &tpl->transform())->AddComponent<Link>();
  link->speed = 3;
  auto* parent = GameObject::Create("P");
  parent->transform().set_position({10, 0, 0});
  Link* copy = Instantiate(*link, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, link);
  EXPECT_FLOAT_EQ(copy->speed, 3);
  EXPECT_EQ(copy->gameObject().transform().root(), &parent->transform());
  EXPECT_TRUE(copy->gameObject().activeInHierarchy());
  EXPECT_FALSE(link->gameObject().activeInHierarchy()) << "templates never become active";
}

TEST(Instantiate, PositionAndRotationOverloadPlacesInWorldSpace) {
  World w;
  auto* tpl = GameObject::CreateIn(w.assetScene(), "T");
  auto* parent = GameObject::Create("P");
  parent->transform().set_position({0, 5, 0});
  GameObject* c = Instantiate(*tpl, Vector3(1, 1, 1), Quaternion(1, 0, 0, 0), &parent->transform());
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
  // The requested world y of 1 is kept under a parent at y = 5, so the local y is 1 - 5 = -4.
  EXPECT_NEAR(c->transform().localPosition().y, -4, 1e-5);
}

TEST(Transform, WorldAndLocalConversionsAndReparenting) {
  World w;
  auto* p = GameObject::Create("P");
  p->transform().set_position({1, 0, 0});
  p->transform().set_localEulerAngles({0, 90, 0});
  p->transform().set_localScale({2, 2, 2});
  auto* c = GameObject::Create("C", &p->transform());
  c->transform().set_localPosition({0, 0, 1});
  // Positive yaw turns +Z towards +X: the child sits at parent + 2 * right.
  Vector3 wp = c->transform().position();
  EXPECT_NEAR(wp.x, 3, 1e-5);
  EXPECT_NEAR(wp.z, 0, 1e-5);
  EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
  // The inverse undoes the scale as well: the child is 2 units away in world space, and 2 / 2
  // gives back the local z of 1.
  Vector3 back = p->transform().InverseTransformPoint(wp);
  EXPECT_NEAR(back.z, 1, 1e-5);
  // Detaching with world values kept bakes the parent's transform into the child, so x stays 3 and
  // the local scale becomes 2 * 1 = 2.
  c->transform().SetParent(nullptr, true);
  EXPECT_NEAR(c->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
  // Without keeping world values, the local x of 3 is carried over unchanged and the child moves
  // in the world instead.
  c->transform().SetParent(&p->transform(), false);
  EXPECT_NEAR(c->transform().localPosition().x, 3, 1e-5) << "local values kept";
  EXPECT_NEAR(p->transform().localEulerAngles().y, 90, 1e-3);
}

TEST(Transform, SiblingOrder) {
  World w;
  auto* p = GameObject::Create("P");
  auto* a = GameObject::Create("A", &p->transform());
  auto* b = GameObject::Create("B", &p->transform());
  auto* c = GameObject::Create("C", &p->transform());
  // The order goes from A, B, C to C, A, B, which puts A at index 1; moving B to index 0 then
  // gives B, C, A.
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &c->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
}
