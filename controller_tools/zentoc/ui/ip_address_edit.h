// An IP address control: four fields of at most three digits (0..255) between dots. A full field or
// a typed dot moves on to the next field; an empty field reads as 0.
#pragma once

#include <QFrame>

#include <array>

class QLineEdit;

namespace dcs::zentoc {

class IpAddressEdit : public QFrame {
public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    std::array<int, 4> octets() const;
    void setOctets(const std::array<int, 4>& octets);
    void clear();
    QLineEdit* field(int i) const { return m_fields[static_cast<std::size_t>(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> m_fields{};
};

} // namespace dcs::zentoc
