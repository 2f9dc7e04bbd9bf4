// The BALL picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Ball() {
  Picture p;
  p.word = "BALL";
  return p;
}

}  // namespace zubs::pic
