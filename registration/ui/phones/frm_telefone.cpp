/*
 * Copies one row of the caller's phone table into widgets and, on OK, back again. The values are
 * first checked in a separate model; only when the rules accept them does paraTabela write them to
 * the row, which is then posted. m_postado tells done() whether the row was posted or still has to
 * be cancelled, so the table is not left in insert or edit state.
 */
#include "registration/ui/phones/frm_telefone.h"

#include "entities/registration/dependencia_entity.h"
#include "entities/registration/telefone_table.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

// The editor of one of the phone's digit columns, as long as the column.
QLineEdit *campoDeDigitos(QWidget *parent, const QString &nome, const QString &coluna)
{
    // The result is dereferenced at once, so coluna must name a column that KVTelefoneTable knows.
    const int digitos = KVTelefoneTable::Coluna(coluna)->Size;
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    KVCampoLimitado::Limitar(e, digitos);
    // The pattern also accepts an empty text, so a phone without an extension can be typed. A
    // validator limits typing only; setText is not checked by it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    // Room for the digits plus three, and 12 pixels more: a column of 4 digits gets the width of 7
    // zeros plus 12.
    e->setMaximumWidth(QFontMetrics(e->font()).horizontalAdvance(u'0') * (digitos + 3) + 12);
    return e;
}

QString rotuloDoTelefone(const QString &coluna) { return *KVTelefoneTable::Coluna(coluna)->Caption + u":"_s; }

} // namespace

TFrmTelefone::TFrmTelefone(TKVMemTable &telefone, const QString &nome, QWidget *parent)
    : TKVfrmDialog(parent), m_telefone(telefone)
{
    setWindowTitle(u"Telefone"_s);
    auto *form = new QFormLayout(ClientArea());
    m_cbTipo = new QComboBox(ClientArea());
    m_cbTipo->setObjectName(u"cbTipo"_s);
    m_cbTipo->addItems({u"T-Telefone"_s, u"F-Fax"_s});
    m_edtDDI = campoDeDigitos(ClientArea(), u"edtDDI"_s, u"ddi"_s);
    m_edtDDD = campoDeDigitos(ClientArea(), u"edtDDD"_s, u"ddd"_s);
    m_edtNumero = campoDeDigitos(ClientArea(), u"edtNumero"_s, u"numero"_s);
    m_edtRamal = campoDeDigitos(ClientArea(), u"edtRamal"_s, u"ramal"_s);
    m_edtNome = new QLineEdit(nome, ClientArea());
    m_edtNome->setObjectName(u"edtNome"_s);
    m_edtNome->setReadOnly(true);
    form->addRow(rotuloDoTelefone(u"tipo"_s), m_cbTipo);
    form->addRow(rotuloDoTelefone(u"ddi"_s), m_edtDDI);
    form->addRow(rotuloDoTelefone(u"ddd"_s), m_edtDDD);
    form->addRow(rotuloDoTelefone(u"numero"_s), m_edtNumero);
    form->addRow(rotuloDoTelefone(u"ramal"_s), m_edtRamal);
    form->addRow(u"Nome:"_s, m_edtNome);

    const QString tipo = m_telefone.FieldByName(u"tipo"_s).toString();
    // findText gives -1 for a type that is not listed, which qMax turns into the first entry.
    // MatchFixedString ignores case, so "f-fax" still finds "F-Fax".
    m_cbTipo->setCurrentIndex(tipo.isEmpty() ? 0 : qMax(0, m_cbTipo->findText(tipo, Qt::MatchFixedString)));
    // A stored type outside the list makes the combo editable and is shown as it is; otherwise OK
    // would replace it with "T-Telefone".
    if (!tipo.isEmpty() && m_cbTipo->findText(tipo, Qt::MatchFixedString) < 0) {
        m_cbTipo->setEditable(true);
        m_cbTipo->setEditText(tipo);
    }
    m_edtDDI->setText(m_telefone.FieldByName(u"ddi"_s).toString());
    m_edtDDD->setText(m_telefone.FieldByName(u"ddd"_s).toString());
    m_edtNumero->setText(m_telefone.FieldByName(u"numero"_s).toString());
    m_edtRamal->setText(m_telefone.FieldByName(u"ramal"_s).toString());
}

void TFrmTelefone::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    m_cbTipo->setFocus();
}

// Called only after the rules have accepted the same values. The name is left out, as it belongs
// to the phone's owner and is only shown here.
void TFrmTelefone::paraTabela()
{
    m_telefone.SetFieldByName(u"tipo"_s, m_cbTipo->currentText());
    m_telefone.SetFieldByName(u"ddi"_s, m_edtDDI->text());
    m_telefone.SetFieldByName(u"ddd"_s, m_edtDDD->text());
    m_telefone.SetFieldByName(u"numero"_s, m_edtNumero->text());
    m_telefone.SetFieldByName(u"ramal"_s, m_edtRamal->text());
}

// A rejected phone leaves the table's row untouched and the dialog open, because the check works
// on its own model.
void TFrmTelefone::btnOKClick()
{
    TDependencia_TelefoneModel m;
    TDependencia_TelefoneBLL regras;
    m.SetValue(u"tipo"_s, m_cbTipo->currentText());
    m.SetValue(u"ddi"_s, m_edtDDI->text());
    m.SetValue(u"ddd"_s, m_edtDDD->text());
    m.SetValue(u"numero"_s, m_edtNumero->text());
    m.SetValue(u"ramal"_s, m_edtRamal->text());
    if (!regras.IsValid(m, true)) {
        KVWindows::AlertBox(regras.GetAlertList());
        return;
    }
    paraTabela();
    m_telefone.Post();
    // Has to be set before done(), which reads it.
    m_postado = true;
    done(KVModalResult::mrOk);
}

// In Browse or Inactive state there is no pending row, so Cancel is called only in the other
// states and only if nothing was posted.
void TFrmTelefone::done(int result)
{
    if (!m_postado && m_telefone.State() != TKVDataSetState::Browse && m_telefone.State() != TKVDataSetState::Inactive)
        m_telefone.Cancel();
    TKVfrmDialog::done(result);
}
