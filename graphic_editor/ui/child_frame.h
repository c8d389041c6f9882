// CChildFrame: the window of one picture inside the main frame, always maximized, holding the
// picture's editing view in a scrolling area.
#pragma once

#include <QMdiSubWindow>
#include <QScrollArea>

#include <memory>

namespace dcs::graphics {

class CGraphicApp;
class CGraphicDoc;
class CGraphicView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // The window keeps its picture alive until it is gone.
    CChildFrame(CGraphicApp& app, std::shared_ptr<CGraphicDoc> doc);
    ~CChildFrame() override;

    CGraphicView* View() const { return m_view; }
    CGraphicDoc& Document() const { return *m_doc; }
    // The caption: the picture's title, with ":n" when it has several windows.
    void UpdateTitle(int number);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CGraphicApp& m_app;
    std::shared_ptr<CGraphicDoc> m_doc;
    QScrollArea* m_scroll = nullptr;
    CGraphicView* m_view = nullptr;
};

} // namespace dcs::graphics
