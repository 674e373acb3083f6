#include "popup/center_edit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace korvane {

TCenterEdit::TCenterEdit(QWidget* parent, int digits) : QLineEdit(parent) {
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    if (digits == 0) {
        setReadOnly(true);
        // The keyboard tap fills it; no menu or drop should change it either.
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    } else {
        setMaxLength(digits);
        setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    }
    hide();
}

void TCenterEdit::setKey(const QString& name, std::uint8_t code) {
    keyCode_ = code;
    if (text() != name) setText(name);
}

}  // namespace korvane
