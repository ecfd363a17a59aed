#include "platform/SingleInstance.h"

#include <QWidget>

// Placeholder: the lock file and local server land with the platform work.
class SingleInstance::Private {
public:
    QWidget *window = nullptr;
};

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), d(new Private) {}
SingleInstance::~SingleInstance() = default;
bool SingleInstance::acquire(const QString &) {
    return true;
}
void SingleInstance::setWindow(QWidget *window) {
    d->window = window;
}
