// The PENCIL picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Pencil() {
  Picture p;
  p.word = "PENCIL";
  return p;
}

}  // namespace zubs::pic
