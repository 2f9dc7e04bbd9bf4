// The area fill comes in one build per instruction set, each a whole fill of a page on its own.
// FloodFill runs the widest the processor has; the tests and the fuzzer run every one that
// runs here against the others, so a fault in any one of them shows on every machine that has it.
#pragma once
#include <cstdint>

#include "display/types.h"

namespace zubs {

enum class FillPainter { Plain, Avx2, Avx512 };
inline constexpr FillPainter kFillPainters[] = {FillPainter::Plain, FillPainter::Avx2, FillPainter::Avx512};

// Whether this build has the painter and this processor runs it.
bool FillPainterRuns(FillPainter painter);
// The fill of a 320 x 200 page from (qx, qy), on the screen, with colours as they are stored;
// a fill point on the border colour paints nothing. The painter must run here.
[[nodiscard]] Error FillPageWith(FillPainter painter, uint8_t* page, int qx, int qy, uint8_t fill,
                                 uint8_t border);

}  // namespace zubs
