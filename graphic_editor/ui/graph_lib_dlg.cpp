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

namespace {

// The preview group drawn over the dialog's frame "图形预览：", in dialog pixels.
class PreviewLayer : public QWidget {
public:
    // Lists the library's entries and draws the selected one's group over the dialog. Showing the
    // dialog fills the list; a selection or double click then runs LoadEntry, which stores the
    // name and path, reads and fits the group and asks for a repaint. The layer holds a reference
    // to the dialog's own m_preview pointer, so a replaced group is drawn at the next paint
    // without being handed over.
    PreviewLayer(QWidget* parent, const std::shared_ptr<CGroup>& preview) : QWidget(parent), m_preview(preview)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_preview)
            return;
        QPainter painter(this);
        PainterContext dc(painter, Mapping{0, 0, 1, 1}); // dialog pixels, y down
        m_preview->Draw(dc);
    }

private:
    const std::shared_ptr<CGroup>& m_preview;
};

} // namespace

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
    m_layer = new PreviewLayer(this, m_preview);
    // Covers the whole dialog, because the group is drawn in dialog pixels counted from its
    // corner. The list beneath still gets its clicks, as the layer lets mouse events through.
    m_layer->setGeometry(0, 0, width(), height());
    m_layer->raise();
    auto* buttons = ui::MakeOkCancel(this);
    buttons->setGeometry(100, 190, 190, 30);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // The text is empty when no item is current, as after clearing the list; there is nothing
        // to load then.
        if (!text.isEmpty())
            LoadEntry(text);
    });
    // Loads again even if the item is already current, when no text change is signalled.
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
    // Name and path follow the selection even if the reading below fails and the earlier preview
    // stays.
    m_entryName = entry;
    const auto path = LibraryEntryPath(LibraryFolder(), entry.toStdString());
    m_path = QString::fromStdString(path.string());
    try {
        auto group = LoadLibraryGroup(readFile(path), PictureClassRegistry(), path.string());
        FitGroupToPreview(*group);
        // Reached only after reading and fitting, so an exception leaves m_preview whole.
        m_preview = std::move(group);
    } catch (const FileError&) {
        return; // an entry that cannot be read changes no preview
    } catch (const ArchiveError&) {
        return;
    }
    m_layer->update();
}


} // namespace dcs::graphics
