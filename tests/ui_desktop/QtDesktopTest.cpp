// The desktop services on a private session bus: the file manager's
// ShowItems call, and the folder opener when no file manager answers or
// there is no bus. The opener stands in for xdg-open and writes down its
// arguments, one per line.
#include "ui/desktop/QtDesktop.h"
#include "common/TempFolder.h"
#include "core/RunProgram.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A file manager on the bus: answers ShowItems and keeps its arguments.
class FileManager : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Only ShowItems is accepted; for any other member it returns false so the bus treats the call
    // as unhandled. The first argument is kept as the list of URIs, the second as the startup id,
    // and the reply keeps the caller from waiting.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "ShowItems")
            return false;
        uris = message.arguments().value(0).toStringList();
        startupId = message.arguments().value(1).toString();
        connection.send(message.createReply());
        return true;
    }

    QStringList uris;
    QString startupId;
};

// Each test runs its own session bus daemon and connects a client to it, so no desktop services of
// the machine answer.
class QtDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the daemon the bus tests are skipped instead of failing.
        if (findProgramOnPath("dbus-daemon").empty())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/packages/ui.txt)";
        // --print-address writes the bus address as the first line of output, and --nofork keeps
        // the daemon a child process so TearDown can kill it.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(daemon.waitForStarted());
        // The address line is waited for, for at most 5 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        client = QDBusConnection::connectToBus(address, "qortest-client");
        ASSERT_TRUE(client.isConnected());
        // The script writes each of its arguments on its own line to a file named after itself
        // plus ".args", using $0.
        opener =
            tmp.write("opener", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
        // owner_all makes the script executable.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    // Both named connections are dropped so that the next test's connectToBus with the same names
    // gets a new connection to its new daemon.
    void TearDown() override {
        QDBusConnection::disconnectFromBus("qortest-client");
        QDBusConnection::disconnectFromBus("qortest-service");
        daemon.kill();
        daemon.waitForFinished();
    }
    // The bus argument is a connection name; a name that was never connected stands for having no
    // bus.
    QtDesktop desktop(QString bus = "qortest-client") {
        return QtDesktop(QtDesktop::Options{.busConnection = bus, .folderOpener = opener});
    }
    // What the opener was given; empty until it ran.
    std::string openerArgs() {
        const std::string args = opener + ".args";
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(args); }, 5000))
            return {};
        // The args file exists as soon as the shell opens it for the redirect, before the echoes
        // finish.
        QTest::qWait(50); // the opener finishes writing
        return TempFolder::read(args);
    }

    TempFolder tmp;
    QProcess daemon;
    QString address;
    QDBusConnection client{""};
    std::string opener;
};

TEST_F(QtDesktopTest, TheFileManagerShowsTheFileSelected) {
    QDBusConnection service = QDBusConnection::connectToBus(address, "qortest-service");
    FileManager fileManager;
    // The well-known name and the object path are registered before the call, so the desktop finds
    // a file manager.
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));
    // Blanks, quotes and a command substitution are only characters of a path.
    const std::string path = tmp.write("a b'\"$(touch x).h", "");
    desktop().showInFileManager(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.uris.isEmpty(); }, 5000));
    ASSERT_EQ(fileManager.uris.size(), 1);
    EXPECT_TRUE(fileManager.uris[0].startsWith("file:///")) << fileManager.uris[0].toStdString();
    EXPECT_EQ(QUrl(fileManager.uris[0]).toLocalFile().toStdString(), path);
    // The file manager is sent an empty startup id.
    EXPECT_EQ(fileManager.startupId, "");
    // A name that is not UTF-8 keeps its bytes.
    fileManager.uris.clear();
    desktop().showInFileManager(tmp.write("caf\xe9.h", ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.uris.isEmpty(); }, 5000));
    // The byte that is not UTF-8 is percent-encoded from the raw file name.
    EXPECT_TRUE(fileManager.uris[0].endsWith("/caf%E9.h")) << fileManager.uris[0].toStdString();
    QTest::qWait(100);
    // After a short wait, no args file shows that the opener did not run once the file manager
    // answered.
    EXPECT_FALSE(std::filesystem::exists(opener + ".args"));
}

TEST_F(QtDesktopTest, WithoutAFileManagerTheFolderIsOpened) {
    const std::string path = tmp.write("sub dir/shapes.h", "");
    desktop().showInFileManager(path);
    // With no file manager on the bus, the opener gets the containing folder, not the file.
    EXPECT_EQ(openerArgs(), tmp.path().string() + "/sub dir\n");
}

TEST_F(QtDesktopTest, WithoutABusTheFolderIsOpened) {
    const std::string path = tmp.write("shapes.h", "");
    desktop("qortest-not-connected").showInFileManager(path);
    EXPECT_EQ(openerArgs(), tmp.path().string() + "\n");
}

TEST(QtDesktopPaths, FolderAndUri) {
    EXPECT_EQ(QtDesktop::containingFolder("/src/geo/shapes.h"), "/src/geo");
    // A file at the root has "/" as its folder, not an empty string.
    EXPECT_EQ(QtDesktop::containingFolder("/shapes.h"), "/");
    // Blank becomes %20 and # becomes %23, so neither breaks the URI.
    EXPECT_EQ(QtDesktop::fileUri("/src/a b#1.h"), "file:///src/a%20b%231.h");
    EXPECT_EQ(QtDesktop::fileUri("/caf\xe9.h"), "file:///caf%E9.h");
}

TEST(QtDesktopClipboard, TextGoesToTheClipboard) {
    QtDesktop desktop;
    desktop.setClipboardText("Shape");
    EXPECT_EQ(QApplication::clipboard()->text(), "Shape");
}

} // namespace
