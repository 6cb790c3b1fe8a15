/*
 * Turns a component's reflected fields into JSON text and back, and draws the ImGui window that
 * edits them. Draw walks the scene roots through DrawNode, where a click sets the selection, then
 * hands the selected object's components to DrawComponent. That fills its text boxes from
 * FieldText and passes the text to ApplyField on Enter. Field lists are collected anew on each
 * call, so no field pointer is kept between frames; only drafts and errors are, by instance id and
 * field name.
 */
#include "engine/debuggui/scene_inspector.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/serial/json_io.h"

namespace eng {

namespace {

// References are shown by the name path of what they point at (read-only here).
struct NameWriter : SerialWriter {
  std::string ReferencePath(const Object* target) override {
    if (auto* go = dynamic_cast<const GameObject*>(target)) return "#" + go->name();
    if (auto* c = dynamic_cast<const Component*>(target)) return "#" + c->gameObject().name() + ":" + c->type().name;
    return target ? target->name() : std::string();
  }
};

// The result points into the given list, so the list must outlive it; null means no such name.
const JsonField* FindField(const JsonFieldList& fields, const std::string& name) {
  for (auto& f : fields)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

// Gives an empty string when the type has no JSON fields or none of that name. Strings keep their
// quotes, so the text can go straight back to ApplyField.
std::string SceneInspector::FieldText(Component& c, const std::string& field) {
  JsonFieldList fields;
  if (c.type().collectJson) c.type().collectJson(c, fields);
  const JsonField* f = FindField(fields, field);
  if (!f) return {};
  Json j;
  NameWriter w;
  f->ops->write(f->ptr, j, &w);
  return j.dump();
}

std::string SceneInspector::ApplyField(Component& c, const std::string& field, const std::string& text) {
  JsonFieldList fields;
  if (c.type().collectJson) c.type().collectJson(c, fields);
  const JsonField* f = FindField(fields, field);
  if (!f) return "no field \"" + field + "\"";
  // The false turns exceptions off: bad text comes back as a discarded value, before the field is
  // touched.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not JSON: " + text;
  // A value that does not read cleanly is put back from its previous JSON.
  CollectingReader r(c.type().name + "." + field);
  Json before;
  NameWriter w;
  // Must precede the read, which writes straight into the live field and may have changed part of
  // it when an error turns up.
  f->ops->write(f->ptr, before, &w);
  f->ops->read(f->ptr, j, r);
  if (!r.errors().empty()) {
    CollectingReader restore("restore");
    f->ops->read(f->ptr, before, restore);
    return r.errors().front();
  }
  if (field == "enabled") {
    // Behaviour::enabled goes through its setter so OnEnable/OnDisable run.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      // Taken before the restore, since enabled() here already gives the value just read. Putting
      // the old value back then lets set_enabled see a real change: for true to false, the flag
      // goes false, true, then false through the setter.
      bool on = j.is_boolean() ? j.get<bool>() : b->enabled();
      CollectingReader restore("restore");
      f->ops->read(f->ptr, before, restore);
      b->set_enabled(on);
    }
  }
  return {};
}

void SceneInspector::Draw(World& world) {
  // First use: the lower half of a portrait screen, clear of the panels at its bottom edge.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // On a 720 by 1280 display the window starts at y 576 and is 420 wide and 514 high, ending 190
  // above the bottom. A display 600 high would give 140, so the minimum of 200 applies.
  ImGui::SetNextWindowPos(ImVec2(8, display.y * 0.45f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(std::min(420.0f, display.x - 16), std::max(200.0f, display.y * 0.55f - 190)),
                           ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Scene")) {
    // ImGui wants End even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  if (ImGui::BeginChild("tree", ImVec2(0, 220), true)) {
    for (auto& root : world.scene().roots()) DrawNode(*root);
  }
  ImGui::EndChild();
  if (GameObject* go = selected_.get()) {
    ImGui::Text("%s (id %d, layer %d, tag %s)", go->name().c_str(), go->InstanceId(), go->layer(), go->tag().c_str());
    bool active = go->activeSelf();
    if (ImGui::Checkbox("active", &active)) go->SetActive(active);
    // Copied first, because an edit can run OnEnable or OnDisable, and a component added there
    // could invalidate a loop over the live list.
    std::vector<Component*> comps;
    for (auto& c : go->components()) comps.push_back(c.get());
    for (Component* c : comps) DrawComponent(*c);
  } else {
    ImGui::TextDisabled("Select an object");
  }
  ImGui::End();
}

void SceneInspector::DrawNode(GameObject& go) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
  if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The instance id is the ImGui id, so siblings with the same name open and close separately. The
  // name goes through "%s" so that a percent sign in it is not read as a format.
  bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<intptr_t>(go.InstanceId())), flags, "%s",
                                go.name().c_str());
  if (!go.activeInHierarchy()) ImGui::PopStyleColor();
  // Refers to the last item drawn, so it has to come before the children.
  if (ImGui::IsItemClicked()) selected_.Reset(&go);
  if (open) {
    std::vector<GameObject*> kids;
    for (auto& c : go.transform().children()) kids.push_back(c.get());
    for (GameObject* k : kids) DrawNode(*k);
    ImGui::TreePop();
  }
}

void SceneInspector::DrawComponent(Component& c) {
  // Keeps equal field labels in two components from sharing one widget id.
  ImGui::PushID(c.InstanceId());
  if (ImGui::CollapsingHeader(c.type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
    JsonFieldList fields;
    if (c.type().collectJson)
      c.type().collectJson(c, fields);
    else
      ImGui::TextDisabled("not registered for loading: fields not shown");
    for (auto& f : fields) {
      std::string key = std::to_string(c.InstanceId()) + "/" + f.name;
      auto it = editing_.find(key);
      // A draft wins over the live value while typing; otherwise the box follows the field from
      // frame to frame.
      std::string text = it != editing_.end() ? it->second : FieldText(c, f.name);
      ImGui::SetNextItemWidth(-140);
      bool enter = ImGui::InputText(f.name, &text, ImGuiInputTextFlags_EnterReturnsTrue);
      if (ImGui::IsItemActive()) editing_[key] = text;
      if (enter) {
        std::string err = ApplyField(c, f.name, text);
        if (err.empty())
          errors_.erase(key);
        else
          errors_[key] = err;
        // After Enter the box shows the live value again, which on failure is the old one, with
        // the error below it.
        editing_.erase(key);
      } else if (ImGui::IsItemDeactivated()) {
        // Leaving the box without Enter drops the draft and applies nothing. An earlier error
        // stays until an Enter on this field succeeds.
        editing_.erase(key);
      }
      if (auto e = errors_.find(key); e != errors_.end())
        ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.3f, 1.0f), "%s", e->second.c_str());
    }
  }
  ImGui::PopID();
}

}  // namespace eng
