// AddressSanitizer's defaults for every test program, however it is started (ctest, run-tests or by
// hand); ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: the leak check at exit scans the thread-local blocks that glibc allocates
// for libraries loaded later (libLLVM's, once llvmpipe has compiled a shader on the main thread). The
// runtime's __tls_get_addr hook cannot learn such a block's size from this glibc; when the block lies
// 16 bytes into a page (the 48-byte heap chunk libLLVM's block gets lands there about once in 256
// placements) it takes the allocator's own chunk header before it for an older glibc's block header,
// and the check then scans from the allocation's stack id, a small number: it crashes with "Tracer
// caught signal 11: addr=0x878" after every test had passed. Without the hook nothing is lost: those
// blocks come from the sanitizer's malloc, called by the dynamic linker, and LeakSanitizer counts
// whatever the linker allocates as reachable and scans it like any other reachable block.

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTIS_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef CORVANTIS_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
