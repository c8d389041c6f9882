// CMainFrame: Gateway's standard frame around its view: the menu and dockable tool bar of resource
// 128, the status bar with its message pane and three key indicators, and the standard commands on
// the empty document CGatewayDoc.
#pragma once

#include "gateways/gateway/ui/gateway_view.h"
#include "platform/document/empty_document.h"

#include <QMainWindow>
#include <QToolBar>

#include <map>

namespace dcs::gateway {

class CGatewayDoc : public EmptyDocument {};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(Log& log, Log& lines);

    bool OnCreate();
    QAction* Action(int id) const;
    CGatewayView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CGatewayDoc& Document() { return m_doc; }
    RecentFileList& Recent() { return m_recent; }
    // "无标题 - Gateway", or the document's file name in front.
    void UpdateTitle();

private:
    QAction* MakeAction(int id, const QString& text, const QString& tip);
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void Dispatch(int id);
    void UpdateCommandUI();
    void UpdateRecentFiles();
    void OpenFile(const QString& file);
    void SaveAs();

    Log& m_log;
    CGatewayView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_exitSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    std::map<int, QAction*> m_actions;
    CGatewayDoc m_doc;
    RecentFileList m_recent;
};

} // namespace dcs::gateway
