// The numeric keypads, laid out in pixels of their fixed window sizes.
#include "station/ui/keypad_dlg.h"

#include "station/commands/command_dialogs.h"
#include "station/ui/keypad_text.h"
#include "station/ui/message_box.h"

#include <QGroupBox>
#include <QLabel>

namespace dcs::station::ui {

namespace {

QFont DialogFont()
{
    QFont font("宋体");
    font.setPointSize(9);
    return font;
}

QPushButton* AddButton(QWidget* parent, int id, const QString& text, QRect at)
{
    auto* b = new QPushButton(text, parent);
    if (id != 0)
        b->setObjectName(QString::number(id));
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

void AddLabel(QWidget* parent, const QString& text, QRect at)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
}

QLineEdit* AddEdit(QWidget* parent, int id, QRect at)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setGeometry(at);
    return e;
}

} // namespace

CKeypadDlg::CKeypadDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("数字键盘：");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    AddLabel(this, "Enter Value", {12, 10, 120, 18});
    m_edit = AddEdit(this, kKeypadEditId, {12, 30, 190, 24});
    auto* ok = AddButton(this, IDOK, "OK", {222, 10, 90, 26});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        TakeOver();
        accept();
    });
    auto* cancel = AddButton(this, IDCANCEL, "Cancel", {222, 44, 90, 26});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_show = AddButton(this, kShowKeypadId, "Show Keypad >>", {12, 72, 190, 26});
    m_hide = AddButton(this, kHideKeypadId, "<< Hide Keypad", {12, 72, 190, 26});
    connect(m_show, &QPushButton::clicked, this, [this] { OnShowKeypad(); });
    connect(m_hide, &QPushButton::clicked, this, [this] { OnHideKeypad(); });

    auto* keys = new QGroupBox("Keyboard", this);
    keys->setGeometry(8, 140, 309, 178);
    const int w = 48, h = 32, gap = 8, x0 = 10, y0 = 22;
    auto at = [&](int column, int row) { return QRect(x0 + column * (w + gap), y0 + row * (h + 6), w, h); };
    const int digitPlace[10][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (int d = 0; d < 10; ++d) {
        auto* b = AddButton(keys, kKeypadDigitIds[d], QString::number(d), at(digitPlace[d][0], digitPlace[d][1]));
        connect(b, &QPushButton::clicked, this, [this, d] { OnDigit(static_cast<char>('0' + d)); });
    }
    connect(AddButton(keys, kKeypadPointId, ".", at(1, 3)), &QPushButton::clicked, this, [this] { OnPoint(); });
    connect(AddButton(keys, kKeypadMinusId, "-", at(2, 3)), &QPushButton::clicked, this, [this] { OnMinus(); });
    connect(AddButton(keys, kKeypadClearId, "清除", at(3, 3).united(at(4, 3))), &QPushButton::clicked, this,
            [this] { OnClear(); });
    const struct {
        int id;
        const char* face;
        int column, row, step;
    } steps[] = {{kKeypadUp1Id, "▲", 3, 0, 1},
                 {kKeypadDown1Id, "▼", 3, 2, -1},
                 {kKeypadUp10Id, "▲", 4, 0, 10},
                 {kKeypadDown10Id, "▼", 4, 2, -10}};
    for (const auto& s : steps) {
        const int step = s.step;
        connect(AddButton(keys, s.id, s.face, at(s.column, s.row)), &QPushButton::clicked, this,
                [this, step] { OnStep(step); });
    }
    // Between the step rows: "+" and "++" over "-  --".
    AddLabel(keys, "+", at(3, 1).adjusted(20, -2, 0, -16));
    AddLabel(keys, "++", at(4, 1).adjusted(16, -2, 0, -16));
    AddLabel(keys, "-  --", at(3, 1).united(at(4, 1)).adjusted(20, 14, 0, 0));
    OnHideKeypad();
}

QWidget* CKeypadDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CKeypadDlg::SetMasked(bool masked)
{
    m_edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void CKeypadDlg::TakeOver()
{
    m_text = m_edit->text().toStdString();
}

void CKeypadDlg::Show()
{
    m_edit->setText(QString::fromStdString(m_text));
}

int CKeypadDlg::DoModal()
{
    Show();
    OnHideKeypad();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CKeypadDlg::OnDigit(char digit)
{
    TakeOver();
    m_text = KeypadDigit(m_text, digit).text;
    Show();
}

void CKeypadDlg::OnPoint()
{
    const KeypadEdit e = KeypadPoint(m_text);
    if (e.refused) {
        ShowMessage(this, commands::kEnterNumber);
        return;
    }
    m_text = e.text;
    Show();
}

void CKeypadDlg::OnMinus()
{
    const KeypadEdit e = KeypadMinus(m_text);
    m_text = e.text;
    if (e.refused)
        ShowMessage(this, commands::kEnterNumber);
    Show();
}

void CKeypadDlg::OnClear()
{
    m_text.clear();
    Show();
}

void CKeypadDlg::OnStep(int step)
{
    TakeOver();
    m_text = KeypadStep(m_text, step);
    Show();
}

void CKeypadDlg::OnHideKeypad()
{
    setGeometry(kKeypadLeft, kKeypadTop, kKeypadWidth, kKeypadHiddenHeight);
    setFixedSize(kKeypadWidth, kKeypadHiddenHeight);
    m_hide->setVisible(false);
    m_show->setVisible(true);
}

void CKeypadDlg::OnShowKeypad()
{
    setFixedSize(kKeypadWidth, kKeypadShownHeight);
    m_show->setVisible(false);
    m_hide->setVisible(true);
}

CAoKeypadDlg::CAoKeypadDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("AO置数");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    AddLabel(this, "当前值", {8, 10, 48, 20});
    m_currentEdit = AddEdit(this, kAoCurrentValueId, {58, 8, 86, 22});
    AddLabel(this, "设定值", {8, 38, 48, 20});
    m_setEdit = AddEdit(this, kAoSetValueId, {58, 36, 86, 22});
    AddLabel(this, "！请谨慎置数", {8, 64, 136, 18});
    AddButton(this, kAoSetButtonId, "AO置数", {8, 88, 66, 26});
    connect(AddButton(this, kAoClearButtonId, "取消", {80, 88, 66, 26}), &QPushButton::clicked, this,
            [this] { OnClearSetValue(); });
    auto* ok = AddButton(this, IDOK, "确定", {8, 142, 66, 26});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        TakeOver();
        accept();
    });
    connect(AddButton(this, IDCANCEL, "关闭", {80, 142, 66, 26}), &QPushButton::clicked, this, &QDialog::reject);
    setGeometry(kKeypadLeft, kKeypadTop, kAoKeypadWidth, kAoKeypadHeight);
    setFixedSize(kAoKeypadWidth, kAoKeypadHeight);
}

QWidget* CAoKeypadDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CAoKeypadDlg::TakeOver()
{
    m_setValue = m_setEdit->text().toStdString();
    m_currentValue = m_currentEdit->text().toStdString();
}

void CAoKeypadDlg::Show()
{
    m_setEdit->setText(QString::fromStdString(m_setValue));
    m_currentEdit->setText(QString::fromStdString(m_currentValue));
}

int CAoKeypadDlg::DoModal()
{
    Show();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CAoKeypadDlg::OnClearSetValue()
{
    TakeOver();
    m_setValue.clear();
    Show();
}

} // namespace dcs::station::ui
