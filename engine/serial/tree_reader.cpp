#include "engine/serial/tree_reader.h"

#include "engine/core/debug.h"
#include "engine/serial/resources.h"

namespace eng {

void TreeReader::Error(const std::string& what) {
  ++errors_;
  Debug::LogError(source_ + ": " + Pointer() + ": " + what);
}

void TreeReader::Reference(const std::string& path, std::function<bool(Object*)> setter) {
  if (!path.empty() && path[0] == '#') {
    if (!allowTreeRefs_) {
      Error("in-tree reference \"" + path + "\" is not allowed here (expected an asset path)");
      return;
    }
    pending_.push_back({path, std::move(setter), Pointer()});
    return;
  }
  Object* o = Resources::LoadObject(path);
  if (!o) {
    Error("reference to missing asset \"" + path + "\"");
    return;
  }
  if (!setter(o)) Error("asset \"" + path + "\" is not of the type this field expects");
}

void TreeReader::ResolveTreeRefs(GameObject* root) {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    std::string rel = p.path.substr(1);
    if (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
    Transform* t = root ? (rel.empty() ? &root->transform() : root->transform().Find(rel)) : nullptr;
    auto report = [&](const std::string& what) {
      ++errors_;
      Debug::LogError(source_ + ": " + p.pointer + ": " + what);
    };
    if (!t)
      report("reference \"" + p.path + "\" names no node of this tree");
    else if (!p.setter(&t->gameObject()))
      report("node \"" + p.path + "\" has no component of the type this field expects");
  }
}

}  // namespace eng
