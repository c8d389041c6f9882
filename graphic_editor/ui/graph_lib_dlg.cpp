// The library browser.
#include "graphic_editor/ui/graph_lib_dlg.h"

#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/doc/picture_library.h"
#include "graphics/ui/dialog_buttons.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/file/file.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>

namespace dcs::graphics {

CGraphLibDlg::CGraphLibDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("graphLibDialog");
    setWindowTitle(kLibraryTitle);
    setFixedSize(300, 230);
    auto* label = new QLabel("选择图库元素：", this);
    label->setGeometry(10, 8, 120, 18);
    m_list = new QListWidget(this);
    m_list->setObjectName("entries");
    m_list->setSortingEnabled(true);
    m_list->setGeometry(10, 28, 120, 150);
    auto* frame = new QGroupBox("图形预览：", this);
    frame->setGeometry(140, 10, 120, 140);
    frame->lower();
    auto* buttons = ui::MakeOkCancel(this);
    buttons->setGeometry(100, 190, 190, 30);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            LoadEntry(text);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { LoadEntry(item->text()); });
}

void CGraphLibDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CGraphLibDlg::OnInitDialog()
{
    m_list->clear();
    const auto entries = LibraryEntries(LibraryFolder());
    if (!entries) {
        QMessageBox::warning(this, windowTitle(), kLibraryFolderMissing);
        return;
    }
    for (const std::string& entry : *entries)
        m_list->addItem(QString::fromStdString(entry));
}

void CGraphLibDlg::LoadEntry(const QString& entry)
{
    m_entryName = entry;
    const auto path = LibraryEntryPath(LibraryFolder(), entry.toStdString());
    m_path = QString::fromStdString(path.string());
    try {
        auto group = LoadLibraryGroup(readFile(path), PictureClassRegistry(), path.string());
        FitGroupToPreview(*group);
        m_preview = std::move(group);
    } catch (const FileError&) {
        return; // an entry that cannot be read changes no preview
    } catch (const ArchiveError&) {
        return;
    }
    update();
}

void CGraphLibDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!m_preview)
        return;
    QPainter painter(this);
    PainterContext dc(painter);
    m_preview->Draw(dc);
}

} // namespace dcs::graphics
