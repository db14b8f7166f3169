// The "Code Generation" page of the global options: the layout of generated
// method bodies, and the texts around each body, with three ready-made
// styles under "Pick a &Style...".
//
// The style menu is the IDE adapter's kind of popup menu (Ide::CreatePopupMenu)
// when the master database has an adapter that makes one, else the window
// system's own.
#pragma once

#include "ui/dialogs/OptionsTreePage.h"

#include <string_view>

class GlobalOptions;
class MasterDatabase;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CodeGenerationPage : public OptionsTreePage {
public:
    static constexpr int kId = 245;

    struct SeparatorStyle {
        std::string_view name;
        std::string_view preFunctionText;
        std::string_view postFunctionText;
    };
    // "Qorvane Style", "One Blank Row", "Two Blank Rows", in the menu's order.
    static const SeparatorStyle kStyles[3];

    CodeGenerationPage(GlobalOptions& options, MasterDatabase& master, QWidget* parent = nullptr);
    void apply() override;

    // Takes the style's texts into the two edits (what choosing it in the
    // menu does).
    void pickStyle(const SeparatorStyle& style);

private:
    void showStyleMenu();

    GlobalOptions& options_;
    MasterDatabase& master_;
    QComboBox* parameterStyle_;    // 246
    QLineEdit* wrapColumn_;        // 247
    QCheckBox* leadingSpace_;      // 248
    QCheckBox* todoComment_;       // 249
    QPlainTextEdit* preFunction_;  // 250
    QPlainTextEdit* postFunction_; // 251
    QPushButton* pickStyle_;       // 252
};
