// The Mop picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Mop() {
  Picture p;
  p.word = "Mop";
  return p;
}

}  // namespace zubs::pic
