#include "registration/ui/shareholders/frm_acionista.h"

#include "entities/registration/acionista_total_entity.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_strings.h"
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

qint64 quantidadeDigitada(const QLineEdit *campo)
{
    return KVString::RetornaNumerico(campo->text()).toLongLong();
}

} // namespace

TfrmAcionista::TfrmAcionista(const QVariantMap &linha, QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Acionista"_s);
    SetInserindo(linha.isEmpty());
    auto *f = new QFormLayout(ClientArea());
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    edtNome->setMinimumWidth(360);
    edtCPFCNPJ = new QLineEdit(ClientArea());
    edtCPFCNPJ->setObjectName(u"edtCPFCNPJ"_s);
    cbTipoPessoa = new QComboBox(ClientArea());
    cbTipoPessoa->setObjectName(u"cbTipoPessoa"_s);
    cbTipoPessoa->addItems({u"Física"_s, u"Jurídica"_s});
    edtQuantidade = new QLineEdit(ClientArea());
    edtQuantidade->setObjectName(u"edtQuantidade"_s);
    edtQuantidade->setAlignment(Qt::AlignRight);
    edtQuantidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9.,]{0,24}"_s), edtQuantidade));
    lblPercentual = new QLabel(ClientArea());
    lblPercentual->setObjectName(u"lblPercentual"_s);
    f->addRow(u"Nome:"_s, edtNome);
    f->addRow(u"CPF/CNPJ:"_s, edtCPFCNPJ);
    f->addRow(u"Tipo Pessoa:"_s, cbTipoPessoa);
    f->addRow(u"Qtd Ações/Quotas:"_s, edtQuantidade);
    f->addRow(u"Percentual:"_s, lblPercentual);

    cbTipoPessoa->setCurrentText(linha.isEmpty() ? u"Física"_s : linha.value(u"tipo_pessoa"_s).toString());
    edtNome->setText(linha.value(u"nome"_s).toString());
    edtCPFCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    const qlonglong quantidade = linha.value(u"quantidade"_s).toLongLong();
    edtQuantidade->setText(quantidade == 0 ? QString() : QLocale().toString(quantidade));
    m_percentual = linha.value(u"percentual"_s).toDouble();
    lblPercentual->setText(QLocale().toString(m_percentual, 'f', 2) + u" %"_s);

    connect(cbTipoPessoa, &QComboBox::currentTextChanged, this, &TfrmAcionista::TrocarMascara);
    connect(edtCPFCNPJ, &QLineEdit::editingFinished, this, &TfrmAcionista::CalcularPercentual);
    connect(edtQuantidade, &QLineEdit::editingFinished, this, &TfrmAcionista::CalcularPercentual);
    TrocarMascara();
}

void TfrmAcionista::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo()) {
        cbTipoPessoa->setFocus();
    } else {
        cbTipoPessoa->setEnabled(false);
        cbTipoPessoa->setFocusPolicy(Qt::NoFocus);
        edtCPFCNPJ->setReadOnly(true);
        edtCPFCNPJ->setFocusPolicy(Qt::NoFocus);
        edtNome->setFocus();
    }
    TrocarMascara();
}

void TfrmAcionista::TrocarMascara()
{
    KVCamposSecao::MascaraCpfCnpj(edtCPFCNPJ, cbTipoPessoa->currentText().startsWith(u'J'));
}

void TfrmAcionista::CalcularPercentual()
{
    TAcionista_Total total;
    total.DAL().GetAcionistaTotal(total.Model());
    m_percentual = TAcionistaGravacao::Percentual(quantidadeDigitada(edtQuantidade),
                                                  total.Model().Value(u"quotas_total"_s).toLongLong());
    lblPercentual->setText(QLocale().toString(m_percentual, 'f', 2) + u" %"_s);
}

void TfrmAcionista::paraModelo(TAcionistaModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(edtCPFCNPJ));
    m.SetValue(u"tipo_pessoa"_s, cbTipoPessoa->currentText());
    m.SetValue(u"nome"_s, edtNome->text().trimmed());
    m.SetValue(u"quantidade"_s, static_cast<double>(quantidadeDigitada(edtQuantidade)));
    m.SetValue(u"percentual"_s, m_percentual);
}

void TfrmAcionista::Validar(TKVAlertList &alertas)
{
    CalcularPercentual();
    TAcionista a;
    paraModelo(a.Model());
    const QString documento = a.Model().AsString(u"cpf_cnpj"_s);
    if (Inserindo()) {
        const QString nome = a.DAL().GetNome(documento);
        if (!nome.isEmpty())
            alertas.AddError(u"Já existe um Acionista com este CPF/CNPJ("_s
                             + KVCamposSecao::FormatarCpfCnpj(documento, cbTipoPessoa->currentText().startsWith(u'J'))
                             + u"). Nome: "_s + nome);
    }
    a.BLL().IsValid(a.Model(), false);
    alertas.AddAlertList(&a.BLL().GetAlertList());
}

void TfrmAcionista::Gravar()
{
    TAcionistaModel m;
    paraModelo(m);
    TAcionistaGravacao::Salvar(m, Inserindo());
}
