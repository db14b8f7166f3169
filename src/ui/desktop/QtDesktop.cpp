#include "ui/desktop/QtDesktop.h"

#include "core/EventLog.h"
#include "ui/QtText.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

void QtDesktop::setClipboardText(std::string_view text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(toQString(text));
}

QString QtDesktop::containingFolder(const QString& path) {
    return QFileInfo(path).absolutePath();
}

void QtDesktop::openFolder(const QString& opener, const QString& path) {
    const QString folder = containingFolder(path);
    if (!QProcess::startDetached(opener, {folder}))
        QOR_LOG(LogLevel::Warning, "Cannot start \"" + fromQString(opener) +
                                       "\" to open the folder " + fromQString(folder));
}

void QtDesktop::showInFileManager(std::string_view path) {
    // Paths are the file system's bytes.
    const QString file = QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
    QDBusConnection bus = options_.busConnection.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection(options_.busConnection);
    if (!bus.isConnected()) {
        openFolder(options_.folderOpener, file);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(options_.fileManagerService, "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, options_.callTimeoutMs));
    // The reply may come after this object is gone: the handler keeps copies.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [opener = options_.folderOpener, file, watcher] {
                         if (watcher->isError()) {
                             QOR_LOG(LogLevel::Warning,
                                     "The file manager did not show the file (" +
                                         fromQString(watcher->error().message()) + ")");
                             openFolder(opener, file);
                         }
                         watcher->deleteLater();
                     });
}
