// The Welcome box: what the product is, and a button that opens the Quick
// Reference help page.
#pragma once

#include <QDialog>

class HelpProxy;

class WelcomeDlg : public QDialog {
public:
    static constexpr int kId = 280;

    WelcomeDlg(HelpProxy& help, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    HelpProxy& help_;
};
