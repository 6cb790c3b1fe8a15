#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/serial/json_io.h"

namespace eng {

// The reading context of one file: errors go to the log as "<source>: <pointer>: <what>",
// asset references load through Resources, in-tree ("#A/B") references wait until the tree
// is whole.
class TreeReader : public SerialReader {
 public:
  explicit TreeReader(std::string source, bool allowTreeRefs = true)
      : source_(std::move(source)), allowTreeRefs_(allowTreeRefs) {}

  void Error(const std::string& what) override;
  void Reference(const std::string& path, const std::function<bool(Object*)>& assignNow) override;
  void Replacing() override;
  // A NaN or infinite position, speed or size in content breaks physics and races: refused.
  bool AcceptsNonFinite() const override { return false; }

  // While alive, fields read belong to this component: an in-tree reference is remembered as
  // (component, pointer below it), not as an address, because later reads may move the field.
  class OwnerScope {
   public:
    OwnerScope(TreeReader& r, Component& owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    TreeReader& r_;
    Component* prevOwner_;
    size_t prevDepth_;
  };

  // Resolves "#" references against root; reports the ones that name nothing.
  void ResolveTreeRefs(GameObject* root);
  int errorCount() const { return errors_; }
  const std::string& source() const { return source_; }

  // Nesting of nodes inside this file, for the depth limit.
  int nodeDepth = 0;

 private:
  struct Pending {
    std::string path;
    ObjectRef<Component> owner;
    std::vector<std::string> field;  // pointer segments below the owner
    std::string pointer;             // for messages
    bool voided = false;             // the field was read again since
  };
  std::vector<std::string> FieldBelowOwner() const;

  std::string source_;
  bool allowTreeRefs_;
  int errors_ = 0;
  Component* owner_ = nullptr;
  size_t ownerDepth_ = 0;
  std::vector<Pending> pending_;
  std::unordered_map<const Component*, std::vector<size_t>> pendingOf_;  // indexes into pending_
};

}  // namespace eng
