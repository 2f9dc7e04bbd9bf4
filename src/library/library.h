// The picture and letter library: the 26 pictures, the capital and small glyphs, the
// writing guide lines and the question mark. Every drawing starts at the pen and
// leaves the pen where its last step ends.
#pragma once
#include "common/globals.h"

namespace zubs {

// The picture of letter (1..26) at the pen; other letters draw nothing. Prints the word
// at LabelRow, LabelColumn unless SuppressLabel is 1. Pending key traps run between steps.
void DrawPicture(Globals& g, int letter);
// The capital / small glyph of CurrentLetter at the pen (nothing for letters outside 1..26).
void DrawUpperGlyph(Globals& g);
void DrawLowerGlyph(Globals& g);
// A glyph routine called by itself, without CurrentLetter (the title word does this).
void DrawUpperGlyphOf(Globals& g, int letter);
void DrawLowerGlyphOf(Globals& g, int letter);

void DrawWritingLinesShort(Globals& g);
void DrawWritingLinesMedium(Globals& g);
void DrawWritingLinesLong(Globals& g);
void DrawQuestionMark(Globals& g);

}  // namespace zubs
