// Dialog 171 "弹出窗口属性：" (CPopupWindowDlg): the pop-up window a station opens ("弹出窗口名称：",
// a bare ".wnd" file name), the top-left corner ("窗口位置：" "X方向", "Y方向") and the size
// ("窗口大小："). "?" chooses the window file: its name is taken and the size read from the file's
// header (the position stays). OK refuses a name with a folder and numbers that are not whole.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/ui/dialog_services.h"

#include <QDialog>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dcs::graphics::ui {

// The open-file dialog of "?" ("读入图元", "KR7700窗口文件(*.wnd)"); nothing on Cancel.
using WindowFileChooser = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;
// The standard chooser starting in `folder`.
WindowFileChooser StandardWindowFileChooser(std::filesystem::path folder);

// The size in the header of a picture or window file; `error` ("Fail to Open File" for a file
// that cannot be opened, else what is wrong with its header) when there is none.
struct WindowFileSize {
    int width = 0;
    int height = 0;
    int marker = 0;
    std::string error;
};
WindowFileSize ReadWindowFileSize(const std::filesystem::path& file);

class CPopupWindowDlg : public QDialog {
public:
    CPopupWindowDlg(PopupWindowData& data, const DialogServices& services, WindowFileChooser chooseFile,
                    QWidget* parent = nullptr);
    void accept() override;
    // "?": the chosen file's name and its header's size.
    void chooseWindowFile();

private:
    PopupWindowData& m_data;
    DialogServices m_services;
    WindowFileChooser m_chooseFile;
    std::string m_path;
    QLineEdit* m_name;
    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_width;
    QLineEdit* m_height;
};

} // namespace dcs::graphics::ui
