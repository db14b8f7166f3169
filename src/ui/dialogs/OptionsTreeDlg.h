// OptionsTreeDlg: a dialog with the names of its pages in a tree on the left
// and a frame on the right that shows the selected page.
//
//   OptionsTreeDlg dialog("Global Options", {242, 243, 244}, parent);
//   dialog.addPage(std::make_unique<GeneralPage>(options));   // in this order
//   dialog.exec();      // OK applies every page in order, Cancel discards
//
// The first page is selected when the dialog opens; selecting another shows
// it and puts " name " in the frame's title.
#pragma once

#include "ui/dialogs/OptionsTreePage.h"

#include <QDialog>

#include <memory>
#include <vector>

class QGroupBox;
class QStackedLayout;
class QTreeWidget;

class OptionsTreeDlg : public QDialog {
public:
    // Resource identifiers of the dialog, its tree and its frame (object names).
    struct Ids {
        int dialog, tree, frame;
    };

    OptionsTreeDlg(const QString& caption, Ids ids, QWidget* parent = nullptr);
    ~OptionsTreeDlg() override;

    // The dialog takes the page; pages keep the order they were added in.
    OptionsTreePage& addPage(std::unique_ptr<OptionsTreePage> page);
    const std::vector<OptionsTreePage*>& pages() const { return pages_; }
    OptionsTreePage* currentPage() const { return current_; }
    void selectPage(int index);

    // OK: every page applies, in order, then the dialog closes.
    void accept() override;
    // Cancel (and Esc, and closing the window): every page discards.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(OptionsTreePage* page);

    QTreeWidget* tree_;
    QGroupBox* frame_;
    QStackedLayout* stack_;
    std::vector<OptionsTreePage*> pages_; // owned by the frame as child widgets
    OptionsTreePage* current_ = nullptr;
};
