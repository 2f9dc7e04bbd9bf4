// The QUEEN picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Queen() {
  Picture p;
  p.word = " QUEEN";
  return p;
}

}  // namespace zubs::pic
