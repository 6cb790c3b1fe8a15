#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/serial/json_io.h"

namespace eng {

class Scene;

// Builds a scene-object tree from its JSON. Errors name the source, the JSON pointer and what
// was expected; whatever cannot be used is skipped and the rest is built. Returns nullptr only
// when the root itself is unusable.
//   node: { "name", "active", "layer", "tag", "transform": {"position", "rotation", "scale"},
//           "components": [ {"type": "...", fields...} ], "children": [ node... ] }
//      or { "template": "path", overrides (same keys; components merge by type),
//           "overrides": [ {"path": "A/B", node keys...} ] }
//   in-tree references: "#A/B" from the root ("#" is the root); others are asset paths.
GameObject* ReadTree(const Json& j, Scene& scene, Transform* parent, const std::string& source);

// Parses text and builds a tree in the world's asset scene; never throws. The entry point for
// fuzzing the loader.
GameObject* ReadTreeFromText(const std::string& text, const std::string& source);

// Loads a scene file ({"roots": [node...]} or a single node) into the live scene; the roots get
// their callbacks once every reference is resolved. Returns the number of roots built.
int LoadSceneFile(const std::string& path);
int LoadSceneFromText(const std::string& text, const std::string& source);

// Writes a tree: every node, each component with only its non-default fields, in-tree
// references as "#paths", asset references as their paths.
Json WriteTree(const GameObject& root);

// Reads an asset record's fields from its JSON (the "type" key is skipped).
void ReadAssetFields(Object& asset, const JsonFieldList& fields, const Json& j, const std::string& source,
                     const std::function<void(SerialReader&)>& checkBounds = {});

}  // namespace eng
