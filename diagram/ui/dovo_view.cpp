// The diagram view.
#include "diagram/ui/dovo_view.h"

#include "diagram/model/dovo_doc.h"
#include "diagram/ui/core/zoom_text.h"
#include "diagram/ui/zoom_combo_box.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace dcs::diagram {

namespace {
constexpr int kMargin = 10;
}

CDovoView::CDovoView(CDovoDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName("CDovoView");
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    m_doc.AddView(this);
}

CDovoView::~CDovoView() { m_doc.RemoveView(this); }

int CDovoView::CurrentPage() const { return m_doc.m_currentPage; }

void CDovoView::OnInitialUpdate()
{
    // The page extent of the current page's list position.
    m_pageWidth = 1024;
    m_pageHeight = 768;
    for (std::size_t i = 0; i < m_doc.m_pageTitles.size(); ++i) {
        const std::string& entry = m_doc.m_pageTitles[i];
        if (!entry.empty() && std::atoi(entry.substr(0, 8).c_str()) == m_doc.m_currentPage) {
            m_pageWidth = m_doc.m_pageWidths[i];
            m_pageHeight = m_doc.m_pageHeights[i];
            break;
        }
    }
    const double s = std::max(m_zoom, 1.0);
    setFixedSize(static_cast<int>(m_pageWidth * s) + 2 * kMargin, static_cast<int>(m_pageHeight * s) + 2 * kMargin);
    update();
}

QSize CDovoView::sizeHint() const { return size(); }

void CDovoView::AttachZoomBox(CZoomComboBox* box)
{
    m_zoomBox = box;
    box->setFocusTarget(this);
    connect(box, qOverload<int>(&QComboBox::activated), this, &CDovoView::OnZoomSelected);
    connect(box, &CZoomComboBox::focusLost, this, &CDovoView::OnZoomFocusLost);
}

void CDovoView::SetZoom(double zoom)
{
    m_zoom = zoom;
    OnInitialUpdate();
}

void CDovoView::OnZoomSelected(int index)
{
    const QString text = m_zoomBox->itemText(index);
    if (const auto v = ZoomPercent(text.toStdString()); v && *v > 0) {
        SetZoom(*v * 0.01);
        m_lastZoomText = text;
    }
}

void CDovoView::OnZoomFocusLost()
{
    if (!m_zoomBox->m_entered) {
        m_zoomBox->setEditText(m_lastZoomText);
        return;
    }
    m_zoomBox->m_entered = 0;
    const QString text = m_zoomBox->currentText();
    if (const auto v = ZoomPercent(text.toStdString()); v && *v > 0) {
        SetZoom(*v * 0.01);
        m_lastZoomText = text;
    } else {
        m_zoomBox->setEditText(m_lastZoomText);
    }
}

void CDovoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = static_cast<int>(m_pageWidth * m_zoom);
    const int h = static_cast<int>(m_pageHeight * m_zoom);
    painter.fillRect(QRect(kMargin, kMargin, w, h), Qt::white);
    if (m_showFrame) {
        painter.setPen(QPen(Qt::black, 1));
        const int inset = static_cast<int>(10 * m_zoom);
        painter.drawRect(QRect(kMargin + inset, kMargin + inset, w - 2 * inset, h - 2 * inset));
    }
    painter.setClipRect(QRect(kMargin, kMargin, w, h));
    PainterContext dc(painter, Mapping{kMargin, kMargin, m_zoom, -m_zoom});
    m_doc.Draw(dc, *this);
}

} // namespace dcs::diagram
