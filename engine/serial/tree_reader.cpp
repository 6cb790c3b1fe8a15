/*
 * Handles the object references met while a JSON tree is being read. Asset paths are loaded and
 * assigned on the spot; "#" paths are queued with their owning component and the field's pointer
 * below it. Reading the same field again marks its queued entries as voided, and ResolveTreeRefs
 * assigns the rest through the component's reflected fields. That call has to come after the whole
 * tree is read, and it empties the queue.
 */
#include "engine/serial/tree_reader.h"

#include <algorithm>

#include "engine/core/component_type.h"
#include "engine/core/debug.h"
#include "engine/serial/resources.h"

namespace eng {

void TreeReader::Error(const std::string& what) {
  ++errors_;
  Debug::LogError(source_ + ": " + Pointer() + ": " + what);
}

TreeReader::OwnerScope::OwnerScope(TreeReader& r, Component& owner)
    : r_(r), prevOwner_(r.owner_), prevDepth_(r.ownerDepth_) {
  r.owner_ = &owner;
  r.ownerDepth_ = r.segments().size();
}

TreeReader::OwnerScope::~OwnerScope() {
  r_.owner_ = prevOwner_;
  r_.ownerDepth_ = prevDepth_;
}

std::vector<std::string> TreeReader::FieldBelowOwner() const {
  const auto& segs = segments();
  // Clamped so that a pointer now shorter than the owner's depth gives an empty field path, not a
  // range that starts past the end.
  return {segs.begin() + static_cast<std::ptrdiff_t>(std::min(ownerDepth_, segs.size())), segs.end()};
}

void TreeReader::Reference(const std::string& path, const std::function<bool(Object*)>& assignNow) {
  if (!path.empty() && path[0] == '#') {
    if (!allowTreeRefs_) {
      Error("in-tree reference \"" + path + "\" is not allowed here (expected an asset path)");
      return;
    }
    if (!owner_) {
      Error("in-tree reference \"" + path + "\" outside a component");
      return;
    }
    pendingOf_[owner_].push_back(pending_.size());
    pending_.push_back({path, ObjectRef<Component>(owner_), FieldBelowOwner(), Pointer()});
    return;
  }
  Object* o = Resources::LoadObject(path);
  if (!o) {
    Error("reference to missing asset \"" + path + "\"");
    return;
  }
  if (!assignNow(o)) Error("asset \"" + path + "\" is not of the type this field expects");
}

void TreeReader::Replacing() {
  if (!owner_) return;
  auto it = pendingOf_.find(owner_);
  if (it == pendingOf_.end()) return;
  // Matches by prefix: with the reader at targets, entries queued for targets/0 and targets/1 are
  // voided, while slots/0/at stays. An empty path voids everything queued for this component.
  std::vector<std::string> field = FieldBelowOwner();
  for (size_t i : it->second) {
    Pending& p = pending_[i];
    if (p.owner.get() == owner_ && p.field.size() >= field.size() &&
        std::equal(field.begin(), field.end(), p.field.begin()))
      p.voided = true;
  }
}

void TreeReader::ResolveTreeRefs(GameObject* root) {
  auto pending = std::move(pending_);
  pending_.clear();
  pendingOf_.clear();
  for (auto& p : pending) {
    Component* owner = p.owner.get();
    if (!owner || p.voided) continue;
    // "#A/B" and "#/A/B" both look up A/B, and a bare "#" leaves an empty path, which means the
    // root itself.
    std::string rel = p.path.substr(1);
    if (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
    Transform* t = root ? (rel.empty() ? &root->transform() : root->transform().Find(rel)) : nullptr;
    auto report = [&](const std::string& what) {
      ++errors_;
      Debug::LogError(source_ + ": " + p.pointer + ": " + what);
    };
    if (!t) {
      report("reference \"" + p.path + "\" names no node of this tree");
      continue;
    }
    FieldList fields;
    owner->type().collect(*owner, fields);
    if (AssignFieldRef(fields, p.field.data(), p.field.size(), &t->gameObject()) == RefAssign::WrongType)
      report("node \"" + p.path + "\" has no component of the type this field expects");
  }
}

}  // namespace eng
