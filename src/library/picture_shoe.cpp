// The Shoe picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Shoe() {
  Picture p;
  p.word = "Shoe";
  return p;
}

}  // namespace zubs::pic
