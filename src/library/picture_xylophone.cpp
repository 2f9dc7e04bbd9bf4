// The XYLOPHONE picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Xylophone() {
  Picture p;
  p.word = "XYLOPHONE";
  return p;
}

}  // namespace zubs::pic
