#pragma once
#include <optional>
#include <string>

class AppController;
class CoreController;
class UIRootController;
class UpgradableController;

class RaceBot;

namespace eng {
class InputSystem;
class World;
}  // namespace eng

// Every type the game scene and its content name, registered once per process.
void RegisterGameTypes();

// The content made in code or read from folders rather than named one by one: sprites, sound
// bank and mixer, rider, track and ambiance art. Once per world, before the scene loads.
void LoadGameContent(eng::World& world);

// The controllers of the loaded game scene that the binary and the bot work with.
struct GameScene {
  CoreController* core = nullptr;
  AppController* app = nullptr;
  UIRootController* uiRoot = nullptr;
  UpgradableController* upgrades = nullptr;
};

// Loads content/<path>.json into the live scene and wires what the scene cannot say itself
// (the interface root's binding to the application). Null fields when a part is missing; a
// message names it in `why`.
GameScene LoadGameScene(const std::string& path, std::string& why);

// Loads content/scenes/sandbox.json, the riding sandbox, into the live scene; false with the
// reason in `why` when it cannot be built.
bool LoadSandboxScene(std::string& why);

// The autoplay bot over a loaded scene: it drives the scene's controllers and plays through a
// finger of its own fed to input, as a player's touches would be.
RaceBot* AddAutoplayBot(eng::InputSystem& input, const GameScene& scene);
