#pragma once
// Which section window a finding belongs to, read from the section text ("Quadro")
// the checks write into each row. The names come in order of preference: the
// window that edits the section in the quarters that have it; the navigation opens
// the first one its menu lists (a section that changed window over the years has
// more than one). A finding of no section has none.
//
// A finding that names its row (TZQTBValidaErro's "Chave") has the opened window
// select it; the others open the window on its own first row.
#include <QString>
#include <QStringList>

class TSecaoDoAchado {
public:
    // The class names of the windows, most likely first; empty when none.
    static QStringList Views(const QString &Quadro);
};
