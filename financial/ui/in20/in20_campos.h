#pragma once
// The edits the IN 20 dialogs share: amounts and counts in the formats of the quadro,
// and dates typed dd/mm/yyyy that may be left empty.
#include "framework/system/kv_system_currency.h"

#include <QDate>
#include <QString>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace In20Campos {
QDoubleSpinBox *Valor(QWidget *parent, const QString &nome);
// The amount of a Valor edit (it keeps two decimals) and an amount shown in one.
TKVCurrency LerValor(const QDoubleSpinBox *edit);
void MostrarValor(QDoubleSpinBox *edit, const TKVCurrency &valor);
QSpinBox *Contagem(QWidget *parent, const QString &nome);
QLineEdit *Data(QWidget *parent, const QString &nome);
// No date when empty or not a date.
QDate LerData(const QLineEdit *edit);
void MostrarData(QLineEdit *edit, const QDate &date);
// A read-only grid of whole rows over the model, one row selected at a time.
QTableView *Grade(QWidget *parent, QStandardItemModel *modelo);
} // namespace In20Campos
