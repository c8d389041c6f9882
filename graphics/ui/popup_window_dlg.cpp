// Dialog 171 "弹出窗口属性：".
#include "graphics/ui/popup_window_dlg.h"

#include "graphics/model/cond_pop.h"
#include "graphics/model/picture_file.h"
#include "graphics/ui/dialog_buttons.h"
#include "graphics/ui/number_edits.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

namespace dcs::graphics::ui {

namespace {
// Edits the name, position and size of a pop-up window, and can take the size from a chosen window
// file. The chooser returns a path, ReadWindowFileSize extracts the marker and dimensions from the
// file's header, and chooseWindowFile puts them into the form. Reading errors travel as text in
// the result rather than as exceptions, so the dialog can show them through its refuse callback.
// The caller's data changes only in accept, once every check has passed.
constexpr const char* kOpenFailed = "Fail to Open File";
// The header is small; a window file is read only this far.
constexpr std::size_t kHeaderReadLimit = 64 * 1024;
} // namespace

WindowFileChooser StandardWindowFileChooser(std::filesystem::path folder)
{
    // The folder is captured by value because the returned chooser runs after this function has
    // ended.
    return [folder](QWidget* parent) -> std::optional<std::filesystem::path> {
        const QString chosen = QFileDialog::getOpenFileName(parent, "读入图元", QString::fromStdString(folder.string()),
                                                            "KR7700窗口文件(*.wnd)");
        // Cancelling the file dialog yields an empty string, which becomes an empty optional.
        if (chosen.isEmpty())
            return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
    };
}

WindowFileSize ReadWindowFileSize(const std::filesystem::path& file)
{
    WindowFileSize size;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        size.error = kOpenFailed;
        return size;
    }
    Bytes bytes;
    bytes.resize(kHeaderReadLimit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Trims the buffer to the bytes really read. A 300-byte file leaves 300 bytes, so the header
    // reader does not take the zero filling for file content; a larger file stops at 65536.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    try {
        const PictureHeader header = ReadPictureHeader(bytes, file.filename().string());
        size.marker = header.marker;
        size.width = header.properties.width;
        size.height = header.properties.height;
    } catch (const ArchiveError& e) {
        // Only archive errors become a message; other exceptions pass on to the caller. The marker
        // and size are assigned after a complete header read, so a failed one leaves their
        // defaults.
        size.error = e.what();
    }
    return size;
}

CPopupWindowDlg::CPopupWindowDlg(PopupWindowData& data, const DialogServices& services, WindowFileChooser chooseFile,
                                 QWidget* parent)
    : QDialog(parent), m_data(data), m_services(services), m_chooseFile(std::move(chooseFile)), m_path(data.path)
{
    setWindowTitle("弹出窗口属性：");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("弹出窗口名称：", this), 0, 0);
    m_name = new QLineEdit(QString::fromStdString(data.name), this);
    m_name->setObjectName("windowName");
    grid->addWidget(m_name, 0, 1, 1, 3);
    auto* browse = new QPushButton("?", this);
    browse->setObjectName("chooseWindow");
    browse->setFixedWidth(30);
    // An empty chooser disables the button, since chooseWindowFile calls it without a test.
    browse->setEnabled(static_cast<bool>(m_chooseFile));
    connect(browse, &QPushButton::clicked, this, [this] { chooseWindowFile(); });
    grid->addWidget(browse, 0, 4);
    grid->addWidget(new QLabel("窗口位置：", this), 1, 0);
    grid->addWidget(new QLabel("X方向", this), 1, 1);
    m_x = MakeEdit("x", this);
    ShowInteger(m_x, data.x);
    grid->addWidget(m_x, 1, 2);
    grid->addWidget(new QLabel("Y方向", this), 1, 3);
    m_y = MakeEdit("y", this);
    ShowInteger(m_y, data.y);
    grid->addWidget(m_y, 1, 4);
    grid->addWidget(new QLabel("窗口大小：", this), 2, 0);
    m_width = MakeEdit("width", this);
    ShowInteger(m_width, data.width);
    grid->addWidget(m_width, 2, 2);
    m_height = MakeEdit("height", this);
    ShowInteger(m_height, data.height);
    grid->addWidget(m_height, 2, 4);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this));
}

void CPopupWindowDlg::chooseWindowFile()
{
    const auto chosen = m_chooseFile(this);
    if (!chosen)
        return;
    m_name->setText(QString::fromStdString(chosen->filename().string()));
    // The full path is kept apart from the edit, which shows just the file name. Both are set
    // before the header is read, so they stay even when the file is refused; only the size edits
    // then keep their former numbers.
    m_path = chosen->string();
    const WindowFileSize size = ReadWindowFileSize(*chosen);
    if (!size.error.empty()) {
        if (m_services.refuse)
            m_services.refuse(this, size.error);
        return;
    }
    // This global is set as soon as a header has been read, without waiting for OK.
    g_pictureMarker = size.marker;
    ShowInteger(m_width, size.width);
    ShowInteger(m_height, size.height);
}

void CPopupWindowDlg::accept()
{
    // Edits go into a copy, so a refusal at any later step leaves the caller's data whole.
    PopupWindowData d = m_data;
    d.name = m_name->text().toStdString();
    // The name is checked before the numbers are read, so at this point the copy still holds the
    // old position, size and path.
    if (const std::string refused = CheckPopupWindowDialog(d); !refused.empty()) {
        if (m_services.refuse)
            m_services.refuse(this, refused);
        m_name->setFocus();
        return;
    }
    const auto x = ReadInteger(m_x, m_services);
    if (!x)
        return;
    const auto y = ReadInteger(m_y, m_services);
    if (!y)
        return;
    const auto width = ReadInteger(m_width, m_services);
    if (!width)
        return;
    const auto height = ReadInteger(m_height, m_services);
    if (!height)
        return;
    d.x = *x;
    d.y = *y;
    d.width = *width;
    d.height = *height;
    d.path = m_path;
    // The single assignment that publishes the result; every earlier return skips it and keeps the
    // dialog open.
    m_data = d;
    QDialog::accept();
}

} // namespace dcs::graphics::ui
