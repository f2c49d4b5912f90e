/*
 * Edits one property on a private copy of its record, so cancelling leaves the caller's record as
 * it was. The constructor builds the editors and fills them from m_registro, lerCampos writes them
 * back, and btnOKClick passes the result to GravarImobiliario together with the RGI the record was
 * opened with. The type of property and the municipality are kept as codes, typed or picked in a
 * search, and atualizarDescricoes shows the text of each beside its code. Column names are tied to
 * editors once in the constructor and once in lerCampos, so a new column has to be added in both.
 */
#include "financial/ui/guarantee/frm_ativo_imobiliario.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "database/foltra_model_dados.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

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

// Builds code box, search button and description as one form row and hands the three back through
// the pointers. They belong to the returned widget and live as long as it does. Object names
// derive from nome: "TipoBem" gives edtTipoBem, btnTipoBem and lblTipoBemDescricao.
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
    *botao = KVWidgets::LookupButton(w, u"btn"_s + nome);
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
    auto *e = KVWidgets::Named(new QLineEdit(parent), nome);
    KVCampoLimitado::Limitar(e, tamanho);
    return e;
}

// Keeps "not filled in" apart from zero: an empty box gives a null value, "0" gives 0 and "12"
// gives 12. Text that is not a number would also give 0, so the boxes read here carry an integer
// validator, whose limit of 999999999 fits an int.
QVariant inteiroOuNulo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}

// The way back from inteiroOuNulo: null becomes an empty box and a stored 0 is shown as "0", so
// opening and saving a record does not turn one into the other.
QString textoInteiro(const QVariant &v) { return v.isNull() || !v.isValid() ? QString() : QString::number(v.toInt()); }

} // namespace

// Fills the editors first and connects the signals last, so loading the record does not set off
// the lookups. Registro is copied into m_registro, which may gain a default municipality before it
// is shown.
TFrmAtivoImobiliario::TFrmAtivoImobiliario(const TAtivoRegistro &Registro, const QString &RgiOriginal, QWidget *parent)
    : TKVfrmDialog(parent), m_registro(Registro), m_rgiOriginal(RgiOriginal)
{
    setObjectName(u"TFrmAtivoImobiliario"_s);
    setWindowTitle(u"Ativo Imobiliário"_s);
    auto *root = new QVBoxLayout(ClientArea());
    auto *dados = new QGroupBox(u"Dados do Imóvel"_s, ClientArea());
    auto *fd = new QFormLayout(dados);
    auto *linhaRGI = new QWidget(dados);
    auto *hr = new QHBoxLayout(linhaRGI);
    hr->setContentsMargins(0, 0, 0, 0);
    m_edtRGI = textoAtivo(linhaRGI, u"edtRGI"_s, 50);
    // Digits only, yet the pattern also matches an empty text, so a missing RGI is not stopped
    // here. The number stays text because it may have 50 digits, far beyond an integer, and
    // because leading zeros must survive.
    m_edtRGI->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_edtRGI));
    hr->addWidget(m_edtRGI);
    hr->addWidget(AtivoCampos::CriarInformacao(
        linhaRGI, u"imgRGI"_s, u"RGI|Número de inscrição do imóvel no Registro Geral de Imóveis"_s));
    hr->addStretch(1);
    fd->addRow(u"RGI:"_s, linhaRGI);
    fd->addRow(u"Tipo de Bem:"_s,
               linhaPesquisa(dados, &m_edtTipoBem, &m_btnTipoBem, &m_lblTipoBemDescricao, u"TipoBem"_s));
    m_edtNomeCartorio = textoAtivo(dados, u"edtNomeCartorio"_s, 50);
    fd->addRow(u"Nome Cartório:"_s, m_edtNomeCartorio);
    // The mask has no decimal places, unlike the two money boxes below; lerCampos treats this box
    // differently for that reason.
    m_edtArea = AtivoCampos::CriarValor(dados, u"edtArea"_s, u"###,###,###,###0"_s);
    fd->addRow(u"Área:"_s, m_edtArea);
    m_edtDataAquisicao = AtivoCampos::CriarData(dados, u"edtDataAquisicao"_s);
    m_edtDataAvaliacao = AtivoCampos::CriarData(dados, u"edtDataAvaliacao"_s);
    m_edtDataVenda = AtivoCampos::CriarData(dados, u"edtDataVenda"_s);
    fd->addRow(u"Data Aquisição:"_s, m_edtDataAquisicao);
    fd->addRow(u"Data Avaliação:"_s, m_edtDataAvaliacao);
    fd->addRow(u"Data Venda:"_s, m_edtDataVenda);
    m_cbxRedePropria = AtivoCampos::CriarSimNao(dados, u"cbxRedePropria"_s);
    fd->addRow(u"Rede Própria:"_s, m_cbxRedePropria);
    m_edtPrecoUnitario = AtivoCampos::CriarValor(dados, u"edtPrecoUnitario"_s, u"###,###,###,###0.00"_s);
    m_edtValorContabil = AtivoCampos::CriarValor(dados, u"edtValorContabil"_s, u"###,###,###,###0.00"_s);
    fd->addRow(u"Preço Unitário:"_s, m_edtPrecoUnitario);
    fd->addRow(u"Valor Contábil:"_s, m_edtValorContabil);
    m_cbxTipoAtivo = AtivoCampos::CriarLista(dados, u"cbxTipoAtivo"_s, {u"Próprio"_s, u"Mantenedor"_s});
    fd->addRow(u"Tipo Ativo:"_s, m_cbxTipoAtivo);
    root->addWidget(dados);

    auto *endereco = new QGroupBox(u"Endereço Imóvel"_s, ClientArea());
    auto *fe = new QFormLayout(endereco);
    m_endereco.Logradouro = textoAtivo(endereco, u"edtLogradouro"_s, 60);
    m_endereco.Numero = KVWidgets::Named(new QLineEdit(endereco), u"edtNumero"_s);
    m_endereco.Numero->setValidator(new QIntValidator(0, 999999999, m_endereco.Numero));
    m_endereco.Numero->setMaximumWidth(90);
    m_endereco.Complemento = textoAtivo(endereco, u"edtComplemento"_s, 60);
    m_endereco.Bairro = textoAtivo(endereco, u"edtBairro"_s, 60);
    fe->addRow(u"Logradouro:"_s, m_endereco.Logradouro);
    fe->addRow(u"Número:"_s, m_endereco.Numero);
    fe->addRow(u"Complemento:"_s, m_endereco.Complemento);
    fe->addRow(u"Bairro:"_s, m_endereco.Bairro);
    fe->addRow(
        u"Município:"_s,
        linhaPesquisa(endereco, &m_endereco.Municipio, &m_btnMunicipio, &m_lblMunicipioDescricao, u"Municipio"_s));
    auto *linhaCEP = new QWidget(endereco);
    auto *hc = new QHBoxLayout(linhaCEP);
    hc->setContentsMargins(0, 0, 0, 0);
    m_endereco.CEP = textoAtivo(linhaCEP, u"edtCEP"_s, 8);
    // From none to eight digits, so an incomplete code can be typed and left. It is kept as text
    // to hold a leading zero: "01234567" would lose its first digit as a number.
    m_endereco.CEP->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,8}"_s), m_endereco.CEP));
    m_endereco.CEP->setMaximumWidth(90);
    m_btnBuscarCEP = KVWidgets::Named(new QPushButton(u"Buscar Endereço"_s, linhaCEP), u"btnBuscarCEP"_s);
    // Push buttons in a dialog are auto-default in Qt, and without this Enter in an editor could
    // start the address search instead of confirming.
    m_btnBuscarCEP->setAutoDefault(false);
    hc->addWidget(m_endereco.CEP);
    hc->addWidget(m_btnBuscarCEP);
    hc->addStretch(1);
    fe->addRow(u"CEP:"_s, linhaCEP);
    root->addWidget(endereco);
    resize(620, 640);

    TKVApplication *app = TKVApplication::GetInstance();
    const bool novo = RgiOriginal.isEmpty();
    // toInt gives 0 for a missing, null or zero code, so all three receive the default. An
    // existing property without a municipality is left empty, since opening it should not alter
    // its data.
    if (novo && m_registro.value(u"id_municipio"_s).toInt() == 0)
        m_registro.insert(u"id_municipio"_s, TFOLTRALib::RetornaMunicipioPadrao());
    // Only a self-managed operator with a maintainer tells whose the asset is.
    const bool tipoAtivoLivre = TOperadoraDAL().EAutogestaoComMantenedor(
        app->GetVar(KVAppVars::IdOperadora).toString(), app->GetVar(KVAppVars::IdTrimestre).toString());
    // A disabled list still shows the stored value and lerCampos still reads it, so an owner
    // recorded earlier goes back into the record when it is saved.
    m_cbxTipoAtivo->setEnabled(tipoAtivoLivre);
    m_cbxTipoAtivo->setFocusPolicy(tipoAtivoLivre ? Qt::StrongFocus : Qt::NoFocus);

    m_edtRGI->setText(m_registro.value(u"id_rgi"_s).toString());
    m_edtTipoBem->setText(textoInteiro(m_registro.value(u"id_tipo_bem_imobiliario"_s)));
    m_edtNomeCartorio->setText(m_registro.value(u"nome_cartorio"_s).toString());
    AtivoCampos::EscreverValor(m_edtArea, m_registro.value(u"area_imovel"_s));
    AtivoCampos::EscreverData(m_edtDataAquisicao, m_registro.value(u"data_aquisicao"_s));
    AtivoCampos::EscreverData(m_edtDataAvaliacao, m_registro.value(u"data_avaliacao"_s));
    AtivoCampos::EscreverData(m_edtDataVenda, m_registro.value(u"data_venda"_s));
    AtivoCampos::EscreverLista(m_cbxRedePropria, m_registro.value(u"rede_propria"_s));
    AtivoCampos::EscreverValor(m_edtPrecoUnitario, m_registro.value(u"preco_unitario"_s));
    AtivoCampos::EscreverValor(m_edtValorContabil, m_registro.value(u"valor_contabil"_s));
    AtivoCampos::EscreverLista(m_cbxTipoAtivo, m_registro.value(u"tipo_ativo"_s));
    m_endereco.Logradouro->setText(m_registro.value(u"endereco"_s).toString());
    m_endereco.Numero->setText(textoInteiro(m_registro.value(u"numero"_s)));
    m_endereco.Complemento->setText(m_registro.value(u"complemento_endereco"_s).toString());
    m_endereco.Bairro->setText(m_registro.value(u"bairro"_s).toString());
    m_endereco.Municipio->setText(textoInteiro(m_registro.value(u"id_municipio"_s)));
    m_endereco.CEP->setText(m_registro.value(u"cep"_s).toString());
    // Called by hand because the connections come after the texts are set; without it an existing
    // record would open with its codes but no descriptions.
    atualizarDescricoes();

    connect(m_btnTipoBem, &QToolButton::clicked, this, &TFrmAtivoImobiliario::btnTipoBemClick);
    connect(m_btnMunicipio, &QToolButton::clicked, this, &TFrmAtivoImobiliario::btnMunicipioClick);
    connect(m_btnBuscarCEP, &QPushButton::clicked, this, &TFrmAtivoImobiliario::btnBuscarCEPClick);
    // editingFinished waits until the user leaves the box or presses Enter, which spares a lookup
    // per digit. setText does not emit it, so code that writes this box must call
    // atualizarDescricoes itself, as btnTipoBemClick does.
    connect(m_edtTipoBem, &QLineEdit::editingFinished, this, &TFrmAtivoImobiliario::atualizarDescricoes);
    // textChanged is also emitted by setText, so a municipality written by code gets its
    // description without a further call. The price is a lookup per keystroke: typing "35" asks
    // for 3 and then for 35.
    connect(m_endereco.Municipio, &QLineEdit::textChanged, this, &TFrmAtivoImobiliario::atualizarDescricoes);
}

// Refreshes both descriptions whichever code changed, so it can serve either signal. An empty code
// clears its label without a query.
void TFrmAtivoImobiliario::atualizarDescricoes()
{
    Tdmdb2 *dm = Tdmdb2::Instance();
    const QString tipo = m_edtTipoBem->text().trimmed();
    m_lblTipoBemDescricao->setText(
        tipo.isEmpty() ? QString()
                       : dm->GetFieldValue(
                             u"id_tipo_bem_imobiliario"_s, tipo.toInt(), u"descricao"_s, u"tb_tipo_bem_imobiliario"_s));
    const QString municipio = m_endereco.Municipio->text().trimmed();
    m_lblMunicipioDescricao->setText(
        municipio.isEmpty()
            ? QString()
            : dm->GetFieldValue(u"id_municipio"_s, municipio.toInt(), u"descricao"_s, u"tb_municipio"_s));
}

void TFrmAtivoImobiliario::btnTipoBemClick()
{
    // An empty answer means nothing was chosen, and the code already in the box stays.
    const QString escolhido = TFOLTRAPesquisa::TipoBemImobiliario();
    if (escolhido.isEmpty())
        return;
    m_edtTipoBem->setText(escolhido);
    atualizarDescricoes();
}

void TFrmAtivoImobiliario::btnMunicipioClick()
{
    // No call to atualizarDescricoes is needed after the change, because the textChanged
    // connection makes it.
    const QString escolhido = TFOLTRAPesquisa::Municipio();
    if (!escolhido.isEmpty())
        m_endereco.Municipio->setText(escolhido);
}

void TFrmAtivoImobiliario::btnBuscarCEPClick()
{
    // The status of the municipality label needs no care here: a new code written to its box
    // reaches atualizarDescricoes through textChanged.
    m_endereco.PreencherPeloCEP(m_endereco.CEP->text().trimmed(), u"Erro ao tentar carregar dados da nuvem"_s);
}

// F5 opens the search that belongs to the focused box, and returning true ends the handling there.
// With the focus elsewhere, F5 goes on to the base class like any other key.
bool TFrmAtivoImobiliario::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        if (focusWidget() == m_edtTipoBem) {
            btnTipoBemClick();
            return true;
        }
        if (focusWidget() == m_endereco.Municipio) {
            btnMunicipioClick();
            return true;
        }
    }
    return TKVfrmDialog::FormKeyDown(event);
}

// Overwrites the columns that have an editor here; others in the record, such as assistencial,
// pass through unchanged. The area depends on isModified, a flag that Qt sets on typing and clears
// on setText, so an area written by code with setText would not be stored.
void TFrmAtivoImobiliario::lerCampos()
{
    m_registro.insert(u"id_rgi"_s, m_edtRGI->text());
    m_registro.insert(u"id_tipo_bem_imobiliario"_s, inteiroOuNulo(m_edtTipoBem));
    m_registro.insert(u"nome_cartorio"_s, AtivoCampos::LerTexto(m_edtNomeCartorio));
    // The area shows no decimals: an untouched box keeps the stored value whole.
    if (m_edtArea->isModified())
        m_registro.insert(u"area_imovel"_s, AtivoCampos::LerValor(m_edtArea));
    m_registro.insert(u"data_aquisicao"_s, AtivoCampos::LerData(m_edtDataAquisicao));
    m_registro.insert(u"data_avaliacao"_s, AtivoCampos::LerData(m_edtDataAvaliacao));
    m_registro.insert(u"data_venda"_s, AtivoCampos::LerData(m_edtDataVenda));
    m_registro.insert(u"rede_propria"_s, AtivoCampos::LerLista(m_cbxRedePropria));
    m_registro.insert(u"preco_unitario"_s, AtivoCampos::LerValor(m_edtPrecoUnitario));
    m_registro.insert(u"valor_contabil"_s, AtivoCampos::LerValor(m_edtValorContabil));
    m_registro.insert(u"tipo_ativo"_s, AtivoCampos::LerLista(m_cbxTipoAtivo));
    m_registro.insert(u"endereco"_s, AtivoCampos::LerTexto(m_endereco.Logradouro));
    m_registro.insert(u"numero"_s, inteiroOuNulo(m_endereco.Numero));
    m_registro.insert(u"complemento_endereco"_s, AtivoCampos::LerTexto(m_endereco.Complemento));
    m_registro.insert(u"bairro"_s, AtivoCampos::LerTexto(m_endereco.Bairro));
    // Emptying the box stores null, not 0. For a new property the default municipality is saved
    // here unless the user changes it.
    m_registro.insert(u"id_municipio"_s, inteiroOuNulo(m_endereco.Municipio));
    m_registro.insert(u"cep"_s, AtivoCampos::LerTexto(m_endereco.CEP));
}

void TFrmAtivoImobiliario::btnOKClick()
{
    // Must come before the save, which works on m_registro and not on the editors. If saving fails
    // the dialog stays open with the typed values, and since m_rgiOriginal is never changed, a
    // second OK still refers to the record that was opened.
    lerCampos();
    if (AtivoCampos::GravarImobiliario(m_registro, m_rgiOriginal))
        done(KVModalResult::mrOk);
}
