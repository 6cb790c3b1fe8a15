#pragma once

// The track objects' models and materials, in the track's low-poly vertex-coloured style:
// meshes "art/meshes/objects/<name>" (coin, fuel_can, boost_pad, arrow, cone, crate,
// crate_plank, crate_lid, platform, platform_rail, trigger_sign) and the particle material
// "art/materials/objects/spark". Registers the track art first. Once per world; later calls do
// nothing.
void RegisterTrackObjectArt();
