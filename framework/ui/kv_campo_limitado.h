#pragma once
// A text editor bound to a column of limited length. A maximum length on the editor
// would cut a pasted text without a word; instead the editor keeps whatever is typed or
// pasted, and the dialog refuses it when confirmed, naming the field, its length and the
// column's (the dialog bases TKVfrmDialog and TKVfrmDialogWH check every such editor of
// theirs before their OK runs).
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace KVCampoLimitado {

// Marks the editor with its column's length; rotulo names the field in the refusal
// (empty: the label the form layout shows beside the editor).
void Limitar(QLineEdit *campo, int tamanho, const QString &rotulo = QString());
// The column length the editor was marked with; 0 when none.
int Tamanho(const QLineEdit *campo);
// The refusals of the marked editors inside janela whose text, trimmed, is longer than
// their column, in the order of the window's fields.
QStringList TextosLongos(const QWidget *janela);
// Shows TextosLongos in one box and puts the focus on the first such editor; false
// when there was any.
bool ConferirTamanhos(QWidget *janela);

} // namespace KVCampoLimitado
