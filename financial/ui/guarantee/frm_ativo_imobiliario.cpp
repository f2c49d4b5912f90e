#include "financial/ui/guarantee/frm_ativo_imobiliario.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/endereco.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "database/foltra_model_dados.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget *linhaPesquisa(QWidget *parent, QLineEdit **id, QToolButton **botao, QLabel **descricao, const QString &nome)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    *id = new QLineEdit(w);
    (*id)->setObjectName(u"edt"_s + nome);
    (*id)->setValidator(new QIntValidator(0, 999999999, *id));
    (*id)->setMaximumWidth(90);
    (*id)->setToolTip(u"F5 para pesquisar"_s);
    *botao = new QToolButton(w);
    (*botao)->setObjectName(u"btn"_s + nome);
    (*botao)->setText(u"..."_s);
    *descricao = new QLabel(w);
    (*descricao)->setObjectName(u"lbl"_s + nome + u"Descricao"_s);
    (*descricao)->setMinimumWidth(260);
    h->addWidget(*id);
    h->addWidget(*botao);
    h->addWidget(*descricao, 1);
    return w;
}

QLineEdit *textoAtivo(QWidget *parent, const QString &nome, int tamanho)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
}

QVariant inteiroOuNulo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}

QString textoInteiro(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : QString::number(v.toInt()); }

} // namespace

TFrmAtivoImobiliario::TFrmAtivoImobiliario(const TAtivoRegistro &Registro, const QString &RgiOriginal, QWidget *parent)
    : TKVfrmDialog(parent), FRegistro(Registro), FRgiOriginal(RgiOriginal)
{
    setObjectName(u"TFrmAtivoImobiliario"_s);
    setWindowTitle(u"Ativo Imobiliário"_s);
    auto *root = new QVBoxLayout(ClientArea());
    auto *dados = new QGroupBox(u"Dados do Imóvel"_s, ClientArea());
    auto *fd = new QFormLayout(dados);
    auto *linhaRGI = new QWidget(dados);
    auto *hr = new QHBoxLayout(linhaRGI);
    hr->setContentsMargins(0, 0, 0, 0);
    edtRGI = textoAtivo(linhaRGI, u"edtRGI"_s, 50);
    edtRGI->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edtRGI));
    hr->addWidget(edtRGI);
    hr->addWidget(AtivoCampos::CriarInformacao(linhaRGI, u"imgRGI"_s,
                                               u"RGI|Número de inscrição do imóvel no Registro Geral de Imóveis"_s));
    hr->addStretch(1);
    fd->addRow(u"RGI:"_s, linhaRGI);
    fd->addRow(u"Tipo de Bem:"_s, linhaPesquisa(dados, &edtTipoBem, &btnTipoBem, &lblTipoBemDescricao, u"TipoBem"_s));
    edtNomeCartorio = textoAtivo(dados, u"edtNomeCartorio"_s, 50);
    fd->addRow(u"Nome Cartório:"_s, edtNomeCartorio);
    edtArea = AtivoCampos::CriarValor(dados, u"edtArea"_s, u"###,###,###,###0"_s);
    fd->addRow(u"Área:"_s, edtArea);
    edtDataAquisicao = AtivoCampos::CriarData(dados, u"edtDataAquisicao"_s);
    edtDataAvaliacao = AtivoCampos::CriarData(dados, u"edtDataAvaliacao"_s);
    edtDataVenda = AtivoCampos::CriarData(dados, u"edtDataVenda"_s);
    fd->addRow(u"Data Aquisição:"_s, edtDataAquisicao);
    fd->addRow(u"Data Avaliação:"_s, edtDataAvaliacao);
    fd->addRow(u"Data Venda:"_s, edtDataVenda);
    cbxRedePropria = AtivoCampos::CriarSimNao(dados, u"cbxRedePropria"_s);
    fd->addRow(u"Rede Própria:"_s, cbxRedePropria);
    edtPrecoUnitario = AtivoCampos::CriarValor(dados, u"edtPrecoUnitario"_s, u"###,###,###,###0.00"_s);
    edtValorContabil = AtivoCampos::CriarValor(dados, u"edtValorContabil"_s, u"###,###,###,###0.00"_s);
    fd->addRow(u"Preço Unitário:"_s, edtPrecoUnitario);
    fd->addRow(u"Valor Contábil:"_s, edtValorContabil);
    cbxTipoAtivo = AtivoCampos::CriarLista(dados, u"cbxTipoAtivo"_s, {u"Próprio"_s, u"Mantenedor"_s});
    fd->addRow(u"Tipo Ativo:"_s, cbxTipoAtivo);
    root->addWidget(dados);

    auto *endereco = new QGroupBox(u"Endereço Imóvel"_s, ClientArea());
    auto *fe = new QFormLayout(endereco);
    edtLogradouro = textoAtivo(endereco, u"edtLogradouro"_s, 60);
    edtNumero = new QLineEdit(endereco);
    edtNumero->setObjectName(u"edtNumero"_s);
    edtNumero->setValidator(new QIntValidator(0, 999999999, edtNumero));
    edtNumero->setMaximumWidth(90);
    edtComplemento = textoAtivo(endereco, u"edtComplemento"_s, 60);
    edtBairro = textoAtivo(endereco, u"edtBairro"_s, 60);
    fe->addRow(u"Logradouro:"_s, edtLogradouro);
    fe->addRow(u"Número:"_s, edtNumero);
    fe->addRow(u"Complemento:"_s, edtComplemento);
    fe->addRow(u"Bairro:"_s, edtBairro);
    fe->addRow(u"Município:"_s, linhaPesquisa(endereco, &edtMunicipio, &btnMunicipio, &lblMunicipioDescricao, u"Municipio"_s));
    auto *linhaCEP = new QWidget(endereco);
    auto *hc = new QHBoxLayout(linhaCEP);
    hc->setContentsMargins(0, 0, 0, 0);
    edtCEP = textoAtivo(linhaCEP, u"edtCEP"_s, 8);
    edtCEP->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,8}"_s), edtCEP));
    edtCEP->setMaximumWidth(90);
    btnBuscarCEP = new QPushButton(u"Buscar Endereço"_s, linhaCEP);
    btnBuscarCEP->setObjectName(u"btnBuscarCEP"_s);
    btnBuscarCEP->setAutoDefault(false);
    hc->addWidget(edtCEP);
    hc->addWidget(btnBuscarCEP);
    hc->addStretch(1);
    fe->addRow(u"CEP:"_s, linhaCEP);
    root->addWidget(endereco);
    resize(620, 640);

    TKVApplication *app = TKVApplication::GetInstance();
    const bool novo = RgiOriginal.isEmpty();
    if (novo && FRegistro.value(u"id_municipio"_s).toInt() == 0)
        FRegistro.insert(u"id_municipio"_s, TFOLTRALib::RetornaMunicipioPadrao());
    // Only a self-managed operator with a maintainer tells whose the asset is.
    const bool tipoAtivoLivre = TOperadoraDAL().EAutogestaoComMantenedor(app->GetVar(KVAppVars::IdOperadora).toString(),
                                                                         app->GetVar(KVAppVars::IdTrimestre).toString());
    cbxTipoAtivo->setEnabled(tipoAtivoLivre);
    cbxTipoAtivo->setFocusPolicy(tipoAtivoLivre ? Qt::StrongFocus : Qt::NoFocus);

    edtRGI->setText(FRegistro.value(u"id_rgi"_s).toString());
    edtTipoBem->setText(textoInteiro(FRegistro.value(u"id_tipo_bem_imobiliario"_s)));
    edtNomeCartorio->setText(FRegistro.value(u"nome_cartorio"_s).toString());
    AtivoCampos::EscreverValor(edtArea, FRegistro.value(u"area_imovel"_s));
    AtivoCampos::EscreverData(edtDataAquisicao, FRegistro.value(u"data_aquisicao"_s));
    AtivoCampos::EscreverData(edtDataAvaliacao, FRegistro.value(u"data_avaliacao"_s));
    AtivoCampos::EscreverData(edtDataVenda, FRegistro.value(u"data_venda"_s));
    AtivoCampos::EscreverLista(cbxRedePropria, FRegistro.value(u"rede_propria"_s));
    AtivoCampos::EscreverValor(edtPrecoUnitario, FRegistro.value(u"preco_unitario"_s));
    AtivoCampos::EscreverValor(edtValorContabil, FRegistro.value(u"valor_contabil"_s));
    AtivoCampos::EscreverLista(cbxTipoAtivo, FRegistro.value(u"tipo_ativo"_s));
    edtLogradouro->setText(FRegistro.value(u"endereco"_s).toString());
    edtNumero->setText(textoInteiro(FRegistro.value(u"numero"_s)));
    edtComplemento->setText(FRegistro.value(u"complemento_endereco"_s).toString());
    edtBairro->setText(FRegistro.value(u"bairro"_s).toString());
    edtMunicipio->setText(textoInteiro(FRegistro.value(u"id_municipio"_s)));
    edtCEP->setText(FRegistro.value(u"cep"_s).toString());
    atualizarDescricoes();

    connect(btnTipoBem, &QToolButton::clicked, this, &TFrmAtivoImobiliario::btnTipoBemClick);
    connect(btnMunicipio, &QToolButton::clicked, this, &TFrmAtivoImobiliario::btnMunicipioClick);
    connect(btnBuscarCEP, &QPushButton::clicked, this, &TFrmAtivoImobiliario::btnBuscarCEPClick);
    connect(edtTipoBem, &QLineEdit::editingFinished, this, &TFrmAtivoImobiliario::atualizarDescricoes);
    connect(edtMunicipio, &QLineEdit::textChanged, this, &TFrmAtivoImobiliario::atualizarDescricoes);
}

void TFrmAtivoImobiliario::atualizarDescricoes()
{
    Tdmdb2 *dm = Tdmdb2::Instance();
    const QString tipo = edtTipoBem->text().trimmed();
    lblTipoBemDescricao->setText(tipo.isEmpty() ? QString()
                                                : dm->GetFieldValue(u"id_tipo_bem_imobiliario"_s, tipo.toInt(), u"descricao"_s,
                                                                    u"tb_tipo_bem_imobiliario"_s));
    const QString municipio = edtMunicipio->text().trimmed();
    lblMunicipioDescricao->setText(municipio.isEmpty() ? QString()
                                                       : dm->GetFieldValue(u"id_municipio"_s, municipio.toInt(),
                                                                           u"descricao"_s, u"tb_municipio"_s));
}

void TFrmAtivoImobiliario::btnTipoBemClick()
{
    const QString escolhido = TFOLTRAPesquisa::TipoBemImobiliario();
    if (escolhido.isEmpty())
        return;
    edtTipoBem->setText(escolhido);
    atualizarDescricoes();
}

void TFrmAtivoImobiliario::btnMunicipioClick()
{
    const QString escolhido = TFOLTRAPesquisa::Municipio();
    if (!escolhido.isEmpty())
        edtMunicipio->setText(escolhido);
}

void TFrmAtivoImobiliario::btnBuscarCEPClick()
{
    try {
        TKVAPIServerClient *cliente = Tdmdb2::Instance()->APIClient();
        if (!cliente)
            throw EKVError(u"O acesso ao servidor não está configurado."_s);
        TEndereco servico(*cliente);
        const std::unique_ptr<TEnderecoStruct> endereco = servico.GetCEP(edtCEP->text().trimmed());
        if (servico.HasError() || !endereco) {
            KVWindows::MessageBox(servico.ErrorMessage(), u"Erro ao tentar acessar o API"_s, KVMsg::IconWarning);
            return;
        }
        edtLogradouro->setText(endereco->Logradouro);
        edtBairro->setText(endereco->Bairro);
        edtMunicipio->setText(QString::number(endereco->MunicipioID).left(6));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro ao tentar carregar dados da nuvem"_s, KVMsg::IconWarning);
    }
}

bool TFrmAtivoImobiliario::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        if (focusWidget() == edtTipoBem) {
            btnTipoBemClick();
            return true;
        }
        if (focusWidget() == edtMunicipio) {
            btnMunicipioClick();
            return true;
        }
    }
    return TKVfrmDialog::FormKeyDown(event);
}

void TFrmAtivoImobiliario::lerCampos()
{
    FRegistro.insert(u"id_rgi"_s, edtRGI->text());
    FRegistro.insert(u"id_tipo_bem_imobiliario"_s, inteiroOuNulo(edtTipoBem));
    FRegistro.insert(u"nome_cartorio"_s, AtivoCampos::LerTexto(edtNomeCartorio));
    // The area shows no decimals: an untouched box keeps the stored value whole.
    if (edtArea->isModified())
        FRegistro.insert(u"area_imovel"_s, AtivoCampos::LerValor(edtArea));
    FRegistro.insert(u"data_aquisicao"_s, AtivoCampos::LerData(edtDataAquisicao));
    FRegistro.insert(u"data_avaliacao"_s, AtivoCampos::LerData(edtDataAvaliacao));
    FRegistro.insert(u"data_venda"_s, AtivoCampos::LerData(edtDataVenda));
    FRegistro.insert(u"rede_propria"_s, AtivoCampos::LerLista(cbxRedePropria));
    FRegistro.insert(u"preco_unitario"_s, AtivoCampos::LerValor(edtPrecoUnitario));
    FRegistro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(edtValorContabil));
    FRegistro.insert(u"tipo_ativo"_s, AtivoCampos::LerLista(cbxTipoAtivo));
    FRegistro.insert(u"endereco"_s, AtivoCampos::LerTexto(edtLogradouro));
    FRegistro.insert(u"numero"_s, inteiroOuNulo(edtNumero));
    FRegistro.insert(u"complemento_endereco"_s, AtivoCampos::LerTexto(edtComplemento));
    FRegistro.insert(u"bairro"_s, AtivoCampos::LerTexto(edtBairro));
    FRegistro.insert(u"id_municipio"_s, inteiroOuNulo(edtMunicipio));
    FRegistro.insert(u"cep"_s, AtivoCampos::LerTexto(edtCEP));
}

void TFrmAtivoImobiliario::btnOKClick()
{
    lerCampos();
    TKVAlertList alertas;
    AtivoGarantidorDados::ValidarImobiliario(FRegistro, alertas);
    if (alertas.Count() > 0) {
        KVWindows::AlertBox(alertas, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        AtivoGarantidorDados::SalvarImobiliario(FRegistro, FRgiOriginal);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
