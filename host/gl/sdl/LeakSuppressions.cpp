// What the leak checker of a sanitizer build leaves out, for every program that links the host
// layer: the program, the tests and the benchmarks, however they are started. The host library
// links this file into each of them rather than holding it, because the checker only asks the
// program itself for its list.
//
// SDL's X11 driver opens the session bus (for the screen saver and input methods); the bus library
// keeps its connection data until a shutdown that no library may call for the process. That block
// is not a leak of ours, and the checker need not list it at exit either: a run that leaks nothing
// of its own ends with status 0 and nothing on standard error.
//
// The sanitizer runtime guesses the extent of a library's dynamically allocated thread-local
// block from a header an old C library kept before it; on this one the guess reads heap bytes,
// and when such a block (the GL driver's compiler has one) lands 16 bytes into a page the leak
// checker scans a wild range at exit and crashes ("Tracer caught signal 11"): the run then ends
// with status 1, now and then, mostly on a busy machine. Not following those calls leaves the
// blocks unscanned and the checker whole, in the game and the benchmarks as in the tests.

#if defined(__SANITIZE_ADDRESS__)
#define PAWCLINIC_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAWCLINIC_LEAK_CHECK 1
#endif
#endif

#ifdef PAWCLINIC_LEAK_CHECK
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
