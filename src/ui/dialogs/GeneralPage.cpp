/*
 * Fills the General page's combo with the names of the first kStyles MethodDisplayStyle values in
 * enum order, selects the entry that matches the stored style, and sets the auto-hide check from
 * the options; apply writes both back.
 */
#include "ui/dialogs/GeneralPage.h"

#include "options/GlobalOptions.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The count of method display styles offered; entry i stands for style i both when filling the
// combo and in apply.
constexpr int kStyles = 4;

} // namespace

GeneralPage::GeneralPage(GlobalOptions& options, QWidget* parent)
    : OptionsTreePage("General", kId, parent), options_(options),
      methodDisplay_(new QComboBox(this)),
      autoHide_(new QCheckBox("Automatically hide QOR on loss of focus (when floating by itself)",
                              this)) {
    methodDisplay_->setObjectName("260");
    autoHide_->setObjectName("216");
    for (int style = 0; style < kStyles; ++style)
        methodDisplay_->addItem(toQString(
            GlobalOptions::MethodDisplayStyleName(static_cast<MethodDisplayStyle>(style))));

    auto* settings = new QGroupBox("Settings", this);
    auto* form = new QFormLayout(settings);
    form->addRow("Method Display:", methodDisplay_);
    form->addRow(autoHide_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settings);
    layout->addStretch(1);

    // The first entry that begins with the current style's name, ignoring case.
    const QString current =
        toQString(GlobalOptions::MethodDisplayStyleName(options_.GetMethodDisplayStyle()));
    // The match is a case-insensitive prefix test; if no entry matches, the combo keeps the entry
    // it selected when the first item was added.
    for (int i = 0; i < methodDisplay_->count(); ++i)
        if (methodDisplay_->itemText(i).startsWith(current, Qt::CaseInsensitive)) {
            methodDisplay_->setCurrentIndex(i);
            break;
        }
    autoHide_->setChecked(options_.GetAutoHidePanel());
}

void GeneralPage::apply() {
    const int index = methodDisplay_->currentIndex();
    // An index of -1 or one past the styles leaves the stored style untouched; the auto-hide
    // setting is written in every case.
    if (index >= 0 && index < kStyles)
        options_.SetMethodDisplayStyle(static_cast<MethodDisplayStyle>(index));
    options_.SetAutoHidePanel(autoHide_->isChecked());
}
