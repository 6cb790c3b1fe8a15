/*
 * Keeps an input field in step with the match's seed and applies a typed one. Update polls through
 * Show while the field is not focused, and shown_ remembers the last seed written so the text is
 * set only on a change. UpdateSeed parses, stores the seed and quits the level.
 */
#include "ui/debug_panel/ui_debug_seed.h"

#include <charconv>

#include "engine/core/core.h"
#include "match/core_controller.h"

std::optional<int32_t> UIDebugSeed::ParseSeed(std::string_view text, std::string& why) {
  int32_t n = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be consumed: "12abc" stops early and 3000000000 does not fit, so both are
  // refused.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
    why = "The seed must be a signed 32-bit integer (-2147483648 to 2147483647), got \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  return n;
}

void UIDebugSeed::Awake() {
  if (!app) {
    for (const auto& root : eng::World::Get().scene().roots())
      if (auto* a = root->GetComponentInChildren<AppController>(true)) {
        app.Reset(a);
        break;
      }
  }
  if (eng::Button* b = applyButton.get()) b->onClick.Add(this, [this] { UpdateSeed(); });
}

void UIDebugSeed::OnEnable() {
  // This value lies outside the 32-bit range, so no parsed seed equals it and Show writes the
  // field again.
  shown_ = INT64_MIN;
  Show();
}

void UIDebugSeed::Update() {
  // Left alone while focused, so that typing is not overwritten.
  if (eng::InputField* f = inputSeed.get(); f && !f->isFocused()) Show();
}

void UIDebugSeed::Show() {
  AppController* a = app.get();
  CoreController* core = a ? a->coreGame.get() : nullptr;
  eng::InputField* f = inputSeed.get();
  if (!core || !f || core->currentSeed == shown_) return;
  shown_ = core->currentSeed;
  f->SetTextWithoutNotify(std::to_string(core->currentSeed));
}

void UIDebugSeed::UpdateSeed() {
  AppController* a = app.get();
  CoreController* core = a ? a->coreGame.get() : nullptr;
  eng::InputField* f = inputSeed.get();
  if (!core || !f) return;
  std::string why;
  const std::optional<int32_t> seed = ParseSeed(f->text(), why);
  // An accepted seed leaves the reason empty, which clears an earlier refusal.
  if (message) message->text = why;
  shown_ = INT64_MIN;
  if (!seed) {
    // Puts the current seed back in place of the refused text.
    Show();
    return;
  }
  core->currentSeed = *seed;
  // Built again from this seed, not replayed as it was built.
  core->seedForNextWarmup = *seed;
  Show();
  a->Quit();
}
