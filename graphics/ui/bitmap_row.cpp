// The bitmap fields of the link settings dialogs.
#include "graphics/ui/bitmap_row.h"

#include "platform/paths/paths.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace dcs::graphics::ui {

// Supplies the picture library's file dialog as a callable, and the row that uses such a callable
// to fill a bitmap field. The chooser hands back a full path or nothing; the row keeps just the
// file name, so name() gives the bare name. The lambda holds its own copy of the working folder
// and works out the library folder anew on each call.
BitmapFileChooser StandardBitmapFileChooser(std::filesystem::path workingFolder)
{
    return [workingFolder](QWidget* parent) -> std::optional<std::filesystem::path> {
        const std::filesystem::path folder = resolvePath(workingFolder, "Graphlib");
        const QString chosen = QFileDialog::getOpenFileName(parent, "读入位图",
                                                            QString::fromStdString((folder / "*.bmp").string()),
                                                            "位图文件(*.bmp)");
        if (chosen.isEmpty())
            return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
}

BitmapRow::BitmapRow(const QString& label, const std::string& name, int editId, int buttonId,
                     const BitmapFileChooser& choose, QWidget* parent)
{
    if (!label.isEmpty())
        addWidget(new QLabel(label, parent));
    m_edit = new QLineEdit(QString::fromStdString(name), parent);
    m_edit->setObjectName(QString("c%1").arg(editId));
    m_edit->setReadOnly(true);
    m_edit->setMinimumWidth(140);
    addWidget(m_edit);
    auto* button = new QPushButton("？", parent);
    button->setObjectName(QString("c%1").arg(buttonId));
    button->setFixedWidth(30);
    // An empty std::function throws when called, so the button is off without a chooser and the
    // click handler can call it unchecked.
    button->setEnabled(static_cast<bool>(choose));
    addWidget(button);
    // The chooser is captured by value because the reference passed in may be gone by the time of
    // a click.
    QObject::connect(button, &QPushButton::clicked, parent, [this, choose, parent] {
        const auto chosen = choose(parent);
        // After Cancel the old name stays. A choice such as "Graphlib/pump.bmp" leaves "pump.bmp"
        // in the edit.
        if (chosen)
            m_edit->setText(QString::fromStdString(chosen->filename().string()));
    });
}

} // namespace dcs::graphics::ui
