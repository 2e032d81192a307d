#pragma once
// The result slide after equals: the display and the result box rise together
// three pixels a tick on the timer 时钟_编辑框移动, the expression behind the
// top bezel and the result from behind the basic panel into the display line.
// The finishing tick puts the result into the display with the caret at its
// end and returns both boxes to their rest places.

struct Entry;

namespace result_slide {
constexpr int displayTop = 76;
// The result box starts at its form place, 151; after every slide it rests
// a little higher, so later slides are two ticks shorter than the first.
constexpr int resultRestTop = 145;
constexpr int step = 3;
} // namespace result_slide

// Binds the tick of 时钟_编辑框移动.
void bindResultSlide(Entry& entry);

// One tick of the slide.
void stepResultSlide(Entry& entry);
