/*
 * Reads back the pixels the render system last drew and passes them to WritePNG; if either step
 * fails, it logs an error and returns false.
 */
#include "engine/render/screenshot.h"

#include <vector>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"

namespace eng {

bool Screenshot::Capture(World& world, const std::string& path) {
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  // Testing rs first keeps ReadPixels from being called through a null pointer.
  if (!rs || !rs->ReadPixels(pixels, w, h)) {
    Debug::LogError("Screenshot: nothing is drawn (headless or no render system); \"" + path + "\" not written");
    return false;
  }
  // GL hands rows bottom-up; the PNG wants them top-down.
  std::string error;
  if (!WritePNG(path, w, h, pixels.data(), RowOrder::BottomFirst, &error)) {
    Debug::LogError("Screenshot: " + error);
    return false;
  }
  return true;
}

}  // namespace eng
