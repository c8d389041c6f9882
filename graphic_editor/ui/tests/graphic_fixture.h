// Test helper: Graphic started on a temporary working folder, its messages recorded, its file,
// colour and font dialogs answered from scripts, the screen 1920 x 1080; and answering the next
// modal dialog.
#pragma once

#include "diagram/ui/testing/scripted_log.h"
#include "graphic_editor/testing/graphic_project.h"
#include "graphic_editor/ui/child_frame.h"
#include "graphic_editor/ui/graphic_app.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/main_frame.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace dcs::graphics::test {

struct GraphicFixture {
    GraphicProject project;
    dovotest::ScriptedLog log;
    CGraphicApp app{log};
    std::deque<std::optional<std::filesystem::path>> files; // answers of the file dialogs
    std::vector<FileDialogRequest> dialogs;
    std::deque<Color> colours;                             // answers of the colour dialog

    GraphicFixture()
    {
        app.chooseFile = [this](const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
            dialogs.push_back(request);
            if (files.empty())
                return std::nullopt;
            auto f = files.front();
            files.pop_front();
            return f;
        };
        app.services.chooseColour = [this](Color, QWidget*) -> std::optional<Color> {
            if (colours.empty())
                return std::nullopt;
            const Color c = colours.front();
            colours.pop_front();
            return c;
        };
        app.services.chooseFont = [](const LogFont& f, QWidget*) { return std::optional<LogFont>(f); };
        app.services.refuse = [](QWidget*, const std::string&) {};
        app.screenSize = [] { return std::pair{1920, 1080}; };
    }

    bool start(const QStringList& pictures = {}) { return app.InitInstance(pictures); }
    CMainFrame& frame() const { return *app.MainFrame(); }
    CGraphicView& view() const { return *app.ActiveView(); }
    CGraphicDoc& doc() const { return *app.ActiveDocument(); }
};

// Accepts (or rejects) the next modal dialog once it shows; `prepare` may fill it first.
inline void AnswerNextModal(bool accept, std::function<void(QDialog&)> prepare = {})
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, accept, prepare] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        if (prepare)
            prepare(*dialog);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    timer->start(10);
}

} // namespace dcs::graphics::test
