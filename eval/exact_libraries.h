#pragma once
// GMP and MPFR, the exact arithmetic's libraries, are loaded the first time
// a calculation needs them rather than with the program: start-up computes
// nothing, and loading them would cost every start their pages.
//
// The engine calls them as usual; exact_libraries.cpp defines each function
// it calls as a stub that goes to the loaded library. A function the engine
// starts to use needs its line in that file's tables, or the program does
// not link.

#include <string>

// Loads both libraries once; false, with the reason in *why when given,
// when they cannot be loaded. A calculation must not start then: a stub
// that finds no library ends the program.
bool exactLibrariesLoaded(std::string* why = nullptr);
