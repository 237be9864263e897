# The checking build's run-time settings, read by scripts/check.sh and
# scripts/fuzz.sh (source it; it needs $top, the repository).
#
# Every sanitizer report is fatal. Leaks that system libraries keep until
# exit are named in leaks.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/sanitizers/leaks.supp:print_suppressions=0}

# SDL opens the system's EGL and GL libraries itself, they open Mesa's
# software driver, and all are closed again when SDL quits. What they keep
# for the whole run then has no owner left, and LeakSanitizer reports it
# under no module name that a suppression could match. Loaded ahead of the
# tests and fuzz targets (LD_PRELOAD=$sanitizer_preload) they stay until the
# very end, and those reports go away. Not for the build: every compiler
# would load them too.
sanitizer_preload=""
egl=$(clang -print-file-name=libEGL.so.1)
for library in "$egl" "${egl%/*}/libGL.so.1" "${egl%/*}/dri/swrast_dri.so"; do
  [[ "$library" == /* && -f "$library" ]] && sanitizer_preload+="${sanitizer_preload:+:}$library"
done
unset egl library
