// The Shoe: a brown shoe facing left with a light grey outline, a strap with a buckle across
// the top, a black opening and a heel at the right.
#include "library/picture.h"

namespace zubs::pic {

Picture Shoe() {
  Picture p;
  p.word = "Shoe";
  p.remap = {{7, 2}, {6, 1}};
  p.body = {
      // The sole from the toe to the back, and the heel under the back.
      Draw("C={7}BM+9,+65M+1,+3M+3,+2M+5,+1R48M+2,+6R20M+2,-8M-24,+2"),
      // The toe and the top of the upper, up to the instep.
      Draw("BM-57,-6U2M+2,-3M+4,-3M+6,-3M+7,-4M+6,-4M+5,-5M+5,-5M+4,-2"),
      // The opening: its far edge round to the back, the back down to the heel, and its near edge.
      Draw("M+8,-5M+10,-4M+10,-2R7M+4,+2M+2,+3M+1,+5D36BM-1,-41M-3,+1M-8,+4M-10,+4M-10,+1M-10,-4"),
      // The strap across the top of the foot, and the seam behind it.
      Draw("BM-11,+9R23BU4D10L31"),
      // The buckle, its bar, and the sole's upper edge (open at both ends, so the body's fill
      // runs under it).
      Circle(16, -3, 4, Slot(7), kNone, kNone, 0.4f),
      Draw("BU2D4BM-32,+20R49"),
      Fill(-18, -27, Slot(6), Slot(7)),
      Fill(7, 7, Slot(6), Slot(7)),
      Fill(-13, -3, Slot(6), Slot(7)),
      Fill(0, 10, Slot(6), Slot(7)),
  };
  return p;
}

}  // namespace zubs::pic
