// The CAT picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Cat() {
  Picture p;
  p.word = "CAT";
  return p;
}

}  // namespace zubs::pic
