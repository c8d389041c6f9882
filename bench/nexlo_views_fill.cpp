// nexlo_views_fill: fills Nexlo's four views from a generated relation document of 10,000
// relations, 50,000 simulator points and 50,000 DCS points and prints, for each view, the time of
// its OnUpdate and of one full repaint (offscreen; run it on one core with taskset -c).
#include "simulator/editing/testing/editing_fixture.h"
#include "simulator/ui/testing/views_window.h"

#include <QApplication>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using namespace dcs::simulator;

// The shortest of three runs, in milliseconds.
double bestOf3(const std::function<void()>& f)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::LargeProject project(10000, 50000, 50000);
    testing::ViewsWindow window(project.editing, 1600, 900);
    window.show();
    QApplication::processEvents();
    std::printf("rows: %d relations, %d simulator points, %d DCS points\n", project.editing.relations().size(),
                project.editing.simulatorPoints().size(), project.editing.dcsPoints().size());

    struct View {
        const char* name;
        std::function<void()> update;
        QWidget* widget;
    };
    const View views[] = {
        {"CDataRelationView", [&] { window.relation->OnUpdate(); }, window.relation->viewport()},
        {"CEmluatorDataBaseView", [&] { window.simulator->OnUpdate(); }, window.simulator->viewport()},
        {"CKr7700DataBaseView", [&] { window.dcs->OnUpdate(); }, window.dcs->viewport()},
        {"CNexloView", [&] { window.tree->OnUpdate(); }, window.tree->tree()->viewport()},
    };
    std::printf("%-22s %12s %12s\n", "view", "OnUpdate ms", "repaint ms");
    for (const View& v : views) {
        const double update = bestOf3(v.update);
        // The tree opened down to the points of the first station, as a user would look at it.
        QTreeView* tree = window.tree->tree();
        tree->expand(tree->model()->index(0, 0));
        tree->expand(tree->model()->index(0, 0, tree->model()->index(0, 0)));
        tree->expand(tree->model()->index(0, 0, tree->model()->index(0, 0, tree->model()->index(0, 0))));
        QApplication::processEvents();
        const double paint = bestOf3([&] { v.widget->repaint(); });
        std::printf("%-22s %12.1f %12.1f\n", v.name, update, paint);
    }
    const double all = bestOf3([&] { window.repaint(); });
    std::printf("%-22s %12s %12.1f\n", "whole window", "", all);
    return 0;
}
