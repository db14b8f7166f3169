// The About box: the product's name and the version of the QorCtrl library
// ("Version 3.0.219", or "Version Unknown" when it cannot be read).
#pragma once

#include <QDialog>

class AppProperties;

class CAboutDlg : public QDialog {
public:
    static constexpr int kId = 109;

    explicit CAboutDlg(const AppProperties& properties, QWidget* parent = nullptr);
};
