#pragma once
#include <memory>

namespace eng {

class DrawList;

// Draws DrawLists over the frame (pixels, origin bottom-left, alpha blended, no depth). Other
// modules call it from their overlay passes; without a GL context (headless) it does nothing.
class UIRenderer {
 public:
  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  void Draw(const DrawList& list);
  bool active() const;
  int width() const;
  int height() const;

  struct Impl;
  Impl* impl() { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
