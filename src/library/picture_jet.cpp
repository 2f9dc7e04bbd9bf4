// The JET picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Jet() {
  Picture p;
  p.word = "JET";
  return p;
}

}  // namespace zubs::pic
