// The comforts chosen in the page (its address, its local storage, its settings page).
#pragma once
#include "settings/comforts.h"

namespace zubs {

// Reads them once, when the page starts; also gives the page the volume.
Comforts PageComforts();

}  // namespace zubs
