// The geometry of showing a 320 x 200 (or 640 x 400) picture in a 4:3 area of a window:
// the default window size, the centred 4:3 rectangle and the sharp-scaling plan.
#pragma once

namespace zubs::sdl {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The default window: 320k x 240k (each pixel k wide and 1.2k tall) with the largest k that
// leaves room for a window frame inside the usable display area; at least 320 x 240.
Rect DefaultWindowSize(int usable_w, int usable_h);

// The largest 4:3 rectangle centred in an output of out_w x out_h pixels (black borders
// fill the rest).
Rect FourThreeArea(int out_w, int out_h);

// How a source of src_w x src_h reaches a destination of dst_w x dst_h: directly with
// nearest sampling when both axes are whole multiples; otherwise nearest into an
// intermediate of whole multiples at or just above the destination, then linearly down,
// so that no pixel row comes out taller than its neighbours.
struct ScalePlan {
  bool direct = true;
  int intermediate_w = 0;
  int intermediate_h = 0;
  friend bool operator==(const ScalePlan&, const ScalePlan&) = default;
};
ScalePlan PlanScaling(int src_w, int src_h, int dst_w, int dst_h);

}  // namespace zubs::sdl
