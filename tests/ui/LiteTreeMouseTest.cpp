#include "TreeFixture.h"

#include "ui/WindowsPopupMenu.h"

#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

namespace {

class LiteTreeMouse : public TreeFixture {
protected:
    std::vector<TestNode> shapes_ = shapeNodes();
};

// Chooses the entry whose text begins with `caption` in the next popup menu
// that opens; records the texts it showed.
void chooseInNextMenu(const QString& caption, QStringList* shown) {
    QTimer::singleShot(0, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            chooseInNextMenu(caption, shown); // not open yet
            return;
        }
        for (QAction* action : menu->actions()) {
            shown->append(action->isSeparator() ? "--" : action->text());
            if (!action->isSeparator() && action->text().startsWith(caption)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

} // namespace

TEST_F(LiteTreeMouse, TheBoxBandTogglesAndKeepsTheSelectionOnItsRow) {
    makeTree({&shapes_});
    tree_->rows().select(1); // Point
    QTest::mouseClick(view(), Qt::LeftButton, {}, onBox(0));
    EXPECT_TRUE(tree_->rows().isExpanded(0));
    EXPECT_EQ(selected(), 4); // still Point, below Shape's three children
    QTest::mouseClick(view(), Qt::LeftButton, {}, onBox(0));
    EXPECT_EQ(selected(), 1);
    // Clicking the band of a row without children does nothing.
    QTest::mouseClick(view(), Qt::LeftButton, {}, onBox(2));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(tree_->rows().rowCount(), 4);
    // Two quick clicks on the box are two toggles (a double click arrives
    // as a press, a release and a double click).
    QTest::mouseClick(view(), Qt::LeftButton, {}, onBox(0));
    QTest::mouseDClick(view(), Qt::LeftButton, {}, onBox(0));
    EXPECT_FALSE(tree_->rows().isExpanded(0));
    EXPECT_TRUE(calls_.log.empty());
}

TEST_F(LiteTreeMouse, ALabelClickSelectsAndTakesTheFocusAndBlankSpaceDoesNot) {
    makeTree({&shapes_});
    tree_->clearFocus();
    QTest::mouseClick(view(), Qt::LeftButton, {}, onLabel(2));
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(tree_->hasFocus());
    const QRect label = tree_->labelRect(3);
    QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(label.right() + 20, label.center().y()));
    EXPECT_EQ(selected(), 2);
    QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(10, 7 * tree_->rowHeight()));
    EXPECT_EQ(selected(), 2);
}

TEST_F(LiteTreeMouse, DoubleClicksRunThePrimaryOrWithCtrlTheSecondaryAction) {
    makeTree({&shapes_});
    QTest::mouseClick(view(), Qt::LeftButton, {}, onLabel(1));
    QTest::mouseDClick(view(), Qt::LeftButton, {}, onLabel(1));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, onLabel(2));
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::ControlModifier, onLabel(2));
    EXPECT_EQ(calls_.log,
              (std::vector<std::string>{"PrimaryClick:Point", "SecondaryClick:Circle"}));
}

TEST_F(LiteTreeMouse, TheWheelScrollsFiveRowsANotch) {
    std::vector<TestNode> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(node("row" + std::to_string(i)));
    makeTree({&many}, 8);
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(20, 20), view()->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    };
    wheel(-120);
    EXPECT_EQ(tree_->rows().topRow(), 5);
    wheel(-60); // half a notch waits for the other half
    EXPECT_EQ(tree_->rows().topRow(), 5);
    wheel(-60);
    EXPECT_EQ(tree_->rows().topRow(), 10);
    wheel(-120 * 10);
    EXPECT_EQ(tree_->rows().topRow(), 32); // 40 rows less a page of 8
    EXPECT_EQ(tree_->verticalScrollBar()->value(), 32);
    wheel(240);
    EXPECT_EQ(tree_->rows().topRow(), 22);
    EXPECT_EQ(selected(), 0); // the wheel does not move the selection
}

TEST_F(LiteTreeMouse, TheScrollBarsHaveTheirRangesAndSteps) {
    std::vector<TestNode> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(node("row" + std::to_string(i)));
    makeTree({&many}, 10);
    QScrollBar* vertical = tree_->verticalScrollBar();
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_EQ(vertical->maximum(), 20); // 30 rows, 10 a page
    EXPECT_EQ(vertical->pageStep(), 10);
    EXPECT_EQ(vertical->singleStep(), 1);
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(tree_->rows().topRow(), 10);
    vertical->setValue(17); // dragging the thumb follows live
    EXPECT_EQ(tree_->rows().topRow(), 17);
    QScrollBar* horizontal = tree_->horizontalScrollBar();
    EXPECT_EQ(horizontal->maximum(), 100);
    EXPECT_EQ(horizontal->pageStep(), 10);
    EXPECT_EQ(horizontal->singleStep(), 1);
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(tree_->rows().hScroll(), 1);
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(tree_->rows().hScroll(), 11);
}

TEST_F(LiteTreeMouse, TheRightButtonSelectsAndOpensTheRowsMenu) {
    makeTree({&shapes_});
    manager_.makeMenu = [](int) { return std::make_unique<WindowsPopupMenu>(); };
    struct Toggle : MenuHandler {
        int calls = 0;
        void onMenuItem(IPopupMenu&, MenuItem& item) override {
            ++calls;
            item.isChecked = !item.isChecked;
        }
    } panelHandler;
    TextMenuItem folders("Show Classes in F&olders");
    manager_.addEntries = [&](IPopupMenu& menu) {
        menu.items().appendShared(folders, &panelHandler);
        menu.items().appendSeparator();
    };

    QStringList shown;
    chooseInNextMenu("&Primary", &shown);
    QTest::mouseClick(view(), Qt::RightButton, {}, onLabel(2));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(shown, (QStringList{"Show Classes in F&olders", "--", "&Primary Action\tEnter"}));
    EXPECT_EQ(calls_.log, (std::vector<std::string>{"Menu:Circle", "PrimaryClick:Circle"}));
    // (The offscreen platform deactivates the window when the popup closes,
    // which is a loss of focus there; the opening of the menu is not.)
    std::erase(manager_.events, "selectionChanged");
    std::erase(manager_.events, "killFocus");
    EXPECT_EQ(manager_.events,
              (std::vector<std::string>{"createPopupMenu 2", "beforeMenu", "afterMenu"}));

    // An entry with a handler of its own goes to it, not to the row.
    shown.clear();
    chooseInNextMenu("Show Classes", &shown);
    QTest::mouseClick(view(), Qt::RightButton, {}, onLabel(1));
    EXPECT_EQ(panelHandler.calls, 1);
    EXPECT_TRUE(folders.isChecked);
    EXPECT_EQ(calls_.log.back(), "Menu:Point");

    // Below the rows: the panel's entries only.
    shown.clear();
    chooseInNextMenu("nothing", &shown);
    QTest::mouseClick(view(), Qt::RightButton, {}, QPoint(50, 7 * tree_->rowHeight()));
    std::erase(manager_.events, "selectionChanged");
    std::erase(manager_.events, "killFocus");
    EXPECT_EQ(manager_.events[manager_.events.size() - 3], "createPopupMenu -1");
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(selected(), 1);
}

TEST_F(LiteTreeMouse, TheMenuKeyOpensTheMenuOfTheSelectedRow) {
    makeTree({&shapes_});
    manager_.makeMenu = [](int) { return std::make_unique<WindowsPopupMenu>(); };
    QStringList shown;
    chooseInNextMenu("&Rename", &shown);
    key(Qt::Key_Down);
    key(Qt::Key_Menu);
    EXPECT_EQ(calls_.log, (std::vector<std::string>{"Menu:Point", "DumpToInfoPanel:Point"}));
    // A checked entry shows its check mark.
    manager_.addEntries = [](IPopupMenu& menu) {
        auto item = std::make_unique<TextMenuItem>("Group Members: &Access Order");
        item->isChecked = true;
        menu.items().append(std::move(item));
    };
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->actions().front()->isChecked());
        menu->close();
    });
    key(Qt::Key_Menu);
    EXPECT_EQ(manager_.count("afterMenu"), 2);
}
