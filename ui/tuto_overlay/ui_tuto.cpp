/*
 * Drives the tutorial's message box, hand and mask, each through an optional reference, so a
 * missing part is skipped. Shown state is kept in the objects' own active flags.
 */
#include "ui/tuto_overlay/ui_tuto.h"

#include "engine/core/game_object.h"

namespace {
void SetActive(eng::GameObject& go, bool on) {
  if (go.activeSelf() != on) go.SetActive(on);
}
// A rect is placed by its anchored position, any other object by its local position.
void PlaceLocal(eng::GameObject& go, const eng::Vector3& pos) {
  if (auto* rt = go.GetComponent<eng::RectTransform>())
    rt->set_anchoredPosition3D(pos);
  else
    go.transform().set_localPosition(pos);
}
}  // namespace

void UITuto::Hide() {
  if (eng::RectTransform* box = msgBox.get()) SetActive(box->gameObject(), false);
}

void UITuto::ShowMessage(const std::string& msg, const eng::Vector3& pos) {
  // Hiding first means an empty text leaves the box closed, and a new message switches an open box
  // off and on again.
  Hide();
  eng::RectTransform* box = msgBox.get();
  if (msg.empty() || !box) return;
  SetActive(box->gameObject(), true);
  if (auto* text = msgText.get()) text->set_text(msg);
  box->set_anchoredPosition3D(pos);
  // This comes after the box is activated; the trigger is skipped while a parent keeps the
  // animator inactive.
  if (eng::Animator* anim = msgAnim.get(); anim && anim->gameObject().activeInHierarchy())
    anim->SetTrigger("NewMessage");
}

void UITuto::ShowTapHand(bool visible, const eng::Vector3& pos) {
  eng::GameObject* hand = tapHand.get();
  if (!hand) return;
  SetActive(*hand, visible);
  if (visible) PlaceLocal(*hand, pos);
}

void UITuto::ShowMaskZone(bool visible, const eng::Vector3& pos, const eng::Vector2& size) {
  UIMaskTuto* mask = maskTuto.get();
  if (!mask) return;
  SetActive(mask->gameObject(), visible);
  if (visible) mask->SetZone(eng::Vector2(pos.x, pos.y), size);
}

bool UITuto::messageShown() const {
  const eng::RectTransform* box = msgBox.get();
  return box && box->gameObject().activeSelf();
}

const std::string& UITuto::message() const {
  // The result is a reference, so the fallback must outlive the call.
  static const std::string kNone;
  const auto* text = msgText.get();
  return text ? text->text() : kNone;
}
