/*
 * Connects the watcher to the application clipboard's change signal and turns each CLIPBOARD-mode
 * notice into a recorded text entry followed by an observer callback. start first calls stop, so a
 * second start replaces the connection and observer rather than adding another. clear and every
 * notice end by telling the observer, which stop resets to null.
 */
#include "control/clipboard/ClipWatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool ClipWatcher::start(ClipWatcherObserver* observer) {
    stop();
    // A non-GUI QCoreApplication, or none at all, fails the cast, and start then returns false
    // without setting the observer or connection.
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard)
        return false;
    observer_ = observer;
    connection_ =
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [this](QClipboard::Mode mode) {
            // Selection and FindBuffer notices are ignored.
            if (mode == QClipboard::Clipboard)
                onClipboardNotice();
        });
    started_ = true;
    return true;
}

void ClipWatcher::stop() {
    if (!started_)
        return;
    QObject::disconnect(connection_);
    started_ = false;
    observer_ = nullptr;
}

void ClipWatcher::clear() {
    history_.clear();
    if (observer_)
        observer_->onClipboardChanged(*this);
}

void ClipWatcher::onClipboardNotice() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Non-text contents record nothing, but the observer still hears of the notice.
    if (data && data->hasText())
        history_.record(data->text().toStdString());
    if (observer_)
        observer_->onClipboardChanged(*this);
}

void ClipWatcher::setClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
}

StringX ClipWatcher::clipboardText() {
    return StringX(QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString());
}
