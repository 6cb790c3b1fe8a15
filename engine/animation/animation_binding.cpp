/*
 * Turns the name of an animated property into a function that writes one float onto an object. The
 * name is parsed and the component looked up once, at binding time, so playing a curve costs only
 * a weak handle check and the write. Names without a dot are matched whole; the others split into
 * a base and an axis letter, and each axis gets its own setter, which lets separate curves drive x
 * and y of the same vector. A failed binding returns an empty function, which the caller has to
 * test before calling.
 */
#include "engine/animation/animation_binding.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Position and colour letters share one index, so "color.w" reaches alpha just as "color.a" does;
// -1 marks an unknown letter.
int Axis(const std::string& suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b") return 2;
  if (suffix == "a" || suffix == "w") return 3;
  return -1;
}

// Handles stay weak: the target may be destroyed while the animator runs.
template <class T, class F>
AnimationSetter Bound(T* component, F f) {
  ObjectRef<T> ref(component);
  return [ref, f](float v) {
    if (T* c = ref.get()) f(*c, v);
  };
}

}  // namespace

AnimationSetter BindAnimationProperty(GameObject& go, const std::string& property, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return AnimationSetter{};
  };
  if (property == "active") {
    ObjectRef<GameObject> ref(&go);
    // The curve value is a switch at 0.5: 0.5 itself means inactive, 0.51 active. SetActive runs
    // only when the state really changes, not on every frame.
    return [ref](float v) {
      if (GameObject* g = ref.get(); g && g->activeSelf() != (v > 0.5f)) g->SetActive(v > 0.5f);
    };
  }
  if (property == "alpha") {
    auto* group = go.GetComponent<CanvasGroup>();
    if (!group) return fail("no CanvasGroup");
    return Bound(group, [](CanvasGroup& g, float v) { g.alpha = v; });
  }
  if (property == "fillAmount") {
    auto* image = go.GetComponent<Image>();
    if (!image) return fail("no Image");
    return Bound(image, [](Image& i, float v) { i.fillAmount = v; });
  }
  // "position.x" splits into base "position" and axis 0.
  size_t dot = property.rfind('.');
  if (dot == std::string::npos) return fail("unknown property");
  std::string base = property.substr(0, dot);
  int axis = Axis(property.substr(dot + 1));
  if (axis < 0) return fail("unknown component \"" + property.substr(dot + 1) + "\"");
  Transform* t = &go.transform();
  if (base == "position" && axis < 3) {
    // Reads the whole vector back and replaces one axis, so the other axes keep what other setters
    // or game code gave them.
    return Bound(t, [axis](Transform& tr, float v) {
      Vector3 p = tr.localPosition();
      if (p[axis] != v) {
        p[axis] = v;
        tr.set_localPosition(p);
      }
    });
  }
  if (base == "scale" && axis < 3) {
    return Bound(t, [axis](Transform& tr, float v) {
      Vector3 s = tr.localScale();
      if (s[axis] != v) {
        s[axis] = v;
        tr.set_localScale(s);
      }
    });
  }
  if (base == "rotation" && axis < 3) {
    // Angles read back from the rotation; stable for the usual one-axis (z) spin of UI parts.
    return Bound(t, [axis](Transform& tr, float v) {
      Vector3 e = tr.localEulerAngles();
      e[axis] = v;
      tr.set_localEulerAngles(e);
    });
  }
  // Both are two-dimensional: "sizeDelta.z" skips this branch and ends as an unknown property.
  if ((base == "anchoredPosition" || base == "sizeDelta") && axis < 2) {
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return fail("no RectTransform");
    if (base == "anchoredPosition") {
      return Bound(rt, [axis](RectTransform& r, float v) {
        Vector2 p = r.anchoredPosition();
        if (p[axis] != v) {
          p[axis] = v;
          r.set_anchoredPosition(p);
        }
      });
    }
    return Bound(rt, [axis](RectTransform& r, float v) {
      Vector2 s = r.sizeDelta;
      s[axis] = v;
      r.set_sizeDelta(s);
    });
  }
  if (base == "color") {
    auto* g = go.GetComponent<Graphic>();
    if (!g) return fail("no Graphic");
    return Bound(g, [axis](Graphic& gr, float v) {
      float* c[4] = {&gr.color.r, &gr.color.g, &gr.color.b, &gr.color.a};
      *c[axis] = v;
    });
  }
  return fail("unknown property");
}

}  // namespace eng
