# VERIMO_SANITIZE: every target, the libraries and the tests alike, is
# compiled and linked with -fsanitize=${VERIMO_SANITIZE}. A sanitizer report
# is a bug: the run stops at the first one (halt_on_error, no recovery for
# UBSan) and fails the test. The tests read the options below from their
# environment (VERIMO_SANITIZER_ENV, set by verimo_add_test and the e2e
# tests).
set(VERIMO_SANITIZER_ENV "")
if(VERIMO_SANITIZE)
  add_compile_options(-fsanitize=${VERIMO_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VERIMO_SANITIZE})
  # detect_leaks: the tests end through ordinary exits, so LeakSanitizer
  #   checks them at exit; the program itself ends through std::quick_exit,
  #   which skips that check, and runs it itself just before (app/main.cpp).
  #   No suppressions are needed: Qt, fontconfig, libxcb and libdbus free or
  #   keep reachable what they allocate. (libdbus leaks a buffer when it
  #   fails to start a session bus of its own; the end-to-end harness says
  #   DBUS_SESSION_BUS_ADDRESS=disabled: where there is no bus.)
  # No strict_string_checks: libxkbcommon-x11 hands strndup a counted,
  #   unterminated name, which is correct and which that option reports.
  set(asan "halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1")
  set(ubsan "halt_on_error=1:print_stacktrace=1")
  set(VERIMO_SANITIZER_ENV "ASAN_OPTIONS=${asan};UBSAN_OPTIONS=${ubsan}")
endif()
