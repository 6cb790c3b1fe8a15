/*
 * Loads content files by path and caches the results for the current world. LoadObject first tries
 * the live cache, then the remembered failures, then the chain of files being read, and only then
 * goes to disk, where a "type" key decides between an asset record and a template tree. Nested
 * loads come back through the same store, so loading_ always describes the files currently open.
 * byPath_ and paths_ map in opposite directions and must be updated together, while owned_ holds
 * the objects whose lifetime belongs to the store.
 */
#include "engine/serial/resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/json_text.h"
#include "engine/serial/tree_io.h"

namespace eng {

namespace {
// Content paths come from content files and tools: keep them inside the content folder.
bool SafeContentPath(const std::string& p) {
  // Compares whole path components with "..", so "a/../b" is refused but "a..b" is a legal name.
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  std::filesystem::path fp(p);
  for (auto& part : fp)
    if (part == "..") return false;
  return true;
}
// Gives the default name of an unnamed object: "defs/core" becomes "core".
std::string LastSegment(const std::string& p) {
  auto s = p.find_last_of('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}
}  // namespace

ResourceStore::~ResourceStore() = default;

std::string ResourceStore::FilePathFor(const std::string& path) const {
  std::string file = Application::contentPath() + "/" + path;
  // The length test comes first because size() - 5 is unsigned and would wrap for a shorter
  // string.
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return file;
}

Object* ResourceStore::LoadObject(const std::string& path, std::string* why) {
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    // The reference goes empty when the object has been destroyed elsewhere. The stale entry is
    // then dropped and the file is loaded again.
    if (Object* o = it->second.get()) return o;
    byPath_.erase(it);
  }
  // A remembered failure was logged when it happened, so a repeat only hands back the text.
  if (auto it = failed_.find(path); it != failed_.end()) {
    if (why) *why = it->second;
    return nullptr;
  }
  // Cycles and over-deep nesting are not remembered as failures: the same path may load fine
  // from a shallower place.
  auto refuse = [&](const std::string& msg) -> Object* {
    Debug::LogError(msg);
    if (why) *why = msg;
    return nullptr;
  };
  auto fail = [&](const std::string& msg) -> Object* {
    failed_[path] = msg;
    return refuse(msg);
  };
  // Joins the chain from a given position and ends it with the path now requested. With t/a and
  // t/b loading and t/a requested again, it gives "t/a -> t/b -> t/a".
  auto chain = [&](size_t from) {
    std::string c;
    for (size_t i = from; i < loading_.size(); ++i) c += loading_[i] + " -> ";
    return c + path;
  };
  // Reached by templates that lead back to themselves, because they enter byPath_ only once built.
  // Assets enter it earlier and are found by the first lookup.
  if (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end())
    return refuse("Resource \"" + path + "\" includes itself: " + chain(static_cast<size_t>(it - loading_.begin())));
  if (loading_.size() >= kMaxNesting)
    return refuse("Resources nested deeper than " + std::to_string(kMaxNesting) + " files: " + chain(0));
  if (!SafeContentPath(path))
    return fail("Resource path \"" + path + "\" is not a relative path inside the content folder");
  std::string file = FilePathFor(path);
  std::error_code ec;
  // With the error code overload a filesystem error does not throw; it is reported as not found.
  if (!std::filesystem::exists(file, ec)) return fail("Resource \"" + path + "\" not found (no file " + file + ")");
  std::string err;
  auto text = ReadFile(file, &err);
  if (!text) return fail("Resource \"" + path + "\" could not be read: " + err);
  std::optional<Json> parsed = ParseJsonText(*text, &err);
  if (!parsed) return fail(file + ": " + err);
  const Json& j = *parsed;
  if (!j.is_object()) return fail(file + ": /: expected an object (an asset with \"type\", or a template node)");

  // Puts the path on the chain for the rest of the function. The destructor removes it on every
  // return, so a failed load cannot leave an entry that later looks like a cycle.
  struct Loading {
    std::vector<std::string>& chain;
    Loading(std::vector<std::string>& c, const std::string& p) : chain(c) { chain.push_back(p); }
    ~Loading() { chain.pop_back(); }
  } loading(loading_, path);
  if (j.contains("type")) {
    if (!j["type"].is_string()) return fail(file + ": /type: expected an asset type name string");
    std::string typeName = j["type"].get<std::string>();
    const AssetType* type = AssetRegistry::Find(typeName);
    if (!type) return fail(file + ": /type: unknown asset type \"" + typeName + "\"");
    std::unique_ptr<Asset> a = type->create();
    a->assetType_ = type;
    a->assetPath_ = path;
    a->set_name(LastSegment(path));
    Asset* raw = a.get();
    // Registered before its fields are read, so references that lead back here resolve.
    byPath_[path] = ObjectRef<Object>(raw);
    paths_[raw] = path;
    // Moving the pointer does not move the object, so raw stays valid below.
    owned_[path] = std::move(a);
    JsonFieldList fields;
    type->collect(*raw, fields);
    // Bad fields do not fail the load: the asset is returned whatever the reader reports. The
    // callback gives the type's own bounds check, if it has one, the same reader.
    ReadAssetFields(*raw, fields, j, file, [&](SerialReader& r) {
      if (type->checkBounds) type->checkBounds(*raw, r);
    });
    return raw;
  }
  GameObject* root = ReadTree(j, World::Get().assetScene(), nullptr, file);
  if (!root) return fail(file + ": template could not be built");
  if (!j.contains("name")) root->set_name(LastSegment(path));
  byPath_[path] = ObjectRef<Object>(root);
  paths_[root] = path;
  return root;
}

GameObject* ResourceStore::LoadTemplate(const std::string& path, std::string* why) {
  Object* o = LoadObject(path, why);
  if (!o) return nullptr;
  // The record itself loaded and stays cached, so this mismatch is not stored as a failure and is
  // logged at each attempt.
  auto* go = dynamic_cast<GameObject*>(o);
  if (!go) {
    std::string msg = "Resource \"" + path + "\" is an asset record, not a template";
    Debug::LogError(msg);
    if (why) *why = msg;
  }
  return go;
}

void ResourceStore::Add(const std::string& path, std::unique_ptr<Object> obj) {
  Object* raw = obj.get();
  if (auto* a = dynamic_cast<Asset*>(raw)) a->assetPath_ = path;
  if (raw->name().empty()) raw->set_name(LastSegment(path));
  byPath_[path] = ObjectRef<Object>(raw);
  paths_[raw] = path;
  // Replacing an entry destroys the object the store owned under this path before.
  owned_[path] = std::move(obj);
  // Without this, once the object died, a lookup would return the old failure instead of trying
  // the file.
  failed_.erase(path);
}

// The store takes no ownership. An object registered under several paths is written back under the
// latest one.
void ResourceStore::Alias(const std::string& path, Object* obj) {
  byPath_[path] = ObjectRef<Object>(obj);
  paths_[obj] = path;
  failed_.erase(path);
}

// Checks both directions, because paths_ is keyed by address and can outlive its object. A new
// object at a reused address, or one whose path was taken over, gets an empty string.
std::string ResourceStore::PathOf(const Object* obj) const {
  auto it = paths_.find(obj);
  if (it == paths_.end()) return {};
  auto p = byPath_.find(it->second);
  return (p != byPath_.end() && p->second.get() == obj) ? it->second : std::string();
}

bool ResourceStore::Unload(const std::string& path) {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) return false;
  Object* o = it->second.get();
  paths_.erase(o);
  byPath_.erase(it);
  // Templates live in a scene, so the world destroys them, including one added through Alias.
  // Assets go when owned_ drops them.
  if (auto* go = dynamic_cast<GameObject*>(o)) World::Get().DestroyImmediate(go);
  owned_.erase(path);
  return true;
}

ResourceStore& Resources::Store() { return World::Get().Service<ResourceStore>(); }
Object* Resources::LoadObject(const std::string& path) { return Store().LoadObject(path); }
GameObject* Resources::LoadTemplate(const std::string& path) { return Store().LoadTemplate(path); }
void Resources::Add(const std::string& path, std::unique_ptr<Object> obj) { Store().Add(path, std::move(obj)); }
void Resources::Alias(const std::string& path, Object* obj) { Store().Alias(path, obj); }
// Asks for a current world first, so without one the answer is an empty path.
std::string Resources::PathOf(const Object* obj) { return World::Current() ? Store().PathOf(obj) : std::string(); }
void Resources::ReportWrongType(const std::string& path, const std::string& wanted) {
  Debug::LogError("Resource \"" + path + "\" is not a " + wanted);
}

}  // namespace eng
