// SPDX-License-Identifier: MIT
//
// startup_probe PROGRAM: starts PROGRAM on the current X display and prints
// the milliseconds from start to its first painted frame, and its peak
// resident memory in KiB by then. Needs a black root window (Xvfb -br):
// the frame counts as painted once the window's corner is no longer black.
// The corner is looked at only when the X server reports that something
// was drawn in the window (the DAMAGE extension): a probe that polled the
// server would take processor time from the program it times, on a
// two-core machine a share that grew with the program's start-up.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool Painted(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 4, 4, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != 0;
}

// The process's peak resident memory so far (VmHWM), or -1.
long PeakKiB(pid_t process)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(process));
    std::FILE* status = std::fopen(path, "r");
    if (!status)
        return -1;
    long peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1)
            break;
    std::fclose(status);
    return peak;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    Window window = 0;
    while (!window) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root)
            window = event.xmap.window;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        kill(child, SIGTERM);
        return 2;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    // Anything drawn before the damage was made is seen by the first look.
    XSync(display, False);
    while (!Painted(display, window)) {
        XEvent event;
        do
            XNextEvent(display, &event);
        while (event.type != damageEvent + XDamageNotify);
        XDamageSubtract(display, damage, None, None);
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Read at once: a program that goes on to work after its first frame
    // would otherwise be charged for what it holds by the time it is ended.
    const long peak = PeakKiB(child);

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%.2f %ld\n", milliseconds, peak > 0 ? peak : usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
