#pragma once

#include "platform/MessageValue.h"

#include <QString>

#include <stdexcept>

// The conversion error: raised when a text that passed the character
// checks is still no number or date. The application shows it in the standard
// exception box and the handler that raised it simply stops.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

    // "'x' is not a valid floating point value" and its siblings; a long text is quoted
    // shortened.
    static ConversionError notFloat(const QString &text) {
        return ConversionError(QStringLiteral("'%1' is not a valid floating point value")
                                   .arg(MessageValue::shortened(text)));
    }
    static ConversionError notInteger(const QString &text) {
        return ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(MessageValue::shortened(text)));
    }
    static ConversionError notDate(const QString &text) {
        return ConversionError(
            QStringLiteral("'%1' is not a valid date").arg(MessageValue::shortened(text)));
    }

private:
    QString message_;
};
