/*
 * Builds GameObject trees from JSON and writes them back. ReadNode creates or clones one object,
 * then ApplyNodeKeys applies its keys and calls ReadNode again for the children, while one
 * TreeReader carries the error position, the node depth and the pending "#" references through the
 * whole read. Those references resolve after the last node is read, so a node can name one that
 * comes later in the text. WriteNode goes the other way, with TreeWriter turning object pointers
 * into paths. Scenes are built in a staging scene and moved to the live one at the end.
 */
#include "engine/serial/tree_io.h"

#include <algorithm>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/serial/json_text.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_reader.h"

namespace eng {

namespace {

// Deeper trees are an error; the JSON depth limit and the store's nesting limit bound the rest.
constexpr int kMaxNodeDepth = 64;

// Starts from the current values, so a key that is absent changes nothing: {"position": ...} on a
// template instance keeps the template's rotation and scale.
void ReadTransform(Transform& t, const Json& j, TreeReader& r) {
  if (!j.is_object()) {
    r.Error(std::string("expected an object with position, rotation, scale; found ") + j.type_name());
    return;
  }
  Vector3 p = t.localPosition(), s = t.localScale();
  Quaternion q = t.localRotation();
  for (auto it = j.begin(); it != j.end(); ++it) {
    SerialReader::Scope sc(r, it.key());
    if (it.key() == "position")
      JsonIO<Vector3>::Read(p, it.value(), r);
    else if (it.key() == "rotation")
      JsonIO<Quaternion>::Read(q, it.value(), r);
    else if (it.key() == "scale")
      JsonIO<Vector3>::Read(s, it.value(), r);
    else
      r.Error("unknown transform key \"" + it.key() + "\" (expected position, rotation or scale)");
  }
  t.SetLocalPositionAndRotation(p, q);
  t.set_localScale(s);
}

// With mergeExisting, an entry writes into the first component of its type, so two entries of one
// type in an instance both set the same component and the later one wins field by field. Without
// it, each usable entry adds a component. A bad entry is reported and the loop goes on with the
// next.
void ReadComponents(GameObject& go, const Json& j, TreeReader& r, bool mergeExisting) {
  if (!j.is_array()) {
    r.Error(std::string("expected an array of components, found ") + j.type_name());
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    SerialReader::Scope sc(r, std::to_string(i));
    const Json& cj = j[i];
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      r.Error("expected a component object with a \"type\" string");
      continue;
    }
    std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      SerialReader::Scope st(r, "type");
      r.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    Component* c = nullptr;
    // Types are compared by descriptor address, so a component of a derived type is no match.
    if (mergeExisting)
      for (auto& existing : go.components())
        if (&existing->type() == type) {
          c = existing.get();
          break;
        }
    if (!c) c = go.AddComponent(*type);
    JsonFieldList fields;
    type->collectJson(*c, fields);
    CheckFieldNamesFree(fields, type->fullName);
    // Must be in place before ReadFields: "#" references met while it lives are recorded against
    // this component and resolved later.
    TreeReader::OwnerScope owner(r, *c);
    // "type" was used above to pick the component, so it is not looked up as a field.
    ReadFields(fields, cj, r, {"type"});
  }
}

GameObject* ReadNode(const Json& j, Scene& scene, Transform* parent, TreeReader& r);
void ApplyNodeKeys(GameObject& go, const Json& j, Scene& scene, TreeReader& r, bool isInstance);

// ReadNode and ApplyNodeKeys recurse once per tree level; everything with sizeable locals lives
// in the helpers below, kept out of line so a deep tree costs little stack per level.

// The keys that set one value of the node; false for the others.
[[gnu::noinline]] bool ApplyValueKey(GameObject& go, const std::string& k, const Json& v, TreeReader& r) {
  if (k == "name") {
    if (v.is_string())
      go.set_name(v.get<std::string>());
    else
      r.Error("expected a string");
  } else if (k == "active") {
    // Seeded with the current state, so a value that Read does not store leaves the node as it
    // was.
    bool a = go.activeSelf();
    JsonIO<bool>::Read(a, v, r);
    go.SetActive(a);
  } else if (k == "layer") {
    int l = go.layer();
    JsonIO<int>::Read(l, v, r);
    // 0 and 31 are accepted; 32 is reported and the node keeps its layer.
    if (l < 0 || l > 31)
      r.Error("layer must be in 0..31");
    else
      go.set_layer(l);
  } else if (k == "tag") {
    if (v.is_string())
      go.set_tag(v.get<std::string>());
    else
      r.Error("expected a string");
  } else if (k == "transform") {
    ReadTransform(go.transform(), v, r);
  } else {
    return false;
  }
  // A known key with a bad value also ends here, so the caller does not report it a second time as
  // unknown.
  return true;
}

// "children" and "overrides" get here only when their value is not an array, since ApplyNodeKeys
// handles the arrays itself.
[[gnu::noinline]] void ReportNodeKey(const std::string& k, const Json& v, TreeReader& r) {
  if (k == "children")
    r.Error(std::string("expected an array of nodes, found ") + v.type_name());
  else if (k == "overrides")
    r.Error("expected an array of {\"path\": ..., node keys}");
  else
    r.Error("unknown node key \"" + k + "\"");
}

[[gnu::noinline]] void ApplyOverride(GameObject& go, const Json& o, Scene& scene, TreeReader& r) {
  if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
    r.Error("expected an object with a \"path\" string");
    return;
  }
  // The path is looked up below the instance, among the nodes present at this moment. One that is
  // renamed or added by a key applied earlier is seen in its new state.
  Transform* target = go.transform().Find(o["path"].get<std::string>());
  if (!target) {
    r.Error("override path \"" + o["path"].get<std::string>() + "\" names no node of the instance");
    return;
  }
  // ApplyNodeKeys would report "path" as an unknown key, so it gets a copy without it. The true
  // passed on makes components merge into those the template supplied.
  Json rest = o;
  rest.erase("path");
  ApplyNodeKeys(target->gameObject(), rest, scene, r, true);
}

// Needs j to be an object, because it.key() is read for each entry; ReadNode and ApplyOverride
// check that first. Keys take effect in the order the Json iterates them.
void ApplyNodeKeys(GameObject& go, const Json& j, Scene& scene, TreeReader& r, bool isInstance) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    // ReadNode has already used this key to make the object.
    if (k == "template") continue;
    SerialReader::Scope sc(r, k);
    if (ApplyValueKey(go, k, v, r)) continue;
    if (k == "components") {
      ReadComponents(go, v, r, isInstance);
    } else if (k == "children" && v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) {
        SerialReader::Scope ci(r, std::to_string(i));
        ReadNode(v[i], scene, &go.transform(), r);
      }
    } else if (k == "overrides" && v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i) {
        SerialReader::Scope oi(r, std::to_string(i));
        ApplyOverride(go, v[i], scene, r);
      }
    } else {
      ReportNodeKey(k, v, r);
    }
  }
}

// A copy of the template named by j["template"], or nullptr (reported).
[[gnu::noinline]] GameObject* InstantiateTemplate(const Json& j, Scene& scene, Transform* parent, TreeReader& r) {
  SerialReader::Scope sc(r, "template");
  const Json& t = j["template"];
  if (!t.is_string()) {
    r.Error("expected a template path string");
    return nullptr;
  }
  std::string why;
  GameObject* tpl = Resources::Store().LoadTemplate(t.get<std::string>(), &why);
  if (!tpl) {
    r.Error("template \"" + t.get<std::string>() + "\" not loaded: " + why);
    return nullptr;
  }
  RefRemap remap;
  return detail::CloneTree(*tpl, scene, parent, remap);
}

// A "name" that is not a string falls back to "GameObject" here without a message; ApplyValueKey
// reports it afterwards.
[[gnu::noinline]] GameObject* CreateNode(const Json& j, Scene& scene, Transform* parent) {
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  return parent ? GameObject::Create(name, parent) : GameObject::CreateIn(scene, name);
}

// Returns true once it has reported why the node cannot be built. nodeDepth is 0 for the root and
// grows only after this check, so 64 nested levels are built and a node on the 65th is refused
// along with its children.
[[gnu::noinline]] bool RefuseNode(const Json& j, TreeReader& r) {
  if (!j.is_object()) {
    r.Error(std::string("expected a node object, found ") + j.type_name());
    return true;
  }
  if (r.nodeDepth >= kMaxNodeDepth) {
    r.Error("nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels; this node is skipped");
    return true;
  }
  return false;
}

// Returns nullptr only for a refused node. A template that fails to load still gives a plain
// object, so the node's own keys and children are kept; isInstance is then false and its
// components are added, not merged.
GameObject* ReadNode(const Json& j, Scene& scene, Transform* parent, TreeReader& r) {
  if (RefuseNode(j, r)) return nullptr;
  ++r.nodeDepth;
  GameObject* go = j.contains("template") ? InstantiateTemplate(j, scene, parent, r) : nullptr;
  bool isInstance = go != nullptr;
  if (!go) go = CreateNode(j, scene, parent);
  ApplyNodeKeys(*go, j, scene, r, isInstance);
  // Restores the depth so that the next sibling is counted from the same level.
  --r.nodeDepth;
  return go;
}

// Finds the path of target below root ("" for root itself), or nullopt when outside.
std::optional<std::string> PathBelow(const GameObject& root, const GameObject& target) {
  // Walks up from target and collects nodes until it meets root, which is left out, then joins the
  // names in reverse. For B below A below root the chain is [B, A] and the result "A/B".
  std::vector<const GameObject*> chain;
  for (const GameObject* g = &target; g;
       g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    if (g == &root) {
      std::string p;
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!p.empty()) p += '/';
        p += (*it)->name();
      }
      return p;
    }
    chain.push_back(g);
  }
  return std::nullopt;
}

// Holds the root by reference, so the tree must outlive the writer.
class TreeWriter : public SerialWriter {
 public:
  explicit TreeWriter(const GameObject& root) : root_(root) {}
  std::string ReferencePath(const Object* target) override {
    // A component or a transform is written as the path of the node that owns it: a component on A
    // directly below the root becomes "#A".
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
      if (auto* c = dynamic_cast<const Component*>(target)) go = &c->gameObject();
    if (!go)
      if (auto* t = dynamic_cast<const Transform*>(target)) go = &t->gameObject();
    if (go) {
      if (auto p = PathBelow(root_, *go)) return "#" + *p;
      // A template's node: refer to the template by its path.
      const GameObject* top = go;
      while (top->transform().parent()) top = &top->transform().parent()->gameObject();
      std::string tp = Resources::PathOf(top);
      if (!tp.empty()) return tp;
    }
    return Resources::PathOf(target);
  }

 private:
  const GameObject& root_;
};

// Leaves out values equal to those tested here, so a plain node at the origin with no components
// or children is just {"name": ...}. The reader never resets an absent key, which means these
// defaults have to match what a newly created object has.
Json WriteNode(const GameObject& go, TreeWriter& w) {
  Json j = Json::object();
  j["name"] = go.name();
  if (!go.activeSelf()) j["active"] = false;
  if (go.layer() != 0) j["layer"] = go.layer();
  if (go.tag() != "Untagged") j["tag"] = go.tag();
  const Transform& t = go.transform();
  Json tj = Json::object();
  if (t.localPosition() != Vector3(0)) JsonIO<Vector3>::Write(t.localPosition(), tj["position"], &w);
  if (t.localRotation() != Quaternion(1, 0, 0, 0)) JsonIO<Quaternion>::Write(t.localRotation(), tj["rotation"], &w);
  if (t.localScale() != Vector3(1)) JsonIO<Vector3>::Write(t.localScale(), tj["scale"], &w);
  if (!tj.empty()) j["transform"] = tj;
  if (!go.components().empty()) {
    Json comps = Json::array();
    for (auto& c : go.components()) {
      Json cj = Json::object();
      cj["type"] = c->type().name;
      // A type the loaders do not know is written by name only: it could not be read back.
      if (!c->type().collectJson) {
        comps.push_back(std::move(cj));
        continue;
      }
      // An untouched component of the same type supplies the defaults to compare with.
      auto fresh = c->type().create();
      JsonFieldList fc, ff;
      c->type().collectJson(*c, fc);
      c->type().collectJson(*fresh, ff);
      CheckFieldNamesFree(fc, c->type().fullName);
      PlainWriter plain;
      // Index i must mean the same field in both lists, which holds as long as collectJson lists a
      // type's fields in a fixed order.
      for (size_t i = 0; i < fc.size(); ++i) {
        Json v, d;
        fc[i].ops->write(fc[i].ptr, v, &w);
        ff[i].ops->write(ff[i].ptr, d, &plain);
        // The comparison is between the JSON forms. A component whose fields are all at their
        // defaults still gets an entry with its type, so reading adds it again.
        if (v != d) cj[fc[i].name] = std::move(v);
      }
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
  }
  if (t.childCount() > 0) {
    Json ch = Json::array();
    for (auto& c : t.children()) ch.push_back(WriteNode(*c, w));
    j["children"] = std::move(ch);
  }
  return j;
}

}  // namespace

// References resolve from the node built here, not from parent: "#A" names a child of this root
// wherever it is attached.
GameObject* ReadTree(const Json& j, Scene& scene, Transform* parent, const std::string& source) {
  TreeReader r(source);
  GameObject* root = ReadNode(j, scene, parent, r);
  r.ResolveTreeRefs(root);
  return root;
}

GameObject* ReadTreeFromText(const std::string& text, const std::string& source) {
  std::string err;
  std::optional<Json> j = ParseJsonText(text, &err);
  if (!j) {
    Debug::LogError(source + ": " + err);
    return nullptr;
  }
  try {
    return ReadTree(*j, World::Get().assetScene(), nullptr, source);
  } catch (const std::exception& e) {
    // JSON access never throws on the paths above; this only guards against surprises.
    Debug::LogError(source + ": " + e.what());
    return nullptr;
  }
}

int LoadSceneFromText(const std::string& text, const std::string& source) {
  std::string err;
  std::optional<Json> parsed = ParseJsonText(text, &err);
  if (!parsed) {
    Debug::LogError(source + ": " + err);
    return 0;
  }
  const Json& j = *parsed;
  World& w = World::Get();
  // Nodes are built and linked here, out of the live scene, until their references are set.
  Scene staging(&w, false, "Staging");
  TreeReader r(source);
  std::vector<GameObject*> roots;
  // Anything without "roots" is read as a single node; a value that is not an object is refused by
  // ReadNode and gives 0 roots.
  if (j.is_object() && j.contains("roots")) {
    SerialReader::Scope sc(r, "roots");
    if (!j["roots"].is_array())
      r.Error("expected an array of nodes");
    else
      for (size_t i = 0; i < j["roots"].size(); ++i) {
        SerialReader::Scope si(r, std::to_string(i));
        if (GameObject* g = ReadNode(j["roots"][i], staging, nullptr, r)) roots.push_back(g);
      }
  } else if (GameObject* g = ReadNode(j, staging, nullptr, r)) {
    roots.push_back(g);
  }
  // Scene references resolve against each root in turn: "#Root/Child" names a root first.
  if (!roots.empty()) {
    // ResolveTreeRefs takes one root, so the scene's roots become children of a temporary one for
    // the call. "#A/B" then finds root A as a child of the holder, and B below it.
    GameObject* holder = GameObject::CreateIn(staging, "");
    for (GameObject* g : roots) g->transform().SetParent(&holder->transform(), false);
    r.ResolveTreeRefs(holder);
    // Detach before the holder is destroyed, or the roots would go with it.
    for (GameObject* g : roots) g->transform().SetParent(nullptr, false);
    w.DestroyImmediate(holder);
  }
  // staging is a local variable, so the roots have to leave it before the function returns.
  for (GameObject* g : roots) GameObject::MoveToScene(*g, w.scene());
  return static_cast<int>(roots.size());
}

// The message for an unreadable file names the path as given; errors inside the text name the
// resolved file.
int LoadSceneFile(const std::string& path) {
  std::string file = Resources::Store().FilePathFor(path);
  std::string err;
  auto text = ReadFile(file, &err);
  if (!text) {
    Debug::LogError("Scene \"" + path + "\" not found (" + err + ")");
    return 0;
  }
  return LoadSceneFromText(*text, file);
}

// Paths are relative to root, so a subtree written alone gets "#" only for targets inside it.
Json WriteTree(const GameObject& root) {
  TreeWriter w(root);
  return WriteNode(root, w);
}

void ReadAssetFields(Object&, const JsonFieldList& fields, const Json& j, const std::string& source,
                     const std::function<void(SerialReader&)>& checkBounds) {
  // The false turns off "#" references: an asset record has no tree to resolve them in.
  TreeReader r(source, false);
  if (!j.is_object()) {
    r.Error(std::string("expected an object, found ") + j.type_name());
    return;
  }
  ReadFields(fields, j, r, {"type"});
  // Runs after the fields are set, so it can check their final values, and gets the reader so that
  // its errors name the source. An empty std::function throws when called, hence the test.
  if (checkBounds) checkBounds(r);
}

}  // namespace eng
