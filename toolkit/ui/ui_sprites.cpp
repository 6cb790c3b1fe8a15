/*
 * Turns the PNG files listed in a JSON manifest into sprites that are stored as resources and
 * registered by name. Each entry passes the same steps: check the name, check the border, keep a
 * sprite that is already registered, else load the image and hand over texture and sprite. A bad
 * entry costs only itself, while an unreadable manifest gives an empty result.
 */
#include "toolkit/ui/ui_sprites.h"

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/texture2d.h"
#include "engine/serial/json_io.h"
#include "engine/serial/resources.h"
#include "engine/ui/sprite.h"

namespace {

// The name becomes part of a file path, so slashes and dots are kept out: "panel_2" passes,
// "Panel" and "a/b" do not.
bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

std::vector<std::string> LoadUISprites(const std::string& folder) {
  std::vector<std::string> loaded;
  const std::string dir = eng::Application::contentPath() + "/" + folder;
  const std::string manifest = dir + "/sprites.json";
  std::string err;
  auto text = eng::ReadFile(manifest, &err);
  if (!text) {
    eng::Debug::LogError("Interface sprites: cannot read " + manifest + ": " + err);
    return loaded;
  }
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // reports together with a wrong shape.
  eng::Json j = eng::Json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
    eng::Debug::LogError(manifest + ": /sprites: expected an array of {\"name\", \"border\"} entries");
    return loaded;
  }
  eng::World& world = eng::World::Get();
  auto& registry = world.Service<eng::SpriteRegistry>();
  const eng::Json& list = j["sprites"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = manifest + ": /sprites/" + std::to_string(i);
    const eng::Json& e = list[i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !ValidName(e["name"].get<std::string>())) {
      eng::Debug::LogError(where + "/name: expected a lower-case name of letters, digits and _");
      continue;
    }
    const std::string name = e["name"].get<std::string>();
    eng::Vector4 border(0.0f);
    if (e.contains("border")) {
      const eng::Json& b = e["border"];
      if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
          !b[3].is_number()) {
        eng::Debug::LogError(where + "/border: expected [left, bottom, right, top] in pixels");
        // A malformed border drops the whole entry; only a missing one means zero.
        continue;
      }
      border = eng::Vector4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
    }
    const std::string path = folder + "/" + name;
    // This lookup lets a second call keep the first sprites; their names still count as loaded.
    if (registry.Find(name) != nullptr) {
      loaded.push_back(name);
      continue;
    }
    std::unique_ptr<eng::Texture2D> tex = eng::Texture2D::LoadPNG(dir + "/" + name + ".png");
    if (tex->isPlaceholder()) continue;  // LoadPNG reported it
    tex->mipmaps = true;
    tex->wrapMode = eng::TextureWrapMode::Clamp;
    // Taken before the move below, which leaves tex empty; the sprite still needs the pointer. The
    // same goes for raw.
    eng::Texture2D* texture = tex.get();
    eng::Resources::Add(path + ".texture", std::move(tex));
    std::unique_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture, {}, border, name);
    eng::Sprite* raw = sprite.get();
    eng::Resources::Add(path, std::move(sprite));
    registry.Register(raw);
    loaded.push_back(name);
  }
  return loaded;
}
