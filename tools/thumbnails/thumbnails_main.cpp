// Renders one picture per vehicle from the shipped skin templates, offscreen (SDL's offscreen
// driver and a framebuffer), for the garage: content/ui/thumbnails/thumb_<skin>.png and the
// sprites.json that lists them. The pictures come from the real templates, so a model change
// is one rerun away from its thumbnail:
//
//   SDL_VIDEODRIVER=offscreen ./build/tools/thumbnails/thumbnails [--out DIR] [--size N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ambiance/register_ambiance.h"
#include "app/controller/meta_def.h"
#include "app/controller/register_app_controller.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "rider/skin/character_skin.h"
#include "rider/skin/player_skin_def.h"
#include "rider/skin/register_rider_skin.h"
#include "rider/skin/skin_meshes.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/pooling/register_pooling.h"

namespace {

// Returns 2 so that the option loop can hand the result straight back as the exit code, apart from
// the 1 used for failures after parsing.
int Usage() {
  std::fprintf(stderr, "usage: thumbnails [--out DIR] [--size N]   (N from 64 to 1024, default 320)\n");
  return 2;
}

}  // namespace

// Each picture is written as soon as its skin is done, and the manifest comes last. A failure on
// the way returns 1 at once, so PNGs already written stay on disk while sprites.json is not
// touched.
int main(int argc, char** argv) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string out;
  int size = 320;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value fails the i + 1 test here and below, and so ends in
    // the usage message.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--size" && i + 1 < argc) {
      size = std::atoi(argv[++i]);
      // atoi gives 0 for text that is not a number, which this range check turns away too.
      if (size < 64 || size > 1024) return Usage();
    } else {
      return Usage();
    }
  }
  // SDL reads this variable when its video starts, so it has to be set before the render system is
  // created. A driver chosen by the caller is kept.
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);

  eng::RegisterRenderComponents();
  eng::RegisterAnimationComponents();
  Ovix::MoxaToolkit::RegisterFxTypes();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  RegisterRiderSkinTypes();
  Ambiance::RegisterAmbiance();  // the effects follow the theme
  RegisterAppController();       // MetaDef: which skins the game offers

  eng::World world(eng::WorldConfig{.headless = false});
  if (out.empty()) out = eng::Application::contentPath() + "/ui/thumbnails";
  // Twice the size, then halved: smooth edges without relying on the driver's multisampling.
  const int render = size * 2;
  eng::RenderConfig rc{render, render, "thumbnails", true, false};
  eng::RenderSystem* rs = eng::RenderSystem::Create(world, rc);
  if (!rs) {
    std::fprintf(stderr, "thumbnails: no GL context (is SDL's offscreen video driver available?)\n");
    return 1;
  }
  eng::AudioConfig audio;
  audio.output = eng::AudioOutputMode::Silent;
  world.GetOrAddSystem<eng::AudioSystem>(audio);
  Ovix::MoxaToolkit::RegisterMixerAssets(world);
  Ovix::MoxaToolkit::LoadSoundBank();
  RegisterSkinMeshes();

  auto* meta = eng::Resources::Load<MetaDef>("defs/meta");
  if (!meta) {
    std::fprintf(stderr, "thumbnails: content/defs/meta.json did not load\n");
    return 1;
  }

  // A three-quarter front view in soft daylight, on a transparent background.
  auto& settings = eng::RenderSettings::Of(world);
  settings.fog = false;
  settings.ambientSkyColor = eng::Color(0.55f, 0.58f, 0.64f);
  settings.ambientEquatorColor = eng::Color(0.42f, 0.43f, 0.46f);
  settings.ambientGroundColor = eng::Color(0.25f, 0.24f, 0.22f);
  // The eye is about 6.9 units from the point it looks at, so the 30 degree view spans about 3.7
  // units there. A larger model would be cut off by the frame.
  const eng::Vector3 eye(4.3f, 2.7f, 5.0f), at(0.0f, 0.62f, 0.0f);
  auto* camGo = eng::GameObject::Create("Camera");
  camGo->set_tag("MainCamera");
  camGo->transform().SetPositionAndRotation(eye, eng::Quat::LookRotation(at - eye));
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->backgroundColor = eng::Color(0, 0, 0, 0);
  cam->fieldOfView = 30.0f;
  auto* sun = eng::GameObject::Create("Sun");
  sun->transform().set_rotation(eng::Quat::Euler(45, -40, 0));
  sun->AddComponent<eng::Light>()->intensity = 1.05f;

  std::filesystem::create_directories(out);
  std::vector<std::string> names;
  // Entries that are not a PlayerSkinDef, or that have no template for team 0, are passed over
  // without a message and do not reach the manifest.
  for (const auto& asset : meta->playerSkins) {
    auto* def = dynamic_cast<PlayerSkinDef*>(asset.get());
    CharacterSkin* tpl = def ? def->GetSkinForTeam(0) : nullptr;
    if (!tpl) continue;
    eng::GameObject* copy = eng::Instantiate(tpl->gameObject());
    copy->GetComponent<CharacterSkin>()->Setup(def);
    // Drawn over black and over white: the difference gives each pixel's coverage, so the
    // picture keeps smooth edges on any background without a framebuffer alpha.
    std::vector<uint8_t> black, white;
    int w = 0, h = 0;
    for (int pass = 0; pass < 2; ++pass) {
      cam->backgroundColor = pass ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 1);
      // The new background is only in the pixels once a frame has been drawn with it, so the ticks
      // come before the read.
      for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60.0f);
      if (!rs->ReadPixels(pass ? white : black, w, h)) {
        std::fprintf(stderr, "thumbnails: could not read the frame of %s\n", def->name().c_str());
        return 1;
      }
    }
    // Halve (2x2 box) and flip to rows from the top.
    const int ow = w / 2, oh = h / 2;
    std::vector<uint8_t> small(static_cast<size_t>(ow) * oh * 4);
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        float premul[3] = {0, 0, 0}, cover = 0.0f;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const size_t at = (static_cast<size_t>(2 * y + dy) * w + (2 * x + dx)) * 4;
            float a = 0.0f;
            // With colour c and coverage a, black holds c*a and white holds c*a + (1 - a), so
            // white minus black is 1 - a. For 100 and 228 the difference is 128, giving a coverage
            // of about 0.5. This needs the background to be the only change between the passes.
            for (int k = 0; k < 3; ++k) a += 1.0f - (white[at + k] - black[at + k]) / 255.0f;
            a = std::clamp(a / 3.0f, 0.0f, 1.0f);
            // Over black, a pixel is its colour times its coverage.
            for (int k = 0; k < 3; ++k) premul[k] += black[at + k] / 255.0f;
            cover += a;
          }
        // The frame's rows start at the bottom, so row 0 lands in the last output row.
        uint8_t* q = &small[(static_cast<size_t>(oh - 1 - y) * ow + x) * 4];
        // Dividing by the summed coverage, not by 4, keeps edge colours from darkening. If one of
        // the four pixels is fully covered with value 200 and the rest are empty, the result is
        // 200 with alpha 64.
        for (int k = 0; k < 3; ++k)
          q[k] = cover > 0.0f ? static_cast<uint8_t>(std::min(premul[k] / cover, 1.0f) * 255.0f + 0.5f) : 0;
        q[3] = static_cast<uint8_t>(cover / 4.0f * 255.0f + 0.5f);
      }
    // Cropped to the vehicle with a margin, square, so it fills the garage's frame.
    int x0 = ow, y0 = oh, x1 = -1, y1 = -1;
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x)
        if (small[(static_cast<size_t>(y) * ow + x) * 4 + 3] > 8) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    if (x1 < 0) {
      std::fprintf(stderr, "thumbnails: %s drew nothing\n", def->name().c_str());
      return 1;
    }
    // The longer extent plus 8 percent and 2 pixels, capped at the picture. A box of x 40 to 239
    // and y 80 to 219 has extents 199 and 139, so the side is 214 + 2 = 216. The PNG is therefore
    // usually smaller than --size, and differs from skin to skin.
    const int side = std::min(std::max(x1 - x0, y1 - y0) * 108 / 100 + 2, std::min(ow, oh));
    // Near a border the square slides inwards instead of leaving the picture. The cap on side
    // keeps the upper bound from going below 0, as std::clamp requires.
    const int cx = std::clamp((x0 + x1) / 2 - side / 2, 0, ow - side);
    const int cy = std::clamp((y0 + y1) / 2 - side / 2, 0, oh - side);
    std::vector<uint8_t> crop(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
      std::copy_n(&small[(static_cast<size_t>(cy + y) * ow + cx) * 4], static_cast<size_t>(side) * 4,
                  &crop[static_cast<size_t>(y) * side * 4]);
    const std::string name = "thumb_" + def->name();
    const std::string file = out + "/" + name + ".png";
    if (!eng::WritePNG(file, side, side, crop.data(), eng::RowOrder::TopFirst)) {
      std::fprintf(stderr, "thumbnails: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
    names.push_back(name);
    // The copy goes before the next skin is instantiated, or both vehicles would stand in the same
    // picture.
    world.DestroyImmediate(copy);
  }
  std::ofstream manifest(out + "/sprites.json");
  manifest << "{\n \"sprites\": [";
  for (size_t i = 0; i < names.size(); ++i)
    manifest << (i ? "," : "") << "\n  {\n   \"name\": \"" << names[i] << "\"\n  }";
  manifest << "\n ]\n}\n";
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%zu thumbnails in %.2f s\n", names.size(), secs);
  // A run that drew no skin counts as a failure, although it has written a manifest with an empty
  // list.
  return names.empty() ? 1 : 0;
}
