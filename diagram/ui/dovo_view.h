// CDovoView: the view of the station's diagram in the main frame. It shows the current page of
// the document at the zoom chosen in the frame's zoom box, with the page frame while it is
// switched on, and keeps the project name entered through the project name dialog.
#pragma once

#include "diagram/model/diagram_view.h"

#include <QString>
#include <QWidget>

namespace dcs::diagram {

class CDovoDoc;
class CZoomComboBox;

class CDovoView : public QWidget, public IDiagramView {
    Q_OBJECT
public:
    CDovoView(CDovoDoc& doc, QWidget* parent = nullptr);
    ~CDovoView() override;

    // Shows the document as it now is (after a load, a reset or a zoom change).
    void OnInitialUpdate();
    // The zoom box whose value the view takes.
    void AttachZoomBox(CZoomComboBox* box);

    int CurrentPage() const override;
    QSize sizeHint() const override;

    double m_zoom = 1.0;
    int m_showFrame = 0;
    QString m_projectName;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The zoom box: a chosen item, or the box losing the focus after Enter.
    void OnZoomSelected(int index);
    void OnZoomFocusLost();
    void SetZoom(double zoom);

    CDovoDoc& m_doc;
    CZoomComboBox* m_zoomBox = nullptr;
    QString m_lastZoomText = "100%";
    int m_pageWidth = 1024;
    int m_pageHeight = 768;
};

} // namespace dcs::diagram
