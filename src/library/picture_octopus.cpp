// The OCTOPUS picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Octopus() {
  Picture p;
  p.word = "OCTOPUS";
  return p;
}

}  // namespace zubs::pic
