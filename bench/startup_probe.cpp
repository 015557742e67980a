// SPDX-License-Identifier: MIT
//
// startup_probe PROGRAM: starts PROGRAM on the current X display and prints
// the milliseconds from start to its first painted frame, and its peak
// resident memory in KiB by then. Needs a black root window (Xvfb -br):
// the frame counts as painted once the window's corner is no longer black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    while (!Painted(display, window))
        usleep(200);
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%.2f %ld\n", milliseconds, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
