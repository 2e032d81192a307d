#pragma once
// Equals: the expression in the display becomes a result that slides in.

struct Entry;

// Binds the equals key's partner rules: the Enter key in the display runs
// equals, and the result slide moves the result in.
void bindEquals(Entry& entry);

// Sets 结果已显示, translates and evaluates the display text, writes the
// result (or "出错") into 编辑框2 and starts the result slide. An equals
// while a result is still sliding in writes the newer result and lets the
// running slide carry on.
void equals(Entry& entry);
