#pragma once
// (Named DisplayMode: X11 already owns the name Display.)

#include <QList>
#include <QSize>

// The display mode: read it, and switch to another size for this session. The real switch
// works on X11 through XRandR when the server offers the size; elsewhere (Wayland, offscreen,
// a size not offered) it does nothing.
namespace DisplayMode {

class Backend {
public:
    virtual ~Backend() = default;
    virtual QSize currentMode() = 0;
    // Dynamic change, not saved as the permanent setting; the result is not reported.
    virtual void switchTo(const QSize &size) = 0;
};

QSize currentMode();
void switchTo(const QSize &size);
void setBackend(Backend *backend);

// The test double: a fixed mode; records the switches asked for.
class Fake : public Backend {
public:
    explicit Fake(QSize mode);
    ~Fake();
    QSize mode;
    QList<QSize> switches;
    QSize currentMode() override { return mode; }
    void switchTo(const QSize &size) override { switches << size; }
};

} // namespace DisplayMode
