#include "app/Main.h"
#include "platform/Application.h"
#include "platform/Edition.h"

int main(int argc, char **argv) {
    Application app(argc, argv);
    Editions::activate(VANTORA_ENGLISH_EDITION ? Edition::English : Edition::Chinese);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    TMainForm mainForm;
    mainForm.showMaximized();
    return Application::exec();
}
