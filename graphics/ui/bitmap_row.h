// The bitmap fields of the link settings dialogs: a read-only edit with the bare name of a library
// bitmap and its "？" button, which opens "读入位图" in the picture library folder; the chosen
// file's name without its folder becomes the field's text.
#pragma once

#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dcs::graphics::ui {

// The open-file dialog of a bitmap field; nothing on Cancel.
using BitmapFileChooser = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;
// "读入位图", "位图文件(*.bmp)", starting in workingFolder + "\Graphlib".
BitmapFileChooser StandardBitmapFileChooser(std::filesystem::path workingFolder);

class BitmapRow : public QHBoxLayout {
public:
    // The edit and the button are named "c" + their ids; without a chooser the button is off.
    BitmapRow(const QString& label, const std::string& name, int editId, int buttonId, const BitmapFileChooser& choose,
              QWidget* parent);
    QLineEdit* edit() const { return m_edit; }
    std::string name() const { return m_edit->text().toStdString(); }

private:
    QLineEdit* m_edit;
};

} // namespace dcs::graphics::ui
