#include "registration/ui/phones/frm_telefone.h"

#include "entities/registration/dependencia_entity.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_windows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *campoDeDigitos(QWidget *parent, const QString &nome, int digitos)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMaxLength(digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    e->setMaximumWidth(QFontMetrics(e->font()).horizontalAdvance(u'0') * (digitos + 3) + 12);
    return e;
}

} // namespace

TFrmTelefone::TFrmTelefone(TKVMemTable &telefone, const QString &nome, QWidget *parent)
    : TKVfrmDialog(parent), m_telefone(telefone)
{
    setWindowTitle(u"Telefone"_s);
    auto *form = new QFormLayout(ClientArea());
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({u"T-Telefone"_s, u"F-Fax"_s});
    edtDDI = campoDeDigitos(ClientArea(), u"edtDDI"_s, 2);
    edtDDD = campoDeDigitos(ClientArea(), u"edtDDD"_s, 2);
    edtNumero = campoDeDigitos(ClientArea(), u"edtNumero"_s, 8);
    edtRamal = campoDeDigitos(ClientArea(), u"edtRamal"_s, 4);
    edtNome = new QLineEdit(nome, ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setReadOnly(true);
    form->addRow(u"Tipo:"_s, cbTipo);
    form->addRow(u"DDI:"_s, edtDDI);
    form->addRow(u"DDD:"_s, edtDDD);
    form->addRow(u"Número:"_s, edtNumero);
    form->addRow(u"Ramal:"_s, edtRamal);
    form->addRow(u"Nome:"_s, edtNome);

    const QString tipo = m_telefone.FieldByName(u"tipo"_s).toString();
    cbTipo->setCurrentIndex(tipo.isEmpty() ? 0 : qMax(0, cbTipo->findText(tipo, Qt::MatchFixedString)));
    if (!tipo.isEmpty() && cbTipo->findText(tipo, Qt::MatchFixedString) < 0) {
        cbTipo->setEditable(true);
        cbTipo->setEditText(tipo);
    }
    edtDDI->setText(m_telefone.FieldByName(u"ddi"_s).toString());
    edtDDD->setText(m_telefone.FieldByName(u"ddd"_s).toString());
    edtNumero->setText(m_telefone.FieldByName(u"numero"_s).toString());
    edtRamal->setText(m_telefone.FieldByName(u"ramal"_s).toString());
}

void TFrmTelefone::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    cbTipo->setFocus();
}

void TFrmTelefone::paraTabela()
{
    m_telefone.SetFieldByName(u"tipo"_s, cbTipo->currentText());
    m_telefone.SetFieldByName(u"ddi"_s, edtDDI->text());
    m_telefone.SetFieldByName(u"ddd"_s, edtDDD->text());
    m_telefone.SetFieldByName(u"numero"_s, edtNumero->text());
    m_telefone.SetFieldByName(u"ramal"_s, edtRamal->text());
}

void TFrmTelefone::btnOKClick()
{
    TDependencia_TelefoneModel m;
    TDependencia_TelefoneBLL regras;
    m.SetValue(u"tipo"_s, cbTipo->currentText());
    m.SetValue(u"ddi"_s, edtDDI->text());
    m.SetValue(u"ddd"_s, edtDDD->text());
    m.SetValue(u"numero"_s, edtNumero->text());
    m.SetValue(u"ramal"_s, edtRamal->text());
    if (!regras.IsValid(m, true)) {
        KVWindows::AlertBox(regras.GetAlertList());
        return;
    }
    paraTabela();
    m_telefone.Post();
    m_postado = true;
    done(KVModalResult::mrOk);
}

void TFrmTelefone::done(int result)
{
    if (!m_postado && m_telefone.State() != TKVDataSetState::Browse && m_telefone.State() != TKVDataSetState::Inactive)
        m_telefone.Cancel();
    TKVfrmDialog::done(result);
}
