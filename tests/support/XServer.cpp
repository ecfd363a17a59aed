/*
 * Starts a private Xvfb when constructed and reads the display number that Xvfb writes to standard
 * output (-displayfd 1). It keeps the server running until stop or destruction. environment and
 * runTestFunction use that display to rerun this same test program as a child on the xcb platform.
 * The child's output is reduced to nothing on a pass, or to its failure lines otherwise.
 */
#include "support/XServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

XServer::XServer(const QString &screen) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    found_ = !xvfb.isEmpty();
    if (!found_)
        return;
    process_.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen});
    // Waits up to 10 s for the first line, polling every 100 ms, and stops early if Xvfb exits;
    // with no line, display_ stays empty and unavailable reports it.
    QDeadlineTimer deadline(10000);
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning)
        process_.waitForReadyRead(100);
    const QString number = QString::fromLatin1(process_.readLine()).trimmed();
    if (!number.isEmpty())
        display_ = QLatin1Char(':') + number;
}

QString XServer::unavailable() const {
    if (!found_)
        return QStringLiteral("no Xvfb installed");
    return display_.isEmpty() ? QStringLiteral("Xvfb did not start") : QString();
}

QProcessEnvironment XServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
}

QByteArray XServer::runTestFunction(const QString &function, int timeoutMs) const {
    QProcess child;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("VANTORA_ON_XSERVER"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    const bool finished = child.waitForFinished(timeoutMs);
    const QByteArray output = child.readAll();
    // For "f:row" a passing line must contain "::f(row)"; for plain "f" it must contain "::f()".
    const qsizetype colon = function.indexOf(QLatin1Char(':'));
    const QString passed = QStringLiteral("::%1(%2)")
                               .arg(function.left(colon < 0 ? function.size() : colon),
                                    colon < 0 ? QString() : function.mid(colon + 1));
    // A pass needs all three: the child finished in time, exited with 0, and printed a PASS line
    // naming this function.
    for (const QByteArray &line : output.split('\n'))
        if (finished && child.exitCode() == 0 && line.startsWith("PASS") &&
            line.contains(passed.toUtf8()))
            return {};
    // The failures, without the engine's chatter.
    QByteArrayList verdicts;
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("FAIL!") || line.startsWith("QFATAL") || line.contains("Loc: ["))
            verdicts << line;
    if (!finished)
        verdicts << "the child did not finish";
    // With no recognised failure line, the whole output is returned, so a failure never comes back
    // empty.
    return verdicts.isEmpty() ? output : verdicts.join('\n');
}

bool XServer::inChild() {
    return qEnvironmentVariableIsSet("VANTORA_ON_XSERVER");
}

XServer::~XServer() {
    stop();
}

// Once the server has ended, later calls, including the destructor's, return at once.
void XServer::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    process_.waitForFinished(5000);
}
