// Test helper: a window program with one running copy. Arguments: application name, class name.
// The first copy shows its window and ends with 0 once a later start has maximised it (4 after
// 10 s without); a later start asks the first to come up maximised and ends with 3.
#include "platform/ui/single_instance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    if (dcs::ui::activateRunningInstance(argv[1], dcs::ipc::ShowMode::Maximized))
        return 3;
    QWidget window;
    window.setWindowTitle("probe");
    window.show();
    const auto notifier = dcs::ui::publishMainWindow(argv[1], argv[2], window);
    QObject::connect(notifier.get(), &dcs::ipc::WindowNotifier::activateRequested, &app, [&] {
        QApplication::exit((window.windowState() & Qt::WindowMaximized) ? 0 : 5);
    });
    QTimer::singleShot(10000, &app, [] { QApplication::exit(4); });
    return QApplication::exec();
}
