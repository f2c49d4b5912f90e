#pragma once
// The program's application object. An error that an event handler let through (a
// failure nobody foresaw, memory that ran out in the middle of an import, a send or a
// report) ends that operation only: its writes were undone by their transaction guards
// on the way out, the user reads what happened in the error window, in Portuguese, and
// the program goes on. Without this, such an error ended the whole program.
#include <QApplication>

class TKVWidgetApplication : public QApplication {
public:
    TKVWidgetApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
