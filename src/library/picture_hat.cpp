// The Hat picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Hat() {
  Picture p;
  p.word = "Hat";
  return p;
}

}  // namespace zubs::pic
