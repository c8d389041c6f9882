// An IP address control: four fields of at most three digits (0..255) between dots. A full field or
// a typed dot moves on to the next field. A field may be left blank: octets() reads it as 0,
// fields() tells it apart (for dialogs that refuse an address with a blank field).
#pragma once

#include <QFrame>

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
    std::array<QLineEdit*, 4> m_fields{};
};

} // namespace dcs::ui
