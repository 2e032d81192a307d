#pragma once
// How long a test waits for what is sure to come before it counts as a
// hang. Every wait ends as soon as its condition holds; the limit only ends a
// test that would never end, and is generous because a sanitized build on a
// loaded machine is many times slower than the usual (Qt Test's own default
// of 5 s assumes an idle machine).

inline constexpr int waitLimitMs = 120000;
