// The control's tests run in a QApplication on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another. With `--own-clipboard TEXT
// SELECTION` the program is instead the other program of the X11 clipboard
// test: it takes the mouse selection, then the clipboard, and holds both
// until it is ended.
#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 4 && std::string_view(argv[1]) == "--own-clipboard") {
        QApplication app(argc, argv);
        QApplication::clipboard()->setText(QString::fromUtf8(argv[3]), QClipboard::Selection);
        QApplication::clipboard()->setText(QString::fromUtf8(argv[2]), QClipboard::Clipboard);
        return app.exec();
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
