/*
 * Assembles the placeholder in code: a canvas root, a panel filling it, and the texts, gauge and
 * buttons under that panel, all positioned through one anchor helper. The video component is added
 * last and receives pointers to the parts it drives. The result is returned inactive and appears
 * with the first Show.
 */
#include "toolkit/ads/fake_video_ad_builder.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/ads/ui_fake_video_ad.h"
#include "toolkit/localization/localized_text.h"

namespace Ovix::MoxaToolkit::Ads {

namespace {

using eng::Vector2;

// Equal anchors give a rectangle of the given size. Where they differ it stretches with the parent
// and size is added to that span, so anchors 0 to 1 with size 0 fill the parent.
eng::RectTransform* Rect(const char* name, eng::GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 position, Vector2 size) {
  auto* go = eng::GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = size;
  rt->set_anchoredPosition(position);
  return rt;
}

eng::Text* Label(eng::GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                 const char* key) {
  auto* go = &Rect(name, parent, Vector2(0.5f), Vector2(0.5f), position, size)->gameObject();
  auto* text = go->AddComponent<eng::Text>();
  text->fontSize = fontSize;
  text->color = eng::Color::white;
  text->alignment = eng::TextAnchor::MiddleCenter;
  // Labels let touches through, so a button's text does not take the press meant for the button.
  text->raycastTarget = false;
  // Without a key the text is left to other code, as with the countdown.
  if (key) go->AddComponent<Localization::LocalizedText>()->key = key;
  return text;
}

eng::GameObject* TextButton(eng::GameObject& parent, const char* name, Vector2 position, const char* key) {
  // Both anchors sit at the bottom centre, so position counts upwards from the parent's lower
  // edge.
  auto* go = &Rect(name, parent, Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f), position, Vector2(420, 140))->gameObject();
  go->AddComponent<eng::Image>()->color = eng::Color(0.2f, 0.45f, 0.9f, 1.0f);
  go->AddComponent<eng::Button>();
  Label(*go, "Text", Vector2(0), Vector2(400, 120), 56, key);
  go->SetActive(false);
  return go;
}

}  // namespace

UIFakeVideoAd* BuildFakeVideoAd(const FakeVideoAdStyle& style) {
  auto* root = eng::GameObject::Create("FakeVideoAd");
  // Switched off before any component is added, so the video component does not wake until its
  // button references, which Awake reads, are filled in.
  root->SetActive(false);
  root->AddComponent<eng::RectTransform>();
  root->AddComponent<eng::Canvas>()->sortingOrder = style.sortingOrder;
  root->AddComponent<eng::CanvasScaler>();

  // The panel catches every touch, so the game below cannot be played during the video.
  auto* panel = &Rect("Panel", *root, Vector2(0), Vector2(1), Vector2(0), Vector2(0))->gameObject();
  panel->AddComponent<eng::Image>()->color = eng::Color(0.06f, 0.06f, 0.09f, 1.0f);

  Label(*panel, "Title", Vector2(0, 160), Vector2(1000, 120), 80, "ad_placeholder_title");
  eng::Text* countdown = Label(*panel, "Countdown", Vector2(0, 0), Vector2(1000, 90), 56, nullptr);

  // Anchors 0.1 to 0.9 with no extra width take 80% of the panel, for example 800 units of 1000.
  auto* gaugeBack =
      &Rect("GaugeBack", *panel, Vector2(0.1f, 0.5f), Vector2(0.9f, 0.5f), Vector2(0, -120), Vector2(0, 24))
           ->gameObject();
  gaugeBack->AddComponent<eng::Image>()->color = eng::Color(1, 1, 1, 0.15f);
  auto* fill = &Rect("Fill", *gaugeBack, Vector2(0), Vector2(1), Vector2(0), Vector2(0))->gameObject();
  auto* gauge = fill->AddComponent<eng::Image>();
  // A filled image draws only the fillAmount share of its width, which Show resets and Update
  // advances.
  gauge->type = eng::Image::Type::Filled;
  gauge->fillMethod = eng::Image::FillMethod::Horizontal;
  gauge->fillAmount = 0;
  gauge->raycastTarget = false;

  // The buttons are 140 tall and their positions 160 apart, leaving a gap of 20 when both are
  // visible.
  eng::GameObject* finish = TextButton(*panel, "FinishButton", Vector2(0, 260), "ad_close");
  eng::GameObject* skip = TextButton(*panel, "SkipButton", Vector2(0, 100), "ad_skip");

  auto* ad = root->AddComponent<UIFakeVideoAd>();
  ad->duration = style.duration;
  ad->canSkip = style.canSkip;
  ad->autoClose = style.autoClose;
  ad->gaugeImage = gauge;
  ad->finishButton = finish;
  ad->skipButton = skip;
  ad->countdownText = countdown;
  return ad;
}

}  // namespace Ovix::MoxaToolkit::Ads
