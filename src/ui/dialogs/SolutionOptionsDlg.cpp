/*
 * Builds the options dialog with a single page that edits two library lists: those loaded for the
 * current solution and those loaded for every solution. The page fills both lists from the saved
 * options and marks itself changed on any edit. On apply it writes the checked names back and can
 * queue them for loading in the master database.
 */
#include "ui/dialogs/SolutionOptionsDlg.h"

#include "database/MasterDatabase.h"
#include "options/AppProperties.h"
#include "platform/MessageBox.h"
#include "ui/dialogs/COptionsPanel.h"

#include <QGridLayout>
#include <QLabel>

SolutionLibrariesPage::SolutionLibrariesPage(AppProperties& properties, MasterDatabase& master,
                                             QWidget* parent)
    : OptionsTreePage("Unmanaged Libraries", kId, parent), properties_(properties), master_(master),
      libraries_(properties), solutionList_(new COptionsPanel(this)),
      globalList_(new COptionsPanel(this)) {
    solutionList_->setObjectName("268");
    globalList_->setObjectName("269");
    auto* text = new QLabel("Global Libraries are always loaded for every solution.  Solution "
                            "libraries are loaded for the current solution only.",
                            this);
    text->setWordWrap(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Solution Libraries:", this), 0, 0);
    layout->addWidget(new QLabel("Global Libraries:", this), 0, 1);
    layout->addWidget(solutionList_, 1, 0);
    layout->addWidget(globalList_, 1, 1);
    layout->addWidget(text, 2, 0, 1, 2);
    // Row 1 holds the two lists, so stretching only that row gives them all the height the dialog
    // gains when resized.
    layout->setRowStretch(1, 1);

    libraries_.fill(*solutionList_, properties_.GetSolutionOptions().GetLibraries());
    libraries_.fill(*globalList_, properties_.GetGlobalOptions().GetGlobalLibraries());
    // The handlers are set after both fills, so filling the lists cannot mark the page changed.
    solutionList_->setChangeHandler([this](int) { changed_ = true; });
    globalList_->setChangeHandler([this](int) { changed_ = true; });
}

void SolutionLibrariesPage::apply() {
    if (!changed_)
        return;
    // The question is asked before saving, but both lists are saved whatever the answer and only
    // the loading depends on it; global libraries are queued before solution libraries.
    const bool loadNow =
        platform::MessageBox(0, kQuestion, "Qorvane", platform::MB_YESNO) == platform::IDYES;
    properties_.GetGlobalOptions().SetGlobalLibraries(libraries_.checkedNames(*globalList_));
    properties_.GetSolutionOptions().SetLibraries(libraries_.checkedNames(*solutionList_));
    if (loadNow) {
        libraries_.queueChecked(*globalList_, master_);
        libraries_.queueChecked(*solutionList_, master_);
    }
}

SolutionOptionsDlg::SolutionOptionsDlg(AppProperties& properties, MasterDatabase& master,
                                       QWidget* parent)
    : OptionsTreeDlg("Solution Options", kIds, parent) {
    addPage(std::make_unique<SolutionLibrariesPage>(properties, master));
    resize(620, 420);
}
