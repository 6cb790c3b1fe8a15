#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"

namespace eng {

class World;

// Per-world cache of assets and templates, loaded by path from the content folder:
// "defs/core" → <content>/defs/core.json. A file whose root object has a "type" key is an
// asset record; any other object is a template (a scene-object tree).
class ResourceStore {
 public:
  // A file read while reading another (a template instance, a reference to an asset) nests; a
  // file that comes back into its own chain is a cycle. Both are errors, not recursion.
  static constexpr size_t kMaxNesting = 16;

  ResourceStore() = default;
  ~ResourceStore();

  // On failure, *why (when given) says what went wrong; the message is also logged.
  Object* LoadObject(const std::string& path, std::string* why = nullptr);
  GameObject* LoadTemplate(const std::string& path, std::string* why = nullptr);
  void Add(const std::string& path, std::unique_ptr<Object> obj);
  // Registers an object owned elsewhere under a path (written back when serialising).
  void Alias(const std::string& path, Object* obj);
  std::string PathOf(const Object* obj) const;
  bool Unload(const std::string& path);
  std::string FilePathFor(const std::string& path) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<Object>> owned_;
  std::unordered_map<std::string, ObjectRef<Object>> byPath_;
  std::unordered_map<const Object*, std::string> paths_;
  std::unordered_map<std::string, std::string> failed_;  // paths that failed and why, reported once
  std::vector<std::string> loading_;                     // the chain of files being read, outermost first
};

// Static front on the current world's store.
class Resources {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    Object* o = LoadObject(path);
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return dynamic_cast<GameObject*>(o);
    } else {
      T* t = dynamic_cast<T*>(o);
      if (!t) ReportWrongType(path, DemangledName(typeid(T)));
      return t;
    }
  }
  static Object* LoadObject(const std::string& path);
  static GameObject* LoadTemplate(const std::string& path);
  static void Add(const std::string& path, std::unique_ptr<Object> obj);
  static void Alias(const std::string& path, Object* obj);
  static std::string PathOf(const Object* obj);
  static ResourceStore& Store();

 private:
  static void ReportWrongType(const std::string& path, const std::string& wanted);
};

}  // namespace eng
