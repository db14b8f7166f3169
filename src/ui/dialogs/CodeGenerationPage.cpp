/*
 * Lays out the Code Generation options page and, while building it, copies the global
 * CodeGenOptions into its controls: the parameter layout index, the wrap column, two checkboxes,
 * and the pre- and post-function texts with CR LF shown as plain breaks. apply takes a copy of the
 * options, overwrites each field from the controls and hands the copy back through SetCodeGen.
 * "Pick a &Style..." opens a popup menu of the kStyles entries. Choosing one calls pickStyle,
 * which changes only the two edits, so nothing reaches the options until apply.
 */
#include "ui/dialogs/CodeGenerationPage.h"

#include "database/MasterDatabase.h"
#include "ide/Ide.h"
#include "options/GlobalOptions.h"
#include "ui/QtText.h"
#include "ui/WindowsPopupMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// One rule line between methods: the static_assert holds its length at 79 bytes, that is 77
// visible characters plus CR LF.
constexpr std::string_view kRule =
    "//---------------------------------------------------------------------------\r\n";
static_assert(kRule.size() == 79);

// Texts are kept with CR LF line breaks; the edits show plain line breaks.
QString forEdit(std::string_view text) {
    QString shown = toQString(text);
    shown.replace("\r\n", "\n");
    return shown;
}

// The edit's text as a number: leading blanks, a sign and decimal digits;
// no digits give 0.
int decimal(const QString& text) {
    // strtol reads the UTF-8 bytes and stops at the first character that is not part of a number,
    // so "80px" gives 80, "abc" gives 0, and the rest is ignored.
    const std::string bytes = text.toStdString();
    const long value = std::strtol(bytes.c_str(), nullptr, 10);
    // Clamping to int matters where long is wider than int: for example "99999999999" is stored as
    // INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

// In menu order: the first style puts the rule line before each method and one CR LF after it; the
// other two put nothing before and one or two CR LF after.
const CodeGenerationPage::SeparatorStyle CodeGenerationPage::kStyles[3] = {
    {"Qorvane Style", kRule, "\r\n"},
    {"One Blank Row", "", "\r\n"},
    {"Two Blank Rows", "", "\r\n\r\n"},
};

CodeGenerationPage::CodeGenerationPage(GlobalOptions& options, MasterDatabase& master,
                                       QWidget* parent)
    : OptionsTreePage("Code Generation", kId, parent), options_(options), master_(master),
      parameterStyle_(new QComboBox(this)), wrapColumn_(new QLineEdit(this)),
      leadingSpace_(new QCheckBox("Generate &leading space before parameter list", this)),
      todoComment_(new QCheckBox("Generate &TODO body comments", this)),
      preFunction_(new QPlainTextEdit(this)), postFunction_(new QPlainTextEdit(this)),
      pickStyle_(new QPushButton("Pick a &Style...", this)) {
    parameterStyle_->setObjectName("246");
    wrapColumn_->setObjectName("247");
    leadingSpace_->setObjectName("248");
    todoComment_->setObjectName("249");
    preFunction_->setObjectName("250");
    postFunction_->setObjectName("251");
    pickStyle_->setObjectName("252");
    // The item index is cast straight to and from ParameterLayout on load and in apply, so these
    // entries must stay in the enum's order.
    parameterStyle_->addItems({"All in one row", "All in one column", "Wrap at max column"});
    for (QPlainTextEdit* edit : {preFunction_, postFunction_}) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
    }

    auto* parameters = new QGroupBox("Parameters", this);
    auto* parameterForm = new QFormLayout(parameters);
    auto* styleLabel = new QLabel("&Parameter Style:", parameters);
    styleLabel->setBuddy(parameterStyle_);
    parameterForm->addRow(styleLabel, parameterStyle_);
    auto* wrapLabel = new QLabel("&Wrap at Column:", parameters);
    wrapLabel->setBuddy(wrapColumn_);
    parameterForm->addRow(wrapLabel, wrapColumn_);
    parameterForm->addRow(leadingSpace_);

    auto* commenting = new QGroupBox("Commenting", this);
    auto* commentLayout = new QVBoxLayout(commenting);
    auto* todoRow = new QHBoxLayout;
    todoRow->addWidget(todoComment_, 1);
    todoRow->addWidget(pickStyle_);
    commentLayout->addLayout(todoRow);
    auto* preLabel = new QLabel("P&re-Function Text:", commenting);
    preLabel->setBuddy(preFunction_);
    auto* postLabel = new QLabel("P&ost-Function Text:", commenting);
    postLabel->setBuddy(postFunction_);
    commentLayout->addWidget(preLabel);
    commentLayout->addWidget(preFunction_);
    commentLayout->addWidget(postLabel);
    commentLayout->addWidget(postFunction_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parameters);
    layout->addWidget(commenting, 1);

    const CodeGenOptions& codeGen = options_.GetCodeGen();
    // The stored layout becomes the combo's index directly, so each layout value selects the entry
    // at the same position.
    parameterStyle_->setCurrentIndex(static_cast<int>(codeGen.parameterLayout));
    wrapColumn_->setText(QString::number(codeGen.wrapColumn));
    leadingSpace_->setChecked(codeGen.leadingSpace);
    todoComment_->setChecked(codeGen.generateToDo);
    preFunction_->setPlainText(forEdit(codeGen.preSeparator.view()));
    postFunction_->setPlainText(forEdit(codeGen.postSeparator.view()));

    connect(pickStyle_, &QPushButton::clicked, this, [this] { showStyleMenu(); });
}

void CodeGenerationPage::apply() {
    CodeGenOptions codeGen = options_.GetCodeGen();
    const int layout = parameterStyle_->currentIndex();
    // Only indexes 0 through ColWrap are cast; -1 (no selection) leaves the stored layout as it
    // was.
    if (layout >= 0 && layout <= static_cast<int>(ParameterLayout::ColWrap))
        codeGen.parameterLayout = static_cast<ParameterLayout>(layout);
    // The text is not range-checked beyond int: an empty edit stores 0 and a leading minus stores
    // a negative column.
    codeGen.wrapColumn = decimal(wrapColumn_->text());
    codeGen.leadingSpace = leadingSpace_->isChecked();
    codeGen.generateToDo = todoComment_->isChecked();
    codeGen.preSeparator = fromQString(preFunction_->toPlainText());
    codeGen.postSeparator = fromQString(postFunction_->toPlainText());
    options_.SetCodeGen(codeGen); // line breaks become CR LF there
}

void CodeGenerationPage::pickStyle(const SeparatorStyle& style) {
    preFunction_->setPlainText(forEdit(style.preFunctionText));
    postFunction_->setPlainText(forEdit(style.postFunctionText));
}

void CodeGenerationPage::showStyleMenu() {
    // Uses the IDE adapter's popup menu when there is an adapter and it returns one; otherwise a
    // WindowsPopupMenu owned by this page.
    std::unique_ptr<IPopupMenu> menu;
    if (Ide* ide = master_.ide())
        menu = ide->CreatePopupMenu(0);
    if (!menu)
        menu = std::make_unique<WindowsPopupMenu>(this);
    // The raw pointers are kept before ownership moves into the menu, so the item that show
    // returns can be matched by identity to its index in kStyles.
    std::vector<const MenuItem*> items;
    for (const SeparatorStyle& style : kStyles) {
        auto item = std::make_unique<TextMenuItem>(StringX(style.name));
        items.push_back(item.get());
        menu->items().append(std::move(item));
    }
    // The menu opens at the button's bottom-left corner, in screen coordinates.
    const QPoint corner = pickStyle_->mapToGlobal(pickStyle_->rect().bottomLeft());
    const MenuItem* chosen = menu->show(corner.x(), corner.y(), 0);
    // A null result (menu dismissed) or any pointer not in items matches nothing and leaves both
    // edits unchanged.
    for (size_t i = 0; i < items.size(); ++i)
        if (chosen == items[i])
            pickStyle(kStyles[i]);
}
