/*
 * Edits one shareholder, whose share is calculated and never typed. The constructor fills the
 * fields from the row, and leaving the document or quantity field works the percentage out again
 * from the total in the database. m_percentual holds the figure and the label only displays it. On
 * OK, paraModelo runs twice, once for the rules and once for the save, so both see the same
 * fields.
 */
#include "registration/ui/shareholders/frm_acionista.h"

#include "entities/model/entity_amount.h"
#include "entities/registration/acionista_total_entity.h"
#include "entities/registration/participacao.h"
#include "framework/data/kv_windows_alert_list.h"
#include "registration/shareholders/acionista_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

namespace {

// A text that is no whole number reads as none; the rules are told what it was.
qint64 quantidadeDigitada(const QLineEdit *campo)
{
    return TAcionistaGravacao::LerQuantidade(campo->text()).value_or(0);
}

} // namespace

TfrmAcionista::TfrmAcionista(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoEntidade(u"Acionista"_s, linha, parent)
{
    auto *f = new QFormLayout(ClientArea());
    m_edtNome = CampoNome();
    m_edtCPFCNPJ = CampoTexto(u"edtCPFCNPJ"_s);
    m_cbTipoPessoa = new QComboBox(ClientArea());
    m_cbTipoPessoa->setObjectName(u"cbTipoPessoa"_s);
    m_cbTipoPessoa->addItems({u"Física"_s, u"Jurídica"_s});
    m_edtQuantidade = CampoTexto(u"edtQuantidade"_s);
    m_edtQuantidade->setAlignment(Qt::AlignRight);
    // Limits the characters, not the sense: separators may still stand in the wrong places, and
    // LerQuantidade decides whether the text is a number.
    m_edtQuantidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]{0,24}"_s), m_edtQuantidade));
    m_lblPercentual = new QLabel(ClientArea());
    m_lblPercentual->setObjectName(u"lblPercentual"_s);
    f->addRow(u"Nome:"_s, m_edtNome);
    f->addRow(u"CPF/CNPJ:"_s, m_edtCPFCNPJ);
    f->addRow(u"Tipo Pessoa:"_s, m_cbTipoPessoa);
    f->addRow(u"Qtd Ações/Quotas:"_s, m_edtQuantidade);
    f->addRow(u"Percentual:"_s, m_lblPercentual);

    // The list is not editable, so a stored kind takes effect only when it equals one of the two
    // item texts.
    m_cbTipoPessoa->setCurrentText(linha.isEmpty() ? u"Física"_s : linha.value(u"tipo_pessoa"_s).toString());
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_edtCPFCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    const qlonglong quantidade = linha.value(u"quantidade"_s).toLongLong();
    // Zero is shown as an empty field. Other values get the locale's separators, 1500 being 1.500
    // in Brazilian Portuguese, which the validator above lets through.
    m_edtQuantidade->setText(quantidade == 0 ? QString() : QLocale().toString(quantidade));
    // The stored percentage is shown as it is until a field is edited; opening the dialog does not
    // recalculate it.
    m_percentual = KVEntityAmount::FromVariant(linha.value(u"percentual"_s));
    m_lblPercentual->setText(KVCamposSecao::TextoPercentual(m_percentual) + u" %"_s);

    // Connected after the fields are filled, so setting the kind above does not trigger it; the
    // call at the end applies the first mask.
    connect(m_cbTipoPessoa, &QComboBox::currentTextChanged, this, &TfrmAcionista::TrocarMascara);
    connect(m_edtCPFCNPJ, &QLineEdit::editingFinished, this, &TfrmAcionista::CalcularPercentual);
    connect(m_edtQuantidade, &QLineEdit::editingFinished, this, &TfrmAcionista::CalcularPercentual);
    TrocarMascara();
}

void TfrmAcionista::FirstShow()
{
    if (Inserindo()) {
        m_cbTipoPessoa->setFocus();
    } else {
        // The kind is locked together with the document because it decides the document's mask.
        // NoFocus takes both out of the tab order.
        m_cbTipoPessoa->setEnabled(false);
        m_cbTipoPessoa->setFocusPolicy(Qt::NoFocus);
        m_edtCPFCNPJ->setReadOnly(true);
        m_edtCPFCNPJ->setFocusPolicy(Qt::NoFocus);
        m_edtNome->setFocus();
    }
    TrocarMascara();
}

void TfrmAcionista::TrocarMascara()
{
    // Tells "Jurídica" from "Física" by its first letter, as ValidarInclusao does; a change to the
    // item texts must keep this true.
    KVCamposSecao::MascaraCpfCnpj(m_edtCPFCNPJ, m_cbTipoPessoa->currentText().startsWith(u'J'));
}

// Reads the total from the database at each call, so the share follows changes made since the
// dialog opened. A quantity that cannot be read counts as 0.
void TfrmAcionista::CalcularPercentual()
{
    TAcionista_Total total;
    total.DAL().GetAcionistaTotal(total.Model());
    m_percentual = Participacao::Percentual(quantidadeDigitada(m_edtQuantidade),
                                            total.Model().Value(u"quotas_total"_s).toLongLong());
    m_lblPercentual->setText(KVCamposSecao::TextoPercentual(m_percentual) + u" %"_s);
}

void TfrmAcionista::paraModelo(TAcionistaModel &m) const
{
    // Only the digits go into the row, without the mask's signs; ValidarInclusao searches by this
    // same form.
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(m_edtCPFCNPJ));
    m.SetValue(u"tipo_pessoa"_s, m_cbTipoPessoa->currentText());
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"quantidade"_s, static_cast<double>(quantidadeDigitada(m_edtQuantidade)));
    m.SetValue(u"percentual"_s, m_percentual);
}

void TfrmAcionista::PrepararRegras(TAcionista &entidade) const
{
    const QString texto = m_edtQuantidade->text();
    // An unreadable quantity is 0 in the row, just like a typed 0, so its text is passed to the
    // rules separately. An empty string means that the text could be read.
    entidade.BLL().InformarQuantidadeDigitada(TAcionistaGravacao::LerQuantidade(texto) ? QString() : texto);
}

// Called by Validar only for a new row and after paraModelo, so the document is already in the
// model. An empty name from GetNome is taken as no holder; otherwise the error names the
// shareholder who has the document.
void TfrmAcionista::ValidarInclusao(TAcionista &a, TKVAlertList &alertas)
{
    const QString documento = a.Model().AsString(u"cpf_cnpj"_s);
    const QString nome = a.DAL().GetNome(documento);
    if (!nome.isEmpty())
        alertas.AddError(u"Já existe um Acionista com este CPF/CNPJ("_s +
                         KVCamposSecao::FormatarCpfCnpj(documento, m_cbTipoPessoa->currentText().startsWith(u'J')) +
                         u"). Nome: "_s + nome);
}

// Inserindo() goes along so that the store knows a new row from an edited one.
void TfrmAcionista::Salvar(TAcionistaModel &m) { TAcionistaGravacao::Salvar(m, Inserindo()); }
