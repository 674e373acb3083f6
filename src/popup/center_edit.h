#pragma once
// TCenterEdit: a borderless single-line edit with centred text. Digit edits take only digits
// up to their length; the key edit is read-only and carries the code of the key it shows.

#include <QLineEdit>
#include <cstdint>

namespace korvane {

class TCenterEdit : public QLineEdit {
    Q_OBJECT
public:
    // `digits` 0 makes the read-only key edit.
    TCenterEdit(QWidget* parent, int digits);

    std::uint8_t keyCode() const { return keyCode_; }
    void setKey(const QString& name, std::uint8_t code);

private:
    std::uint8_t keyCode_ = 0;
};

}  // namespace korvane
