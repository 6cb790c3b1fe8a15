#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/pointer_event_data.h"

namespace eng {

class GameObject;
class World;

// Editing keys the event system forwards to the selected text field.
enum class UIKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };

// Per-world pointer dispatch over the canvases: presses, releases, clicks and drags go to the
// handler interfaces of the objects under the pointer, bubbling up to the first handler.
// Runs at the start of each frame, after input, so behaviours see this frame's clicks.
class EventSystem : public WorldSystem {
 public:
  using PointerSource = std::function<void(std::vector<PointerSample>& out)>;

  static EventSystem& Of(World& world);
  // The current world's event system (null without a world).
  static EventSystem* current();

  EventSystem();
  int Order() const override { return 110; }
  void PollEvents(World& world) override;

  bool enabled = true;
  // Movement in pixels before a press becomes a drag.
  float pixelDragThreshold = 10.0f;

  // Where pointer samples come from each frame. Default: the engine's touches.
  void SetPointerSource(PointerSource source) { source_ = std::move(source); }
  // Consumes one frame of pointer samples (what PollEvents does with the source's samples).
  void ProcessPointers(const std::vector<PointerSample>& samples);
  // Typed text and editing keys for the selected object, delivered at the next update.
  void QueueText(const std::string& utf8) { pendingText_ += utf8; }
  void QueueKey(UIKey key) { pendingKeys_.push_back(key); }
  // Read by text fields while they handle OnUpdateSelected.
  const std::string& frameText() const { return frameText_; }
  const std::vector<UIKey>& frameKeys() const { return frameKeys_; }

  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // Whether the pointer (any pressed pointer when -1) is over an interface graphic.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  const PointerEventData* pointer(int pointerId) const;

  // A text field gained or lost focus: the platform's text input (on-screen keyboard) follows.
  void SetTextInputActive(bool on);
  bool textInputActive() const { return textInputActive_; }
  // Called with the new state when text input switches (the input layer plugs in here).
  std::function<void(bool)> onTextInputActive;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

 private:
  PointerEventData& Data(int id);
  void Raycast(PointerEventData& e);
  void Press(PointerEventData& e);
  void Release(PointerEventData& e);
  void Move(PointerEventData& e);
  void Drag(PointerEventData& e);
  void ExitAndEnter(PointerEventData& e, GameObject* newEnter);
  void UpdateSelected();

  PointerSource source_;
  // Kept after release, so a second tap can count as a double click.
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
  std::vector<int> down_;  // pointers currently pressed
  ObjectRef<GameObject> selected_;
  bool selecting_ = false;
  bool textInputActive_ = false;
  std::string pendingText_, frameText_;
  std::vector<UIKey> pendingKeys_, frameKeys_;
  // Reused each frame, so a held touch allocates nothing.
  std::vector<PointerSample> samples_;
  std::vector<int> seen_, downScratch_;
  std::vector<RaycastResult> hits_;
};

}  // namespace eng
