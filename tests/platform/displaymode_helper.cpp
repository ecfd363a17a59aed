// Runs the real display-mode switch on an X server for tst_displaymode. Gives the server
// a 1024x768 mode first (Xvfb starts with one mode), then prints the X screen's size
// before, after switching to 1024x768, and after asking for a size the server lacks.
#include "platform/DisplayMode.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstring>

namespace {

::Display *display() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

void offer1024x768(::Display *d) {
    const ::Window root = DefaultRootWindow(d);
    XRRScreenResources *resources = XRRGetScreenResources(d, root);
    if (!resources || resources->noutput < 1)
        return;
    XRRModeInfo mode;
    std::memset(&mode, 0, sizeof mode);
    char name[] = "1024x768";
    mode.width = 1024;
    mode.height = 768;
    mode.dotClock = 65000000;
    mode.hSyncStart = 1048;
    mode.hSyncEnd = 1184;
    mode.hTotal = 1344;
    mode.vSyncStart = 771;
    mode.vSyncEnd = 777;
    mode.vTotal = 806;
    mode.name = name;
    mode.nameLength = std::strlen(name);
    const RRMode id = XRRCreateMode(d, root, &mode);
    XRRAddOutputMode(d, resources->outputs[0], id);
    XRRFreeScreenResources(resources);
    XSync(d, False);
}

void printSize(::Display *d, const char *label) {
    XRRScreenConfiguration *config = XRRGetScreenInfo(d, DefaultRootWindow(d));
    int count = 0;
    XRRScreenSize *sizes = XRRConfigSizes(config, &count);
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config, &rotation);
    std::printf("%s %dx%d\n", label, sizes[current].width, sizes[current].height);
    XRRFreeScreenConfigInfo(config);
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    ::Display *d = display();
    if (!d)
        return 2;
    std::printf("screen %dx%d\n", DisplayMode::currentMode().width(),
                DisplayMode::currentMode().height());
    offer1024x768(d);
    printSize(d, "before");
    DisplayMode::switchTo(QSize(1111, 999));
    printSize(d, "missing");
    DisplayMode::switchTo(QSize(1024, 768));
    printSize(d, "after");
    return 0;
}
