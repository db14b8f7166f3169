/*
 * Converts between byte strings and QString. Pure ASCII goes through Latin-1, since both read
 * bytes below 0x80 the same way. Other input is decoded as strict UTF-8 and falls back to Latin-1
 * on any decoding error.
 */
#include "ui/QtText.h"

#include <QStringDecoder>

QString toQString(std::string_view bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    const auto size = static_cast<qsizetype>(bytes.size());
    if (ascii)
        return QString::fromLatin1(bytes.data(), size);
    // The stateless decoder takes the whole view at once, so an incomplete sequence at the end
    // counts as an error and does not wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), size));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), size);
}

StringX fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return StringX(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
