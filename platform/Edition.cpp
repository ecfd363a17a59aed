/*
 * Keeps the running edition in a file-level variable, which is Chinese until activate is called.
 * It also owns every translator it installs, so that the next activate can remove them all before
 * it installs the new edition's.
 */
#include "platform/Edition.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {
Edition g_edition = Edition::Chinese;
std::vector<std::unique_ptr<QTranslator>> g_translators;

// A translator that fails to load or to install is dropped, so g_translators holds only installed
// ones.
void install(const QString &fileName, const QString &directory) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(fileName, directory) &&
        QCoreApplication::installTranslator(translator.get()))
        g_translators.push_back(std::move(translator));
}
} // namespace

namespace Editions {

Edition current() {
    return g_edition;
}

bool isEnglish() {
    return g_edition == Edition::English;
}

void activate(Edition edition) {
    g_edition = edition;
    // The old translators are removed from the application before they are destroyed.
    for (auto &t : g_translators)
        QCoreApplication::removeTranslator(t.get());
    g_translators.clear();
    if (edition != Edition::English) {
        // Qt's own texts (standard buttons, file and print dialogs) in Traditional Chinese.
        // Without the installed catalogue they stay English.
        install(QStringLiteral("qtbase_zh_TW.qm"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return;
    }
    const QDir dir(QStringLiteral(":/i18n"));
    // Every embedded catalogue ending in _en.qm is installed, in the order entryList returns them.
    for (const QString &name : dir.entryList({QStringLiteral("*_en.qm")}, QDir::Files))
        install(name, dir.path());
}

} // namespace Editions
