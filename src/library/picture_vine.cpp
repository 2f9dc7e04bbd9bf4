// The Vine picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Vine() {
  Picture p;
  p.word = "Vine";
  return p;
}

}  // namespace zubs::pic
