#pragma once
#include <map>
#include <string>

#include "engine/core/game_object.h"

namespace eng {

class World;

// The debug GUI's scene window: the live scene as a tree, and the selected object's components
// with every reflected field shown as its JSON text, editable (Enter applies; what does not read
// back is reported under the field and changes nothing).
class SceneInspector {
 public:
  void Draw(World& world);
  GameObject* selected() const { return selected_.get(); }
  void Select(GameObject* go) { selected_.Reset(go); }
  // Applies a field's new JSON text; returns the error text ("" on success).
  static std::string ApplyField(Component& c, const std::string& field, const std::string& json);
  static std::string FieldText(Component& c, const std::string& field);

 private:
  void DrawNode(GameObject& go);
  void DrawComponent(Component& c);

  ObjectRef<GameObject> selected_;
  std::map<std::string, std::string> editing_;  // field key → text being typed
  std::map<std::string, std::string> errors_;   // field key → last error
};

}  // namespace eng
