#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/controller/app_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

// The seed field: shows the seed of the level in play and rebuilds that level from the seed
// typed into it. The seed is the match's own (what the level was built from), read as --seed
// reads its number: a whole signed 32-bit integer.
class UIDebugSeed : public eng::Behaviour {
 public:
  eng::ObjectRef<AppController> app;  // found in the scene at creation when not set
  eng::ObjectRef<eng::InputField> inputSeed;
  eng::ObjectRef<eng::Button> applyButton;
  eng::ObjectRef<eng::Text> message;  // why a text was refused

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("app", app);
    v("inputSeed", inputSeed);
    v("applyButton", applyButton);
    v("message", message);
  }

  // The seed in `text`, or none with the reason in `why`.
  static std::optional<int32_t> ParseSeed(std::string_view text, std::string& why);

  void UpdateSeed();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  int64_t shown_ = INT64_MIN;  // the seed the field shows; none yet
};
