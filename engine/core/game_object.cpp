/*
 * Builds, moves and tears down the tree of objects. Ownership runs downwards: a scene holds its
 * roots, a transform its child objects, an object its components. Additions, moves and activation
 * changes are made in the tree first and then reported to the world, if there is one; it hears of
 * components only when their scene is live.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(Scene* scene, const std::string& name) : transform_(this), scene_(scene) { set_name(name); }

GameObject::~GameObject() {
  // Children first, then components, each handle dying with its object.
  while (!transform_.children_.empty()) transform_.children_.pop_back();
  while (!components_.empty()) components_.pop_back();
  transform_.Kill();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  if (parent) {
    // The child takes its parent's scene, which need not be the live one.
    auto owned = std::unique_ptr<GameObject>(new GameObject(parent->gameObject().scene_, name));
    GameObject* go = owned.get();
    go->transform_.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    parent->gameObject().TouchStructure();
    go->transform_.MarkDirty();
    if (World* w = go->world()) w->OnActivationChanged(*go);
    return go;
  }
  return CreateIn(World::Get().scene(), name);
}

GameObject* GameObject::CreateIn(Scene& scene, const std::string& name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(&scene, name));
  GameObject* go = owned.get();
  scene.roots_.push_back(std::move(owned));
  if (World* w = go->world()) w->OnActivationChanged(*go);
  return go;
}

void GameObject::MoveToScene(GameObject& root, Scene& target) {
  DS_ASSERT(!root.transform_.parent_, "MoveToScene takes a root object");
  Scene* from = root.scene_;
  if (from == &target) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; });
  DS_ASSERT(it != roots.end(), "internal invariant");
  // Ownership is taken out before the erase, which would otherwise destroy the object and its
  // subtree.
  auto owned = std::move(*it);
  roots.erase(it);
  target.roots_.push_back(std::move(owned));
  root.SetSceneRecursive(&target);
  if (World* w = root.world()) w->OnActivationChanged(root);
}

World* GameObject::world() const { return scene_ ? scene_->world() : nullptr; }

bool GameObject::IsInLiveScene() const { return scene_ && scene_->isLive(); }

void GameObject::set_layer(int l) {
  DS_ASSERT(l >= 0 && l < 32, "GameObject layer must be in 0..31");
  // With DS_DISABLE_ASSERTS the check above is gone and the clamp alone keeps the range: 40
  // becomes 31, -3 becomes 0.
  layer_ = std::clamp(l, 0, 31);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = world()) w->OnActivationChanged(*this);
}

void GameObject::TouchStructure() {
  // Adding a component to C in A > B > C raises the count of all three, so a change deep in the
  // tree shows at its root.
  for (GameObject* g = this; g; g = g->transform_.parent_ ? g->transform_.parent_->gameObject_ : nullptr)
    ++g->structureVersion_;
}

void GameObject::SetSceneRecursive(Scene* s) {
  // Read before it is overwritten: a move between two live scenes must not add the components to
  // the world again.
  Scene* old = scene_;
  scene_ = s;
  if (s->isLive() && !(old && old->isLive())) {
    // Entering the live scene: behaviours join the world's lists in creation order.
    for (auto& c : components_) s->world()->OnComponentAdded(c.get());
  }
  for (auto& ch : transform_.children_) ch->SetSceneRecursive(s);
}

Component* GameObject::AddComponent(const ComponentType& type) {
  auto c = type.create();
  // The pointer stays valid after the move, since only ownership passes to components_.
  Component* raw = c.get();
  AttachComponent(std::move(c), &type);
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, const ComponentType* type) {
  Component* raw = c.get();
  // Set before the world hears of the component, as gameObject() and type() dereference these
  // without a check.
  raw->gameObject_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  TouchStructure();
  if (World* w = world()) {
    // Numbered even outside the live scene, so a component that enters it later keeps its place in
    // creation order.
    raw->seq_ = w->NextSeq();
    if (IsInLiveScene()) w->OnComponentAdded(raw);
  }
}

}  // namespace eng
