#pragma once
// The fault tests run with the write fault library preloaded, and so does
// every program they start: a test program that finds the library missing
// runs itself again with it, so that it works alone as well as under ctest.

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace faults {

inline void PreloadWriteFaults(char** argv) {
    if (dlsym(RTLD_DEFAULT, "tarn_write_faults_loaded") != nullptr) return;
    if (getenv("TARN_FAULTS_PRELOADED") != nullptr) {
        std::fprintf(stderr, "the write fault library %s does not load\n", WRITE_FAULTS_LIBRARY);
        std::exit(1);
    }
    setenv("TARN_FAULTS_PRELOADED", "1", 1);
    std::string preload = WRITE_FAULTS_LIBRARY;
    if (const char* other = getenv("LD_PRELOAD")) preload.append(":").append(other);
    setenv("LD_PRELOAD", preload.c_str(), 1);
    // The sanitizers' runtime asks to come first; the library comes before it
    // and only passes the calls on.
    std::string sanitizer = "verify_asan_link_order=0";
    if (const char* other = getenv("ASAN_OPTIONS")) sanitizer.append(":").append(other);
    setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    execv("/proc/self/exe", argv);
    std::perror("cannot run the test again");
    std::exit(1);
}

}  // namespace faults
