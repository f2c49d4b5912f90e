/*
 * Edits one company: the constructor fills the editors from the row, and paraModelo carries them
 * back to the model. The percentage is derived, not typed. CalcularPercentual recomputes it when a
 * share count is left and again before validation, and keeps it in m_percentual, which the
 * read-only editor merely displays. The counts are read exactly through numeroDigitado, so the
 * percentage uses what was typed, while the model receives whole numbers.
 */
#include "registration/ui/controlled/frm_controlada.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_windows_alert_list.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The largest count an editor takes: fourteen digits, so that a count with its four
// decimals is read exactly.
constexpr double kMaiorContagem = 99999999999999.0;

// A typed count, exactly: digits, optionally grouped by thousands, and a decimal part of
// up to four digits, with the marks of the user's settings; 0 for any other text.
TKVCurrency numeroDigitado(const QLineEdit *campo)
{
    // Written with the Brazilian marks, which the exact reading checks (groups of three).
    const QLocale local;
    // One pass swaps both marks without mixing them up, which two successive replacements would
    // do. With English settings "1,234.5" becomes "1.234,5"; with Brazilian settings the text
    // stays as it is.
    QString texto;
    for (const QChar c : campo->text().trimmed()) {
        const QString s(c);
        texto += s == local.groupSeparator() ? u"."_s : s == local.decimalPoint() ? u","_s : s;
    }
    TKVCurrency v;
    return TKVCurrency::TryParse(texto, v) ? v : TKVCurrency();
}

// A count kept whole: halves to the even neighbour.
qint64 inteiro(const TKVCurrency &contagem) { return contagem.RoundTo(0).Raw() / TKVCurrency::Scale; }

QLineEdit *campoAcoes(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    auto *v = new QDoubleValidator(0, kMaiorContagem, 4, e);
    // Standard notation keeps exponents such as 1e5 from being typed; numeroDigitado expects only
    // digits and marks.
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    return e;
}

} // namespace

TFrmControlada::TFrmControlada(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoEntidade(u"Controlada / Coligada"_s, linha, parent)
{
    auto *f = new QFormLayout(ClientArea());
    m_edtNome = CampoNome();
    m_edtCNPJ = CampoTexto(u"edtCNPJ"_s);
    // With an input mask, text() also returns the dots, slash and dash, which is why paraModelo
    // takes only the digits.
    m_edtCNPJ->setInputMask(u"99.999.999/9999-99;_"_s);
    m_cbTipo = new QComboBox(ClientArea());
    m_cbTipo->setObjectName(u"cbTipo"_s);
    m_cbTipo->addItems({u"N-Controlada"_s, u"L-Coligada"_s});
    m_cbClassificacao = new QComboBox(ClientArea());
    m_cbClassificacao->setObjectName(u"cbClassificacao"_s);
    m_cbClassificacao->addItems({u"C-Congênere"_s, u"H-Hospital"_s, u"O-Outras"_s});
    m_edtQuantidade = campoAcoes(ClientArea(), u"edtQuantidade"_s);
    m_edtTotal = campoAcoes(ClientArea(), u"edtTotal"_s);
    m_edtPercentual = CampoTexto(u"edtPercentual"_s);
    m_edtPercentual->setReadOnly(true);
    m_edtPercentual->setFocusPolicy(Qt::NoFocus);
    m_edtPercentual->setAlignment(Qt::AlignRight);
    f->addRow(u"Razão Social:"_s, m_edtNome);
    f->addRow(u"CNPJ:"_s, m_edtCNPJ);
    f->addRow(u"Tipo:"_s, m_cbTipo);
    f->addRow(u"Classificação:"_s, m_cbClassificacao);
    f->addRow(u"Qtdade Ações:"_s, m_edtQuantidade);
    f->addRow(u"Total Ações:"_s, m_edtTotal);
    f->addRow(u"Percentual:"_s, m_edtPercentual);

    const QLocale local;
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_edtCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    // A new company starts with a fixed choice. On a box that is not editable, setCurrentText
    // selects the matching item and changes nothing when no item matches.
    m_cbTipo->setCurrentText(linha.isEmpty() ? u"N-Controlada"_s : linha.value(u"tipo_vinculo"_s).toString());
    m_cbClassificacao->setCurrentText(linha.isEmpty() ? u"O-Outras"_s : linha.value(u"classificacao"_s).toString());
    m_edtQuantidade->setText(local.toString(linha.value(u"quantidade_acoes"_s).toLongLong()));
    m_edtTotal->setText(local.toString(linha.value(u"total_acoes"_s).toLongLong()));
    // The locale writes 12345 as "12.345" under Brazilian settings; the separators are taken out
    // so that the editor starts with plain "12345". A new company shows 0 in both counts.
    m_edtQuantidade->setText(m_edtQuantidade->text().remove(local.groupSeparator()));
    m_edtTotal->setText(m_edtTotal->text().remove(local.groupSeparator()));
    m_percentual = KVEntityAmount::FromVariant(linha.value(u"percentual"_s));
    m_edtPercentual->setText(KVCamposSecao::TextoPercentual(m_percentual));
    // setText does not emit editingFinished, so the stored percentage stays on display until the
    // user leaves one of the counts or the form is validated.
    connect(m_edtQuantidade, &QLineEdit::editingFinished, this, &TFrmControlada::CalcularPercentual);
    connect(m_edtTotal, &QLineEdit::editingFinished, this, &TFrmControlada::CalcularPercentual);
}

void TFrmControlada::FirstShow() { FocoPelaChave(m_edtCNPJ, m_edtNome); }

// Works on the counts as typed, decimals included: 1,5 of 3 gives 50, although paraModelo then
// stores the counts as 2 and 3.
void TFrmControlada::CalcularPercentual()
{
    const std::optional<TKVCurrency> p = TControladaBLL::PercentualParticipacao(numeroDigitado(m_edtQuantidade),
                                                                                numeroDigitado(m_edtTotal));
    // No result means there is nothing to derive from, so the percentage loaded from the row
    // survives.
    if (!p)
        return;
    m_percentual = *p;
    m_edtPercentual->setText(KVCamposSecao::TextoPercentual(m_percentual));
}

void TFrmControlada::paraModelo(TControladaModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(m_edtCNPJ));
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"tipo_vinculo"_s, m_cbTipo->currentText());
    m.SetValue(u"classificacao"_s, m_cbClassificacao->currentText());
    // The counts are whole; the percentage was taken before they were rounded.
    m.SetValue(u"quantidade_acoes"_s, inteiro(numeroDigitado(m_edtQuantidade)));
    // RoundTo(0) leaves no fraction in the raw value, so the division by Scale in inteiro loses
    // nothing: 2,5 is stored as 2 and 3,5 as 4.
    m.SetValue(u"total_acoes"_s, inteiro(numeroDigitado(m_edtTotal)));
    // Taken from the member and not from the editor, whose text is formatted for display.
    m.SetValue(u"percentual"_s, m_percentual);
}

void TFrmControlada::ValidarInclusao(TControlada &c, TKVAlertList &alertas)
{
    TControladaBLL::ValidarInclusao(c.Model(), alertas);
}

void TFrmControlada::Salvar(TControladaModel &m) { TSecaoGravacao::Gravar(m, Inserindo()); }
