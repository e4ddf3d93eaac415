// ThreadSanitizer's defaults for every program of a ThreadSanitizer build (each links this file
// itself); empty in every other build.
#if defined(__SANITIZE_THREAD__)

// The Debian libraries (cpp-httplib, libstdc++, SQLite, hiredis, libcurl) are built without
// ThreadSanitizer, so their loads, stores, atomics and inlined static-init guards are invisible
// to it, but their memcpy and memcmp calls go through its interceptors. That half view reports
// races that are not there: cpp-httplib's static set of method names, made under its guard by
// one worker and read by the next one on the guard's inlined fast path. Our own code is
// instrumented and still checked in full.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }

#endif
