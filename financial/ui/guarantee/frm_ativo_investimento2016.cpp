#include "financial/ui/guarantee/frm_ativo_investimento2016.h"

#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString kXml = u"Este campo não será gerado no XML."_s;
const QString kControle = u"Ele serve apenas para controle interno do software."_s;

} // namespace

TFrmAtivoInvestimento2016::TFrmAtivoInvestimento2016(const TAtivoRegistro &Registro, QWidget *parent)
    : TKVfrmDialog(parent), FRegistro(Registro)
{
    setObjectName(u"TFrmAtivoInvestimento2016"_s);
    setWindowTitle(u"Ativo de Investimento"_s);
    QWidget *area = ClientArea();
    auto *form = new QFormLayout(area);
    cbxCustodia = AtivoCampos::CriarLista(area, u"cbxCustodia"_s, {u"CBLC"_s, u"CETIP"_s, u"OUTROS"_s, u"SELIC"_s});
    edtCodigoAtivo = new QLineEdit(area);
    edtCodigoAtivo->setObjectName(u"edtCodigoAtivo"_s);
    edtCodigoAtivo->setMaxLength(20);
    edtDataEmissao = AtivoCampos::CriarData(area, u"edtDataEmissao"_s);
    edtDataVencimento = AtivoCampos::CriarData(area, u"edtDataVencimento"_s);
    edtTipoOutros = new QLineEdit(area);
    edtTipoOutros->setObjectName(u"edtTipoOutros"_s);
    edtTipoOutros->setMaxLength(20);
    const AtivoCampos::TLinhaTipoBem linhaTipo = AtivoCampos::CriarLinhaTipoBem(area);
    edtTipoBem = linhaTipo.codigo;
    btnTipoBem = linhaTipo.botao;
    lblTipoBemDescricao = linhaTipo.descricao;
    edtQuantidade = AtivoCampos::CriarValor(area, u"edtQuantidade"_s, u"###,###,##0.00"_s);
    edtPrecoUnitario = AtivoCampos::CriarValor(area, u"edtPrecoUnitario"_s, u"###,###,###,###0.00"_s);
    edtValorContabil = AtivoCampos::CriarValor(area, u"edtValorContabil"_s, u"###,###,###,###0.00"_s);
    edtEmissor = new QLineEdit(area);
    edtEmissor->setObjectName(u"edtEmissor"_s);
    edtEmissor->setMaxLength(50);
    cbxVinculado = AtivoCampos::CriarSimNao(area, u"cbxVinculado"_s);
    edtCNPJEmissor = new QLineEdit(area);
    edtCNPJEmissor->setObjectName(u"edtCNPJEmissor"_s);
    edtCNPJEmissor->setInputMask(u"99.999.999/9999-99;_"_s);
    edtCNPJEmissor->setMaximumWidth(160);

    form->addRow(u"Custódia:"_s, cbxCustodia);
    form->addRow(u"Código Ativo:"_s,
                 AtivoCampos::LinhaComInformacao(area, edtCodigoAtivo,
                                    AtivoCampos::CriarInformacao(area, u"imgCodigoAtivo"_s,
                                                                 u"Código Ativo|Obtenha este código junto a instituição<br>"
                                                                 "detentora do investimento."_s)));
    form->addRow(u"Data Emissão:"_s, edtDataEmissao);
    form->addRow(u"Data Vencimento:"_s,
                 AtivoCampos::LinhaComInformacao(area, edtDataVencimento,
                                    AtivoCampos::CriarInformacao(area, u"imgDataVencimento"_s,
                                                                 u"Data de Vencimento|Todo o título deve ter uma data de "
                                                                 "Vencimento.<br>Caso não saiba, informe uma data distante, "
                                                                 "ex. 31/12/2099."_s)));
    form->addRow(u"Tipo Outros:"_s, edtTipoOutros);
    form->addRow(u"Tipo do Bem:"_s, linhaTipo.linha);
    form->addRow(u"Quantidade:"_s, edtQuantidade);
    form->addRow(u"Preço Unitário:"_s, edtPrecoUnitario);
    form->addRow(u"Valor Contábil:"_s, edtValorContabil);
    form->addRow(u"Nome Emissor:"_s, AtivoCampos::LinhaComInformacao(area, edtEmissor,
                                                        AtivoCampos::CriarInformacao(area, u"imgEmissor"_s,
                                                                                     u"Emissor|"_s + kXml + u"<br>"_s + kControle)));
    form->addRow(u"Vinculado:"_s, AtivoCampos::LinhaComInformacao(area, cbxVinculado,
                                                     AtivoCampos::CriarInformacao(area, u"imgVinculado"_s,
                                                                                  u"Vinculado|"_s + kXml + u"<br>"_s + kControle)));
    form->addRow(u"CNPJ Emissor:"_s, edtCNPJEmissor);
    resize(600, 470);

    AtivoCampos::EscreverLista(cbxCustodia, FRegistro.value(u"id_tipo_custodia"_s));
    edtCodigoAtivo->setText(FRegistro.value(u"codigo_ativo"_s).toString());
    AtivoCampos::EscreverData(edtDataEmissao, FRegistro.value(u"data_emissao"_s));
    AtivoCampos::EscreverData(edtDataVencimento, FRegistro.value(u"data_vencimento"_s));
    edtTipoOutros->setText(FRegistro.value(u"tipo"_s).toString());
    const QVariant tipoBem = FRegistro.value(u"id_tipo_bem_investimento"_s);
    edtTipoBem->setText(tipoBem.isNull() || !tipoBem.isValid() ? QString() : QString::number(tipoBem.toInt()));
    AtivoCampos::EscreverValor(edtQuantidade, FRegistro.value(u"quantidade"_s));
    AtivoCampos::EscreverValor(edtPrecoUnitario, FRegistro.value(u"preco_unitario"_s));
    AtivoCampos::EscreverValor(edtValorContabil, FRegistro.value(u"valor_contabil"_s));
    edtEmissor->setText(FRegistro.value(u"emissor"_s).toString());
    AtivoCampos::EscreverLista(cbxVinculado, FRegistro.value(u"vinculado"_s));
    edtCNPJEmissor->setText(FRegistro.value(u"cnpjemissor"_s).toString());
    edtTipoBemExit();

    connect(cbxCustodia, &QComboBox::currentIndexChanged, this, &TFrmAtivoInvestimento2016::cbxCustodiaChange);
    connect(btnTipoBem, &QToolButton::clicked, this, &TFrmAtivoInvestimento2016::btnTipoBemClick);
    connect(edtTipoBem, &QLineEdit::editingFinished, this, &TFrmAtivoInvestimento2016::edtTipoBemExit);
}

void TFrmAtivoInvestimento2016::cbxCustodiaChange()
{
    edtTipoBem->setEnabled(true);
    btnTipoBem->setEnabled(true);
    edtTipoOutros->setEnabled(true);
    if (cbxCustodia->currentText() != u"OUTROS"_s) {
        edtTipoOutros->clear();
        edtTipoOutros->setEnabled(false);
    } else {
        lblTipoBemDescricao->clear();
        edtTipoBem->clear();
        edtTipoBem->setEnabled(false);
        btnTipoBem->setEnabled(false);
    }
}

void TFrmAtivoInvestimento2016::btnTipoBemClick()
{
    if (!edtTipoBem->isEnabled())
        return;
    const QString escolhido = TFOLTRAPesquisa::TipoBemInvestimento();
    if (escolhido.isEmpty())
        return;
    edtTipoBem->setText(escolhido);
    edtTipoBemExit();
}

void TFrmAtivoInvestimento2016::edtTipoBemExit()
{
    const QString texto = edtTipoBem->text().trimmed();
    lblTipoBemDescricao->setText(texto.isEmpty() ? QString() : TTB_Tipo_Bem_InvestimentoDAL().GetDescricao(texto.toInt()));
}

bool TFrmAtivoInvestimento2016::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && focusWidget() == edtTipoBem) {
        btnTipoBemClick();
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

void TFrmAtivoInvestimento2016::lerCampos()
{
    FRegistro.insert(u"id_tipo_custodia"_s, AtivoCampos::LerLista(cbxCustodia));
    FRegistro.insert(u"codigo_ativo"_s, AtivoCampos::LerTexto(edtCodigoAtivo));
    FRegistro.insert(u"data_emissao"_s, AtivoCampos::LerData(edtDataEmissao));
    FRegistro.insert(u"data_vencimento"_s, AtivoCampos::LerData(edtDataVencimento));
    FRegistro.insert(u"tipo"_s, AtivoCampos::LerTexto(edtTipoOutros));
    const QString tipoBem = edtTipoBem->text().trimmed();
    FRegistro.insert(u"id_tipo_bem_investimento"_s, tipoBem.isEmpty() ? QVariant() : QVariant(tipoBem.toInt()));
    FRegistro.insert(u"quantidade"_s, AtivoCampos::LerValor(edtQuantidade));
    FRegistro.insert(u"preco_unitario"_s, AtivoCampos::LerValor(edtPrecoUnitario));
    FRegistro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(edtValorContabil));
    FRegistro.insert(u"emissor"_s, AtivoCampos::LerTexto(edtEmissor));
    FRegistro.insert(u"vinculado"_s, AtivoCampos::LerLista(cbxVinculado));
    const QString cnpj = KVString::RetornaNumerico(edtCNPJEmissor->text());
    FRegistro.insert(u"cnpjemissor"_s, cnpj.isEmpty() ? QVariant() : QVariant(cnpj));
}

void TFrmAtivoInvestimento2016::btnOKClick()
{
    lerCampos();
    TKVAlertList alertas;
    AtivoGarantidorDados::ValidarInvestimento2016(FRegistro, alertas);
    if (alertas.Count() > 0 &&
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString()) !=
            KVMsg::IdOK)
        return;
    try {
        AtivoGarantidorDados::SalvarInvestimento(FRegistro);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
