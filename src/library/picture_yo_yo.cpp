// The Yo-Yo picture (not drawn yet: its steps are still to be written).
#include "library/picture.h"

namespace zubs::pic {

Picture YoYo() {
  Picture p;
  p.word = "Yo-Yo";
  return p;
}

}  // namespace zubs::pic
