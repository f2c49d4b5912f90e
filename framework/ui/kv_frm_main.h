#pragma once
// The base of the main window: maximised, captioned with the product and its
// version. Esc does not close it (it is not a base form).
#include <QMainWindow>

class TKVFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TKVFrmMain(QWidget *parent = nullptr);
    // Title + " (" + version + ")", then " [Build]" for a pre-release.
    static QString MainCaption(const QString &title, const QString &version, bool preRelease);

protected:
    void showEvent(QShowEvent *event) override;
};
