// OptionsTreePage: one page of an OptionsTreeDlg. A page shows the options
// when it is made, writes its controls back to them in apply (OK) and
// forgets its changes in discard (Cancel); nothing else changes the options.
#pragma once

#include <QString>
#include <QWidget>

class OptionsTreePage : public QWidget {
public:
    // `name` is the page's entry in the dialog's tree; `id` its resource
    // identifier, kept as the widget's object name.
    OptionsTreePage(const QString& name, int id, QWidget* parent = nullptr)
        : QWidget(parent), name_(name) {
        setObjectName(QString::number(id));
    }

    const QString& name() const { return name_; }

    virtual void apply() = 0;
    virtual void discard() {}

private:
    QString name_;
};
