#include "support/XServer.h"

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

XServer::~XServer() {
    stop();
}

void XServer::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    process_.waitForFinished(5000);
}
