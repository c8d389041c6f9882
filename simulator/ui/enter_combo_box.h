// CEnterComboBox, the editable combo box of the search tool bar that tells its target window about
// the Enter key: the target receives an EnterComboEvent (the message WM_USER+5) naming the box,
// and the key then goes on to the box as usual.
#pragma once

#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace dcs::simulator {

class CEnterComboBox;

class EnterComboEvent : public QEvent {
public:
    static constexpr int kMessage = 0x0400 + 5; // WM_USER+5
    static QEvent::Type type();

    explicit EnterComboEvent(CEnterComboBox* box) : QEvent(type()), m_box(box) {}
    CEnterComboBox* box() const { return m_box; }

private:
    CEnterComboBox* m_box;
};

class CEnterComboBox : public QComboBox {
public:
    explicit CEnterComboBox(QWidget* parent = nullptr);

    QPointer<QObject> m_pTarget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace dcs::simulator
