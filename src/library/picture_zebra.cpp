// The Zebra picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Zebra() {
  Picture p;
  p.word = "Zebra";
  return p;
}

}  // namespace zubs::pic
