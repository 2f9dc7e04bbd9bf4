// The Wagon picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Wagon() {
  Picture p;
  p.word = "Wagon";
  return p;
}

}  // namespace zubs::pic
