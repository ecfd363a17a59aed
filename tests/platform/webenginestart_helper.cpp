// Started by tst_webenginestart on a private X server: says whether the OpenGL context that
// the web engine shares was made with the application object, shows a local page in a
// browser control, and says what the page holds and whether the context is made by then.
// With "start-when-shown" a window is shown first, and the engine is to start after it.
#include "platform/Application.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QWidget>

#include <QEventLoop>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

namespace {

bool sharedContextMade() {
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    return shared && shared->isValid();
}

bool openGLWorks() {
    QOpenGLContext probe;
    return probe.create();
}

// The views' Qt Quick windows, drawn by the software renderer.
bool viewsDrawnInSoftware() {
    bool seen = false;
    for (QWindow *window : QGuiApplication::allWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->rendererInterface())
            continue;
        if (quick->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            return false;
        seen = true;
    }
    return seen;
}

// The web engine's renderer processes: the engine starts its zygote processes as our
// children, and every renderer is forked from a zygote, a grandchild of ours.
int renderers() {
    QHash<qint64, qint64> parentOf;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (command) state ppid ...": the command may hold blanks.
        const QByteArray fields = stat.readAll();
        parentOf.insert(pid,
                        fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
    }
    const qint64 self = QCoreApplication::applicationPid();
    int count = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it)
        if (it.value() != self && parentOf.value(it.value()) == self)
            ++count;
    return count;
}

QByteArray openGLRenderer() {
    QOpenGLContext probe;
    QOffscreenSurface surface;
    surface.create();
    if (!probe.create() || !probe.makeCurrent(&surface))
        return "none";
    const auto *name = reinterpret_cast<const char *>(probe.functions()->glGetString(GL_RENDERER));
    return name ? name : "none";
}

} // namespace

int main(int argc, char **argv) {
    Application app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    std::printf("made at start: %d\n", int(sharedContextMade()));
    if (argc == 3) {
        QWidget window;
        WebEngineStart::startWhenShown(&window);
        window.resize(200, 100);
        window.show();
        std::printf("renderers before shown: %d\n", renderers());
        QElapsedTimer waited;
        waited.start();
        while (renderers() == 0 && waited.elapsed() < 60000) {
            QEventLoop pause;
            QTimer::singleShot(50, &pause, &QEventLoop::quit);
            pause.exec();
        }
        std::printf("renderers before any view: %d\n", renderers());
    }

    QFile page(QString::fromLocal8Bit(argv[1]));
    if (!page.open(QIODevice::WriteOnly) || page.write("<html><body>drawn</body></html>") < 0)
        return 2;
    page.close();
    WebBrowser browser;
    browser.resize(300, 200);
    browser.show();
    QEventLoop loop;
    QObject::connect(&browser, &WebBrowser::OnNavigateComplete2, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    browser.Navigate(page.fileName());
    loop.exec();
    QString text;
    browser.view()->page()->toPlainText([&](const QString &t) {
        text = t;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("page: %s\n", qPrintable(text.trimmed()));
    std::printf("renderers with the view: %d\n", renderers());
    std::printf("made with the first view: %d\n", int(sharedContextMade()));
    std::printf("OpenGL works: %d\n", int(openGLWorks()));
    std::printf("OpenGL renderer: %s\n", openGLRenderer().constData());
    std::printf("software scene graph: %d\n", int(viewsDrawnInSoftware()));
    return 0;
}
