/*
 * Implements the clipboard and file-manager actions with Qt. showInFileManager sends an
 * asynchronous ShowItems call with the file's URI over D-Bus. When there is no bus connection, or
 * the call ends in error, it falls back to openFolder, which starts the configured opener on the
 * file's folder. fileUri and containingFolder are pure helpers for those two paths, and failures
 * are logged as warnings.
 */
#include "ui/desktop/QtDesktop.h"

#include "core/EventLog.h"
#include "core/RunProgram.h"
#include "ui/QtText.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>

#include <cstring>

void QtDesktop::setClipboardText(std::string_view text) {
    // Without a Qt application there is no clipboard, and the text is dropped.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(toQString(text));
}

std::string QtDesktop::containingFolder(std::string_view path) {
    // Examples: "/src/geo/shapes.h" gives "/src/geo", "/shapes.h" gives "/", and "shapes.h" gives
    // ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

QString QtDesktop::fileUri(std::string_view path) {
    // Byte by byte: Qt's own encoder takes text and would replace bytes that
    // are not UTF-8.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    // By now the URI is all ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(uri.data(), static_cast<qsizetype>(uri.size()));
}

void QtDesktop::openFolder(const std::string& opener, std::string_view path) {
    const std::string folder = containingFolder(path);
    // The opener gets the folder as its one argument.
    const ProgramStart start = startProgram({opener, folder});
    if (!start.started)
        QOR_LOG(LogLevel::Warning, opener + " could not be started to open the folder " + folder +
                                       ": " + std::strerror(start.error));
}

void QtDesktop::showInFileManager(std::string_view path) {
    // A named connection is looked up by its name; if it is not connected, the folder opener runs
    // at once.
    QDBusConnection bus = options_.busConnection.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection(options_.busConnection);
    if (!bus.isConnected()) {
        openFolder(options_.folderOpener, path);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(options_.fileManagerService, "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    // ShowItems takes the list of URIs and a startup id, here empty.
    call << QStringList{fileUri(path)} << QString();
    // The watcher has no parent; the finished handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, options_.callTimeoutMs));
    // The reply may come after this object is gone: the handler keeps copies.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [opener = options_.folderOpener, file = std::string(path), watcher] {
                         if (watcher->isError()) {
                             QOR_LOG(LogLevel::Warning,
                                     "The file manager did not show the file (" +
                                         fromQString(watcher->error().message()) + ")");
                             openFolder(opener, file);
                         }
                         // The watcher is deleted later on both outcomes, because the handler runs
                         // from the watcher's own signal.
                         watcher->deleteLater();
                     });
}
