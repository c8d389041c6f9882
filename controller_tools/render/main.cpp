// controller_tools_render <folder>: PNG pictures of the controller management tools' windows
// (Zalto, Zentoc, their about boxes and messages), made offscreen, into the folder.
#include "controller_tools/render/scenes.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: controller_tools_render <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "controller_tools_render: cannot make %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    for (const auto& scene : dcs::controller_tools::scenes()) {
        const QString file = out.filePath(scene.name + ".png");
        const QImage picture = scene.make();
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "controller_tools_render: %s failed\n", qPrintable(scene.name));
            ++failed;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return failed ? 1 : 0;
}
