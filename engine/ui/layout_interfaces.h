#pragma once
// Roles in the two-pass layout: elements report sizes bottom-up, controllers set rects top-down,
// horizontal first, then vertical (heights may depend on widths, as wrapped text does).

namespace eng {

// Reports min/preferred/flexible sizes; a negative value means "not set".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual float flexibleHeight() const { return -1.0f; }
  // Of several elements on one object, the highest priority that sets a value wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rect (runs before the controllers of children on the same object).
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups skip.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace eng
