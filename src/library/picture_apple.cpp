// The Apple picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Apple() {
  Picture p;
  p.word = "Apple";
  return p;
}

}  // namespace zubs::pic
