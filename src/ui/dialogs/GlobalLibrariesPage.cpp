/*
 * Lists the libraries of the global library folder as checkable rows through LibraryRows, checking
 * each row whose file name is in the global libraries option; any check change sets changed_.
 * apply does nothing unless changed_ is set. Otherwise it asks the yes/no question, stores the
 * checked names and, on Yes, queues those libraries for loading.
 */
#include "ui/dialogs/GlobalLibrariesPage.h"

#include "database/MasterDatabase.h"
#include "options/GlobalOptions.h"
#include "platform/MessageBox.h"
#include "ui/dialogs/COptionsPanel.h"

#include <QLabel>
#include <QVBoxLayout>

GlobalLibrariesPage::GlobalLibrariesPage(GlobalOptions& options, MasterDatabase& master,
                                         QWidget* parent)
    : OptionsTreePage("Unmanaged Libraries", kId, parent), options_(options), master_(master),
      libraries_(master.appProperties()), list_(new COptionsPanel(this)) {
    list_->setObjectName("261");
    auto* intro = new QLabel(
        "Global Libraries are loaded automatically for every solution.  Add those libraries "
        "that you use frequently and do not want to specify for each solution.  Bear in mind "
        "that every library loaded uses up memory.",
        this);
    intro->setWordWrap(true);
    auto* note = new QLabel(
        "Note: Any changes to these libraries will require a reload of the solution.", this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addWidget(note);

    // The rows are filled before the change handler is installed, so setting the initial checks
    // cannot set changed_.
    libraries_.fill(*list_, options_.GetGlobalLibraries());
    list_->setChangeHandler([this](int) { changed_ = true; });
}

void GlobalLibrariesPage::apply() {
    if (!changed_)
        return;
    // The question comes first, but the answer only decides whether loading is queued; the checked
    // names are stored either way.
    const bool loadNow =
        platform::MessageBox(0, kQuestion, "Qorvane", platform::MB_YESNO) == platform::IDYES;
    options_.SetGlobalLibraries(libraries_.checkedNames(*list_));
    if (loadNow)
        libraries_.queueChecked(*list_, master_);
}
