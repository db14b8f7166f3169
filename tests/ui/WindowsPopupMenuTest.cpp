// The desktop's popup menu built from the menu model: check marks,
// separators, key texts in the shortcut column, submenus, and the item
// chosen given back.
#include "ui/WindowsPopupMenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Texts of the actions of a menu: "--" for a separator, "[x] " before a
// checked one, "> " before a submenu.
QStringList texts(const QMenu& menu) {
    QStringList out;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            out.append("--");
        else
            out.append(QString(action->isChecked() ? "[x] " : "") + (action->menu() ? "> " : "") +
                       action->text());
    }
    return out;
}

// The timers are set before show() and fire while show() waits for a choice, so every check on the
// open menu runs from inside them.
TEST(WindowsPopupMenu, ShowsTheModelAndGivesBackTheChosenItem) {
    WindowsPopupMenu menu;
    auto checked = std::make_unique<TextMenuItem>("Group Members: &Access Order");
    checked->isChecked = true;
    menu.items().append(std::move(checked));
    menu.items().appendSeparator();
    auto more = std::make_unique<SubMenuItem>("&More");
    auto inner = std::make_unique<TextMenuItem>(SymbolActions::CopyToClipboard);
    MenuItem* innerItem = inner.get();
    more->entries.append(std::move(inner));
    menu.items().append(std::move(more));

    QStringList shown, shownInside;
    // The first timer reads the top-level popup once it has been shown.
    QTimer::singleShot(0, [&] {
        auto* top = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(top, nullptr);
        shown = texts(*top);
        // Index 2 is the submenu entry, after the checked item and the separator; making it active
        // and pressing Right opens the submenu.
        QAction* sub = top->actions().value(2);
        top->setActiveAction(sub);
        QTest::keyClick(top, Qt::Key_Right);
        // This second timer is queued after the key press so that the submenu has appeared; `top`
        // is captured by value because it is a local of the outer lambda.
        QTimer::singleShot(0, [&, top] {
            auto* inside = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // If no submenu opened, closing the top menu makes show() return, so the test fails on
            // its expectations instead of waiting.
            if (!inside || inside == top) {
                top->close();
                return;
            }
            shownInside = texts(*inside);
            inside->setActiveAction(inside->actions().value(0));
            // Return on the inner entry chooses it and ends show(), which hands back that entry's
            // model item.
            QTest::keyClick(inside, Qt::Key_Return);
        });
    });
    MenuItem* chosen = menu.show(100, 100, 0);
    EXPECT_EQ(shown, (QStringList{"[x] Group Members: &Access Order", "--", "> &More"}));
    // The key text comes after a tab, in the shortcut column.
    EXPECT_EQ(shownInside, QStringList{"&Copy Name to Clipboard\tCtrl-C"});
    EXPECT_EQ(chosen, innerItem);
}

TEST(WindowsPopupMenu, AMenuWithoutTextEntriesShowsNothing) {
    WindowsPopupMenu menu;
    menu.items().appendSeparator();
    // No timer is set here: nothing is shown, so show() has to return nullptr without any key
    // press.
    EXPECT_EQ(menu.show(100, 100, 0), nullptr);
}

} // namespace
