/*
 * Creates and configures the amount, count, date and grid widgets for the IN 20 dialogs, and
 * converts between what they show and the values the models hold. The Ler and Mostrar functions
 * are pairs: a dialog fills a field with one and reads it back with the other.
 */
#include "financial/ui/in20/in20_campos.h"

#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace In20Campos {

// Shows amounts the Brazilian way, so 1234.5 appears as 1.234,50.
QDoubleSpinBox *Valor(QWidget *parent, const QString &nome)
{
    auto *e = KVWidgets::Named(new QDoubleSpinBox(parent), nome);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setDecimals(2);
    // Needed before a value is set: a QDoubleSpinBox stops at 99.99 by default and silently cuts
    // larger values to its limit.
    e->setRange(-999999999999.99, 999999999999.99);
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setKeyboardTracking(false);
    return e;
}

// The widget holds a double, so the amount is rounded to two decimals before it is used or stored.
TKVCurrency LerValor(const QDoubleSpinBox *edit) { return KVDataAmount::FromWidgetDouble(edit->value()).RoundTo(2); }

void MostrarValor(QDoubleSpinBox *edit, const TKVCurrency &valor) { edit->setValue(valor.ToDouble()); }

QSpinBox *Contagem(QWidget *parent, const QString &nome)
{
    auto *e = KVWidgets::Named(new QSpinBox(parent), nome);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Counts cannot be negative, and the default maximum of 99 would cut larger ones.
    e->setRange(0, 999999999);
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit *Data(QWidget *parent, const QString &nome)
{
    auto *e = KVWidgets::Named(new QLineEdit(parent), nome);
    e->setPlaceholderText(u"dd/mm/aaaa"_s);
    // Ten characters is the length of a full date such as 31/03/2016.
    KVCampoLimitado::Limitar(e, 10);
    e->setMaximumWidth(100);
    return e;
}

QDate LerData(const QLineEdit *edit)
{
    const TDateTime d = KVString::ToDate(edit->text().trimmed());
    // A zero from the conversion stands for no date and becomes an invalid QDate, which callers
    // test with isValid().
    return d == 0 ? QDate() : KVDate::ToQDate(d);
}

void MostrarData(QLineEdit *edit, const QDate &date)
{
    edit->setText(TKVTableModel::IsEmptyDate(date) ? QString() : date.toString(u"dd/MM/yyyy"_s));
}

QTableView *Grade(QWidget *parent, QStandardItemModel *modelo)
{
    auto *grade = KVWidgets::Named(new QTableView(parent), u"cxGrid"_s);
    // The view does not own the model, so the caller has to keep it alive.
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grade;
}

} // namespace In20Campos
