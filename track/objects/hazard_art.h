#pragma once

// Models of the hazards on the track, in the track objects' low-poly vertex-coloured style:
// "art/meshes/objects/<name>" for spike_barrier (deadly, with a tall warning pole seen from
// afar), board_wall and board (a breakable wall across the piste and its pieces), slush (a
// slowing patch) and pond (water under a gap, 40 x 40). Called by RegisterTrackObjectArt.
void RegisterHazardArt();
