// The GLOBE picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Globe() {
  Picture p;
  p.word = "GLOBE";
  return p;
}

}  // namespace zubs::pic
