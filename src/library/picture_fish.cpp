// The Fish picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Fish() {
  Picture p;
  p.word = "Fish";
  return p;
}

}  // namespace zubs::pic
