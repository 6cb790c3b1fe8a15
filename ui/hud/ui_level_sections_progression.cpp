#include "ui/hud/ui_level_sections_progression.h"

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "match/core_controller.h"
#include "track/level_builder/level_builder_multiple_sections.h"

void UILevelSectionsProgression::Unsubscribe() {
  if (CoreController* c = core_.get()) {
    c->onSectionCompleted -= eng::Bind(this, &UILevelSectionsProgression::OnSectionCompleted);
    c->onSectionChanged -= eng::Bind(this, &UILevelSectionsProgression::OnSectionChanged);
  }
}

void UILevelSectionsProgression::OnDestroy() { Unsubscribe(); }

void UILevelSectionsProgression::Setup(AppController* app) {
  // Must come before core_ is replaced: the old core would otherwise keep the handlers, and a
  // repeated Setup with the same app would add them twice.
  Unsubscribe();
  app_ = app;
  core_.Reset(app ? app->coreGame.get() : nullptr);
  if (CoreController* c = core_.get()) {
    c->onSectionCompleted += eng::Bind(this, &UILevelSectionsProgression::OnSectionCompleted);
    c->onSectionChanged += eng::Bind(this, &UILevelSectionsProgression::OnSectionChanged);
  }
}

void UILevelSectionsProgression::InitSections() {
  // The level being raced: the strip runs from its number to the next level's.
  const CoreController* raced = core_.get();
  const int64_t level = raced ? raced->CurrentLevelIdx() : (app_ ? app_->GetPlayerLevel() : 0);
  if (UISection* s = startSection.get()) {
    s->SetLevel(level + 1);
    s->Refresh(false, true);
  }
  eng::Transform* cont = sectionsCont.get();
  if (cont)
    for (int i = cont->childCount(); i-- > 0;) eng::DestroyImmediate(&cont->GetChild(i)->gameObject());
  sections_.clear();
  CoreController* core = core_.get();
  LevelBuilderMultipleSections* builder = core ? core->levelBuilder.get() : nullptr;
  const size_t n = builder ? builder->sectionInstances.size() : 0;
  UISection* prefab = sectionPrefab.get();
  if (prefab && cont) {
    for (size_t i = 0; i < n; ++i) {
      eng::GameObject* copy = eng::Instantiate(prefab->gameObject(), cont);
      copy->SetActive(true);
      auto* s = copy->GetComponent<UISection>();
      sections_.emplace_back(s);
      if (i + 1 == n) s->SetLevel(level + 2);
    }
  }
  FitToWidth();
  RefreshSections(false);
}

void UILevelSectionsProgression::FitToWidth() {
  eng::Transform* cont = sectionsCont.get();
  eng::Transform* row = cont ? cont->parent() : nullptr;
  auto* own = GetComponent<eng::RectTransform>();
  if (!own || !row || row == &transform()) return;
  // Width the strip asks for: every slot of the row and of the list, with their spacing.
  auto slotsWidth = [](eng::Transform& t) {
    float w = 0.0f;
    int active = 0;
    for (int i = 0; i < t.childCount(); ++i) {
      eng::GameObject& child = t.GetChild(i)->gameObject();
      if (!child.activeSelf()) continue;
      if (auto* r = child.GetComponent<eng::RectTransform>()) w += eng::LayoutUtility::GetPreferredWidth(*r);
      ++active;
    }
    const auto* group = t.gameObject().GetComponent<eng::HorizontalLayoutGroup>();
    return w + (group && active > 1 ? group->spacing * static_cast<float>(active - 1) : 0.0f);
  };
  // The end markers' number discs stand out of their slots by this much on each side.
  constexpr float kOverhang = 24.0f;
  float need = 2.0f * kOverhang;
  int slots = 0;
  for (int i = 0; i < row->childCount(); ++i) {
    eng::Transform* child = row->GetChild(i);
    if (!child->gameObject().activeSelf()) continue;
    auto* r = child->gameObject().GetComponent<eng::RectTransform>();
    if (child == cont && r) {
      // Sized here rather than by its fitter, so the row centres the list on this frame's width.
      const float w = slotsWidth(*cont);
      r->set_sizeDelta(eng::Vector2(w, r->sizeDelta.y));
      need += w;
    } else {
      need += r ? eng::LayoutUtility::GetPreferredWidth(*r) : 0.0f;
    }
    ++slots;
  }
  if (const auto* group = row->gameObject().GetComponent<eng::HorizontalLayoutGroup>(); group && slots > 1)
    need += group->spacing * static_cast<float>(slots - 1);
  // The row (stretched over this object) widens to the whole strip, so its layout keeps the
  // strip centred, and shrinks as a whole to this object's width.
  const float avail = own->rect().width;
  const bool over = need > avail && need > 0.0f;
  if (auto* r = row->gameObject().GetComponent<eng::RectTransform>())
    r->set_sizeDelta(eng::Vector2(over ? need - avail : 0.0f, r->sizeDelta.y));
  const float s = over ? avail / need : 1.0f;
  row->set_localScale(eng::Vector3(s, s, 1.0f));
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
  CoreController* core = core_.get();
  LevelBuilderMultipleSections* builder = core ? core->levelBuilder.get() : nullptr;
  const int c = builder ? builder->CurrentSectionIndex : 0;
  for (size_t i = 0; i < sections_.size(); ++i) {
    UISection* s = sections_[i].get();
    if (!s) continue;
    const int idx = static_cast<int>(i);
    // With c = 1, marker 0 is complete, marker 1 is current and marker 2 is neither; when section
    // 1 completes, marker 1 becomes both.
    s->Refresh(idx == c, idx < c || (idx == c && currentComplete));
  }
}
