// Dorvane's hidden main frame: no tool bar, no status bar; it publishes its class name under the
// profile ("Initialization", "ClassName") and holds the view. Closing it ends the program.
#pragma once

#include "management/ui/dorvane_view.h"
#include "platform/document/empty_document.h"
#include "platform/ipc/qt/window_notifier.h"

#include <QMainWindow>

#include <memory>

namespace dcs::management {

class CDorvaneDoc : public EmptyDocument {};

class CMainFrame : public QMainWindow {
public:
    CMainFrame(Log& boxes, Log& lines, std::unique_ptr<ui::TrayShell> tray);
    ~CMainFrame() override;

    // Publishes the class and makes the view (with its icon); false when the class is taken.
    bool OnCreate();
    CDorvaneView* View() const { return m_view; }
    CDorvaneDoc& Document() { return m_document; }

private:
    Log& m_lines;
    CDorvaneView* m_view;
    CDorvaneDoc m_document;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
};

} // namespace dcs::management
