// The Turtle picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Turtle() {
  Picture p;
  p.word = "Turtle";
  return p;
}

}  // namespace zubs::pic
