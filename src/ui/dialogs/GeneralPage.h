// The "General" page of the global options: how methods are labelled in the
// tree, and whether the panel hides itself when it loses the focus.
#pragma once

#include "ui/dialogs/OptionsTreePage.h"

class GlobalOptions;
class QCheckBox;
class QComboBox;

class GeneralPage : public OptionsTreePage {
public:
    static constexpr int kId = 253;

    explicit GeneralPage(GlobalOptions& options, QWidget* parent = nullptr);
    void apply() override;

private:
    GlobalOptions& options_;
    QComboBox* methodDisplay_; // 260
    QCheckBox* autoHide_;      // 216
};
