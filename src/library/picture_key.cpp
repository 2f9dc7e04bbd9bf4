// The Key picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Key() {
  Picture p;
  p.word = "Key";
  return p;
}

}  // namespace zubs::pic
