// The IP address control.
#include "platform/ui/ip_address_edit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <utility>

namespace dcs::ui {

// Joins four line edits into one address control and steers the keyboard between them. Two paths
// lead to the next field: the third digit, seen through textEdited, and a typed dot, which
// eventFilter catches before the field gets it. They share m_movedOnTo and m_movedOnView, so that
// a dot typed after an automatic move does not skip a field. The getters and setters work on the
// field texts alone.
IpAddressEdit::IpAddressEdit(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString("octet%1").arg(i));
        f->setFrame(false);
        f->setAlignment(Qt::AlignCenter);
        f->setMaxLength(3);
        // 0..255 only: a digit that would go past 255 is not taken.
        f->setValidator(new QRegularExpressionValidator(
            QRegularExpression("25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]"), f));
        f->installEventFilter(this);
        m_fields[i] = f;
        layout->addWidget(f, 1);
        if (i + 1 < m_fields.size())
            layout->addWidget(new QLabel(".", this));
        // textEdited comes from the user's typing, not from setText, so setOctets and setFields
        // never move the keyboard.
        connect(f, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i + 1 < m_fields.size()) {
                moveTo(i + 1);
                // Set after moveTo: the focus change sends FocusOut to the field just left, and
                // eventFilter then resets this to -1.
                m_movedOnTo = static_cast<int>(i + 1);
                m_movedOnView = viewOf(i + 1);
            }
        });
    }
    setFocusProxy(m_fields[0]);
}

std::array<int, 4> IpAddressEdit::octets() const
{
    std::array<int, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = m_fields[i]->text().toInt(); // empty: 0
    return out;
}

void IpAddressEdit::setOctets(const std::array<int, 4>& octets)
{
    for (std::size_t i = 0; i < octets.size(); ++i)
        m_fields[i]->setText(QString::number(octets[i]));
}

IpAddressEdit::Fields IpAddressEdit::fields() const
{
    Fields out;
    // A blank field stays without a value here, while a typed "0" gives 0.
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!m_fields[i]->text().isEmpty())
            out[i] = static_cast<std::uint8_t>(m_fields[i]->text().toInt());
    return out;
}

void IpAddressEdit::setFields(const Fields& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_fields[i]->setText(fields[i] ? QString::number(*fields[i]) : QString());
}

void IpAddressEdit::clear()
{
    for (auto* f : m_fields)
        f->clear();
}

void IpAddressEdit::moveTo(std::size_t i)
{
    m_fields[i]->setFocus();
    m_fields[i]->selectAll();
}

IpAddressEdit::FieldView IpAddressEdit::viewOf(std::size_t i) const
{
    const QLineEdit& f = *m_fields[i];
    return {f.text(), f.cursorPosition(), f.selectionStart(), f.selectionLength()};
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::FocusOut)
        m_movedOnTo = -1;
    if (type != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Period && key->text() != ".")
        return QFrame::eventFilter(watched, event); // what it changes, if anything, is seen at the dot
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (watched != m_fields[i])
            continue;
        // The dot after a full field ends that field: the keyboard is where the dot would take it,
        // unless keys since the move changed what the field shows. No field takes a dot.
        const bool movedOnHere = std::exchange(m_movedOnTo, -1) == static_cast<int>(i) && viewOf(i) == m_movedOnView;
        // Typing "192." moves at the "2", and the dot is only swallowed; in "10." the dot itself
        // moves. After "192" and "5" the second field shows something else than the move left, so
        // a dot there goes on to the third. In a blank field or the last one the keyboard stays.
        if (!movedOnHere && i + 1 < m_fields.size() && !m_fields[i]->text().isEmpty())
            moveTo(i + 1);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace dcs::ui
