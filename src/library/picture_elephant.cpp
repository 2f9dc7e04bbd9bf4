// The ELEPHANT picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Elephant() {
  Picture p;
  p.word = "ELEPHANT";
  return p;
}

}  // namespace zubs::pic
