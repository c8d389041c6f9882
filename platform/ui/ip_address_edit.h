// An IP address control: four fields of at most three digits (0..255) between dots. A full field or
// a typed dot moves on to the next field; the dot typed right after a full field moved on is the
// end of that field and is swallowed, also when keys that change nothing (Shift) came between. A
// field may be left blank: octets() reads it as 0, fields() tells it apart (for dialogs that refuse
// an address with a blank field).
#pragma once

#include <QFrame>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace dcs::ui {

class IpAddressEdit : public QFrame {
public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    using Fields = std::array<std::optional<std::uint8_t>, 4>;

    std::array<int, 4> octets() const;
    void setOctets(const std::array<int, 4>& octets);
    Fields fields() const;
    void setFields(const Fields& fields);
    void clear();
    QLineEdit* field(int i) const { return m_fields[static_cast<std::size_t>(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keyboard to field `i`, its text selected so that what is typed replaces it.
    void moveTo(std::size_t i);

    std::array<QLineEdit*, 4> m_fields{};
    // What a field shows: its text, cursor and selection.
    struct FieldView {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool operator==(const FieldView&) const = default;
    };
    FieldView viewOf(std::size_t i) const;

    // The field that a full field moved the keyboard into, as the move left it; ended by a click or
    // the keyboard leaving, and by any key that changed what the field shows. -1: none.
    int m_movedOnTo = -1;
    FieldView m_movedOnView;
};

} // namespace dcs::ui
