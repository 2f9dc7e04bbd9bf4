// The Umbrella picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Umbrella() {
  Picture p;
  p.word = "Umbrella";
  return p;
}

}  // namespace zubs::pic
