// The NAIL picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Nail() {
  Picture p;
  p.word = "NAIL";
  return p;
}

}  // namespace zubs::pic
