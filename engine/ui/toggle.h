#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips isOn and raises onValueChanged; `graphic` (the check mark)
// is shown only while on. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ObjectRef<Graphic> graphic;
  Event<bool> onValueChanged;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group_);
  }

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);

  bool isOn_ = true;
  ObjectRef<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("allowSwitchOff", allowSwitchOff);
  }

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  void EnsureValidState();

 private:
  std::vector<ObjectRef<Toggle>> toggles_;
};

}  // namespace eng
