#include "financial/ui/guarantee/frm_ativo_investimento.h"

#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "entities/registration/operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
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

TFrmAtivoInvestimento::TFrmAtivoInvestimento(const TAtivoRegistro &Registro, QWidget *parent)
    : TKVfrmDialog(parent), FRegistro(Registro)
{
    setObjectName(u"TFrmAtivoInvestimento"_s);
    setWindowTitle(u"Ativo de Investimento"_s);
    QWidget *area = ClientArea();
    auto *form = new QFormLayout(area);
    cbxCustodia = AtivoCampos::CriarLista(area, u"cbxCustodia"_s, {u"CBLC"_s, u"CETIP"_s, u"OUTROS"_s, u"SELIC"_s});
    edtCodigoAtivo = new QLineEdit(area);
    edtCodigoAtivo->setObjectName(u"edtCodigoAtivo"_s);
    edtCodigoAtivo->setMaxLength(50);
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
    cbxTipoAtivo = AtivoCampos::CriarLista(area, u"cbxTipoAtivo"_s, {u"Próprio"_s, u"Mantenedor"_s});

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
                                                                 "ex. 31/12/2099"_s)));
    form->addRow(u"Tipo Outros:"_s, edtTipoOutros);
    form->addRow(u"Tipo do Bem:"_s, linhaTipo.linha);
    form->addRow(u"Quantidade:"_s, edtQuantidade);
    form->addRow(u"Preço Unitário:"_s, edtPrecoUnitario);
    form->addRow(u"Valor Contábil:"_s, edtValorContabil);
    form->addRow(u"Tipo Ativo:"_s, cbxTipoAtivo);
    resize(600, 400);

    TKVApplication *app = TKVApplication::GetInstance();
    const bool tipoAtivoLivre = TOperadoraDAL().EAutogestaoComMantenedor(app->GetVar(KVAppVars::IdOperadora).toString(),
                                                                         app->GetVar(KVAppVars::IdTrimestre).toString());
    cbxTipoAtivo->setEnabled(tipoAtivoLivre);
    cbxTipoAtivo->setFocusPolicy(tipoAtivoLivre ? Qt::StrongFocus : Qt::NoFocus);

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
    AtivoCampos::EscreverLista(cbxTipoAtivo, FRegistro.value(u"tipo_ativo"_s));
    edtTipoBemExit();

    connect(btnTipoBem, &QToolButton::clicked, this, &TFrmAtivoInvestimento::btnTipoBemClick);
    connect(edtTipoBem, &QLineEdit::editingFinished, this, &TFrmAtivoInvestimento::edtTipoBemExit);
}

void TFrmAtivoInvestimento::btnTipoBemClick()
{
    const QString escolhido = TFOLTRAPesquisa::TipoBemInvestimento();
    if (escolhido.isEmpty())
        return;
    edtTipoBem->setText(escolhido);
    edtTipoBemExit();
}

void TFrmAtivoInvestimento::edtTipoBemExit()
{
    const QString texto = edtTipoBem->text().trimmed();
    lblTipoBemDescricao->setText(texto.isEmpty() ? QString() : TTB_Tipo_Bem_InvestimentoDAL().GetDescricao(texto.toInt()));
}

bool TFrmAtivoInvestimento::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && focusWidget() == edtTipoBem) {
        btnTipoBemClick();
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

void TFrmAtivoInvestimento::btnOKClick()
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
    FRegistro.insert(u"tipo_ativo"_s, AtivoCampos::LerLista(cbxTipoAtivo));
    TKVAlertList alertas;
    AtivoGarantidorDados::ValidarInvestimento(FRegistro, alertas);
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
