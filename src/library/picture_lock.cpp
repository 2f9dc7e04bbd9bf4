// The Lock picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Lock() {
  Picture p;
  p.word = "Lock";
  return p;
}

}  // namespace zubs::pic
