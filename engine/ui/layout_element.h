/*
 * Holds per-object layout sizes that compete with those of the object's other layout elements when
 * LayoutUtility is asked for a size. The values are plain fields: the setters just store them, and
 * a layout group reads them the next time it measures its children. Enabling or disabling the
 * component marks the layout dirty.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace eng {

// Overrides the sizes a layout group sees for this object (-1 = leave to other elements).
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("ignoreLayout", ignoreLayout_);
    v("minWidth", minWidth_);
    v("minHeight", minHeight_);
    v("preferredWidth", preferredWidth_);
    v("preferredHeight", preferredHeight_);
    v("flexibleWidth", flexibleWidth_);
    v("flexibleHeight", flexibleHeight_);
    v("layoutPriority", layoutPriority_);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The group's test for ignoring children does not check whether a component is enabled, so a
  // disabled element has to answer false itself.
  bool ignoreLayout() const override { return ignoreLayout_ && enabled(); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }

  void set_ignoreLayout(bool v) { ignoreLayout_ = v; }
  void set_minWidth(float v) { minWidth_ = v; }
  void set_minHeight(float v) { minHeight_ = v; }
  void set_preferredWidth(float v) { preferredWidth_ = v; }
  void set_preferredHeight(float v) { preferredHeight_ = v; }
  void set_flexibleWidth(float v) { flexibleWidth_ = v; }
  void set_flexibleHeight(float v) { flexibleHeight_ = v; }
  void set_layoutPriority(int v) { layoutPriority_ = v; }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
  // Outranks the interface's default of 0, so a value set here replaces the one a layout group on
  // the same object reports, even a larger one.
  int layoutPriority_ = 1;
};

}  // namespace eng
