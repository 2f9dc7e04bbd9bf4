// The Ring picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture Ring() {
  Picture p;
  p.word = "Ring";
  return p;
}

}  // namespace zubs::pic
