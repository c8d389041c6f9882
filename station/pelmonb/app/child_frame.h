// CChildFrame, the window of one open picture inside PelmonB's frame: a caption, a system menu
// with move and close only, a sizing border and a maximise box. Maximising places the window
// below or over the auxiliary menu instead of filling the frame; while "总在最前方(&T)" keeps a
// window in front it takes the activation back whenever another picture window gets it; closing
// that window ends the always-on-top state. Its caption is the title of the picture it shows. A
// press of any mouse button in its view makes it the active picture window first.
#pragma once

#include "station/pelmonb/ui/pelmonb_doc.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace dcs::station::pelmonb {

class CMainFrame;
class CPelmonBView;

class CChildFrame : public QMdiSubWindow {
public:
    explicit CChildFrame(CMainFrame& frame, QWidget* parent = nullptr);
    ~CChildFrame() override;

    // The document of this window, owned by it; closing the window closes the document (the
    // open-picture count goes down). The caption is the document's title, now and whenever the
    // title changes.
    void SetDocument(std::unique_ptr<CPelmonBDoc> document);
    CPelmonBDoc* GetDocument() const { return m_document.get(); }
    // The view of this window: `view` as the view class and `widget` as the same object seen as a
    // widget (the window's content).
    void SetView(CPelmonBView* view, QWidget* widget);
    CPelmonBView* View() const { return m_view; }
    QWidget* ViewWidget() const;

    // The window's style: caption, system menu (move and close), sizing border, maximise box.
    void PreCreateWindow();
    // The auxiliary menu's window: no caption, no border.
    void RemoveCaption();
    bool HasCaption() const { return m_caption; }

    // The kept-in-front flag of this window ("总在最前方(&T)").
    bool KeptInFront() const;
    std::uintptr_t WindowId() const { return reinterpret_cast<std::uintptr_t>(this); }

    // A maximise: the menu window goes to (0, menu top), picture width - 3 by menu top; any other
    // to (0, 0) with the same size.
    void OnMaximize();
    // Another picture window took the activation: the kept-in-front window takes it back.
    void OnKillFocus();

    // Makes this the active picture window (the view takes the focus).
    void Activate();

    CMainFrame& Frame() const { return m_frame; }

    // A press of any button in the view of an inactive window activates the window before the view
    // handles it, so that what follows (menu 132 on the right button) acts on this window.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The picture window a widget (a view) lies in; null outside one.
    static CChildFrame* Of(const QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame& m_frame;
    std::unique_ptr<CPelmonBDoc> m_document;
    CPelmonBView* m_view = nullptr;
    QPointer<QWidget> m_widget;
    bool m_caption = true;
    bool m_closed = false;
};

} // namespace dcs::station::pelmonb
