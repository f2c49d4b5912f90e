#include "registration/ui/controlled/frm_controlada.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_numeric.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A typed count: digits with an optional decimal part after the locale's mark.
double numeroDigitado(const QLineEdit *campo)
{
    bool ok = false;
    const double v = QLocale().toDouble(campo->text(), &ok);
    return ok ? v : 0;
}

QLineEdit *campoAcoes(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    auto *v = new QDoubleValidator(0, 999999999999999999.0, 4, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    e->setValidator(v);
    return e;
}

} // namespace

TFrmControlada::TFrmControlada(const QVariantMap &linha, QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Controlada / Coligada"_s);
    SetInserindo(linha.isEmpty());
    auto *f = new QFormLayout(ClientArea());
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    edtNome->setMinimumWidth(360);
    edtCNPJ = new QLineEdit(ClientArea());
    edtCNPJ->setObjectName(u"edtCNPJ"_s);
    edtCNPJ->setInputMask(u"99.999.999/9999-99;_"_s);
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({u"N-Controlada"_s, u"L-Coligada"_s});
    cbClassificacao = new QComboBox(ClientArea());
    cbClassificacao->setObjectName(u"cbClassificacao"_s);
    cbClassificacao->addItems({u"C-Congênere"_s, u"H-Hospital"_s, u"O-Outras"_s});
    edtQuantidade = campoAcoes(ClientArea(), u"edtQuantidade"_s);
    edtTotal = campoAcoes(ClientArea(), u"edtTotal"_s);
    edtPercentual = new QLineEdit(ClientArea());
    edtPercentual->setObjectName(u"edtPercentual"_s);
    edtPercentual->setReadOnly(true);
    edtPercentual->setFocusPolicy(Qt::NoFocus);
    edtPercentual->setAlignment(Qt::AlignRight);
    f->addRow(u"Razão Social:"_s, edtNome);
    f->addRow(u"CNPJ:"_s, edtCNPJ);
    f->addRow(u"Tipo:"_s, cbTipo);
    f->addRow(u"Classificação:"_s, cbClassificacao);
    f->addRow(u"Qtdade Ações:"_s, edtQuantidade);
    f->addRow(u"Total Ações:"_s, edtTotal);
    f->addRow(u"Percentual:"_s, edtPercentual);

    const QLocale local;
    edtNome->setText(linha.value(u"nome"_s).toString());
    edtCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    cbTipo->setCurrentText(linha.isEmpty() ? u"N-Controlada"_s : linha.value(u"tipo_vinculo"_s).toString());
    cbClassificacao->setCurrentText(linha.isEmpty() ? u"O-Outras"_s : linha.value(u"classificacao"_s).toString());
    edtQuantidade->setText(local.toString(linha.value(u"quantidade_acoes"_s).toLongLong()));
    edtTotal->setText(local.toString(linha.value(u"total_acoes"_s).toLongLong()));
    edtQuantidade->setText(edtQuantidade->text().remove(local.groupSeparator()));
    edtTotal->setText(edtTotal->text().remove(local.groupSeparator()));
    m_percentual = linha.value(u"percentual"_s).toDouble();
    edtPercentual->setText(local.toString(m_percentual, 'f', 2));
    connect(edtQuantidade, &QLineEdit::editingFinished, this, &TFrmControlada::CalcularPercentual);
    connect(edtTotal, &QLineEdit::editingFinished, this, &TFrmControlada::CalcularPercentual);
}

void TFrmControlada::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo()) {
        edtCNPJ->setFocus();
    } else {
        edtCNPJ->setReadOnly(true);
        edtCNPJ->setFocusPolicy(Qt::NoFocus);
        edtNome->setFocus();
    }
}

void TFrmControlada::CalcularPercentual()
{
    const double quantidade = numeroDigitado(edtQuantidade);
    const double total = numeroDigitado(edtTotal);
    if (quantidade == 0 && total == 0)
        return;
    const double p = quantidade / total * 100;
    m_percentual = std::isfinite(p) ? KVNumeric::Truncate(p, 2) : 0;
    edtPercentual->setText(QLocale().toString(m_percentual, 'f', 2));
}

void TFrmControlada::paraModelo(TControladaModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(edtCNPJ));
    m.SetValue(u"nome"_s, edtNome->text().trimmed());
    m.SetValue(u"tipo_vinculo"_s, cbTipo->currentText());
    m.SetValue(u"classificacao"_s, cbClassificacao->currentText());
    // The counts are whole; the percentage was taken before they were rounded.
    m.SetValue(u"quantidade_acoes"_s, KVNumeric::Truncate(numeroDigitado(edtQuantidade), 0));
    m.SetValue(u"total_acoes"_s, KVNumeric::Truncate(numeroDigitado(edtTotal), 0));
    m.SetValue(u"percentual"_s, m_percentual);
}

void TFrmControlada::Validar(TKVAlertList &alertas)
{
    CalcularPercentual();
    TControlada c;
    paraModelo(c.Model());
    if (Inserindo()) {
        const QString nome = c.DAL().GetNomeControlada(c.Model().AsString(u"cpf_cnpj"_s));
        if (!nome.isEmpty())
            alertas.AddError(u"Já existe uma Controlada com este CNPJ: "_s + nome);
    }
    c.BLL().IsValid(c.Model(), false);
    alertas.AddAlertList(&c.BLL().GetAlertList());
}

void TFrmControlada::Gravar()
{
    TControladaModel m;
    paraModelo(m);
    TSecaoGravacao::Gravar(m, Inserindo());
}
