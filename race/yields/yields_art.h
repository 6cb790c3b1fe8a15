#pragma once

// The models of the race's yields, made in code in the track's low-poly, vertex-coloured style
// and registered with the current world's resources: "art/meshes/yields/<name>" (finish_line,
// best_flag, best_line, target_banner, target_balloon, target_gate, target_gate_frame) and
// "art/materials/yields/confetti" (the hit burst's particles). Also registers the track art
// whose material they use. Call once per world before loading templates that name them; later
// calls do nothing.
void RegisterYieldsArt();
