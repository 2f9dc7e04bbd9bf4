// The DUCK picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Duck() {
  Picture p;
  p.word = "DUCK";
  return p;
}

}  // namespace zubs::pic
