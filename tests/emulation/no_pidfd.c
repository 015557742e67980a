// SPDX-License-Identifier: MIT
//
// For running the arm64 suite under qemu-user 7.2: that emulator refuses
// clone() with CLONE_PIDFD, which Qt's process launcher uses once the
// kernel answers that it knows pidfds. Answering no to that one question
// makes Qt start processes with a plain fork, which the emulator runs.
// Preloaded into the emulated programs only, through QEMU_SET_ENV.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

// The programs a test starts need none of this: they are left their
// environment as it would be without emulation.
__attribute__((constructor)) static void LeaveChildrenAlone(void)
{
    unsetenv("LD_PRELOAD");
    unsetenv("QEMU_SET_ENV");
}

long syscall(long number, ...)
{
    va_list ap;
    va_start(ap, number);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(ap, long);
    va_end(ap);
    if (number == SYS_waitid && a[0] == P_PIDFD) {
        errno = ENOSYS;
        return -1;
    }
    static long (*next)(long, ...);
    if (!next) {
        // ISO C has no cast from dlsym's object pointer to a function
        // pointer; POSIX has the pointer's bytes copied instead.
        void* found = dlsym(RTLD_NEXT, "syscall");
        memcpy(&next, &found, sizeof next);
    }
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
