// The Ice Cream picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture IceCream() {
  Picture p;
  p.word = "Ice Cream";
  return p;
}

}  // namespace zubs::pic
