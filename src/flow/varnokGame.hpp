// One game of a run: its place in the run, the scene that plays it, its throw limit and target.
// A plain record that the run builders make and the game scenes read through the run state.
#pragma once

namespace varnok {

struct varnokGame {
  int rank = 0;
  int gameSceneNumber = 0;
  int shootCount = 0;
  int target = 0;

  friend bool operator==(const varnokGame&, const varnokGame&) = default;
};

}  // namespace varnok
