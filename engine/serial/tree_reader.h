#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace eng {

// The reading context of one file: errors go to the log as "<source>: <pointer>: <what>",
// asset references load through Resources, in-tree ("#A/B") references wait until the tree
// is whole.
class TreeReader : public SerialReader {
 public:
  explicit TreeReader(std::string source, bool allowTreeRefs = true)
      : source_(std::move(source)), allowTreeRefs_(allowTreeRefs) {}

  void Error(const std::string& what) override;
  void Reference(const std::string& path, std::function<bool(Object*)> setter) override;
  // Resolves "#" references against root; reports the ones that name nothing.
  void ResolveTreeRefs(GameObject* root);
  int errorCount() const { return errors_; }
  const std::string& source() const { return source_; }

 private:
  struct Pending {
    std::string path;
    std::function<bool(Object*)> setter;
    std::string pointer;
  };
  std::string source_;
  bool allowTreeRefs_;
  int errors_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace eng
