#pragma once
#include <string>

#include "engine/math/color.h"
#include "engine/serial/asset.h"

namespace Ovix::MoxaToolkit::UI {

// The game's look in one place (content/ui/style): colours, text sizes in reference pixels of
// the 1080 x 1920 canvas, the panels' corner radius and the click sound. The templates in
// content/ui/templates use these values; screens built in code read them from here.
class UIStyleDef : public eng::Asset {
 public:
  eng::Color background{0.17f, 0.19f, 0.34f, 1.0f};
  eng::Color panel{0.96f, 0.95f, 0.92f, 1.0f};
  eng::Color panelShade{0.85f, 0.83f, 0.77f, 1.0f};
  eng::Color primary{0.24f, 0.75f, 0.42f, 1.0f};
  eng::Color primaryShade{0.16f, 0.56f, 0.31f, 1.0f};
  eng::Color secondary{0.25f, 0.55f, 0.88f, 1.0f};
  eng::Color danger{0.91f, 0.25f, 0.29f, 1.0f};
  eng::Color gold{1.0f, 0.77f, 0.16f, 1.0f};
  eng::Color text{0.17f, 0.19f, 0.28f, 1.0f};
  eng::Color textLight = eng::Color::white;
  eng::Color textDim{0.54f, 0.56f, 0.65f, 1.0f};
  eng::Color dim{0.06f, 0.08f, 0.16f, 0.6f};
  int titleSize = 84;
  int headingSize = 64;
  int buttonSize = 56;
  int bodySize = 44;
  int smallSize = 34;
  float cornerRadius = 28.0f;
  std::string clickSound = "audio/click";

  template <class V>
  void Reflect(V& v) {
    v("background", background);
    v("panel", panel);
    v("panelShade", panelShade);
    v("primary", primary);
    v("primaryShade", primaryShade);
    v("secondary", secondary);
    v("danger", danger);
    v("gold", gold);
    v("text", text);
    v("textLight", textLight);
    v("textDim", textDim);
    v("dim", dim);
    v("titleSize", titleSize);
    v("headingSize", headingSize);
    v("buttonSize", buttonSize);
    v("bodySize", bodySize);
    v("smallSize", smallSize);
    v("cornerRadius", cornerRadius);
    v("clickSound", clickSound);
  }
};

}  // namespace Ovix::MoxaToolkit::UI
