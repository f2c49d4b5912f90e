/*
 * Edits one representative, whose type, ANS or RN117, decides which fields can be used. The
 * constructor builds and fills the widgets and only then connects the signals, so loading does not
 * set off the type rules; FirstShow completes the picture with defaults, descriptions, phones and
 * the locks. Code fields and their description panels are kept in step by AtualizarPaineis. Phones
 * stay in the grid's in-memory table until Salvar hands them over together with the model.
 */
#include "registration/ui/representatives/frm_representante.h"

#include "entities/model/foltra_lib.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/representatives/representante_gravacao.h"
#include "registration/ui/sections/campos_secao.h"
#include "registration/ui/sections/grade_secao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// AplicarTipo writes this into the panels of the codes it empties, and AplicarPaisPadrao reads it
// as "no country chosen".
const QString kSemDescricao = u"?"_s;
constexpr int kBrasil = 32;

// Code 0 means none and shows as an empty field, while 32 shows as "32". paraModelo goes the other
// way with toInt, which turns an empty field back into 0.
QString codigoTexto(int codigo) { return codigo == 0 ? QString() : QString::number(codigo); }

// The representative's number is kept in numero_endereco.
TColunasEndereco colunasEndereco()
{
    TColunasEndereco c;
    c.numero = u"numero_endereco"_s;
    return c;
}

} // namespace

// The number of representatives is used only in FirstShow, to decide whether copying is offered.
TFrmRepresentante::TFrmRepresentante(const QVariantMap &linha, int representantes, QWidget *parent)
    : TFrmSecaoEntidade(u"Representante"_s, linha, parent), m_representantes(representantes)
{
    TGradeSecao g(ClientArea());
    // Creates a code field and hands its search button and description panel back through the
    // reference arguments, so the members are set before the layout uses them.
    auto codigo = [&](const QString &nome, QPushButton *&botao, QLabel *&painel) {
        QLineEdit *e = CampoCodigo(nome, 9, 9999999, botao, painel);
        e->setMaximumWidth(90);
        botao->setMaximumWidth(30);
        painel->setMinimumWidth(200);
        return e;
    };
    m_edtNome = CampoTexto(u"edtNome"_s, 60);
    m_edtEmail = CampoTexto(u"edtEmail"_s, 100);
    m_edtCPF = CampoTexto(u"edtCPF"_s, 20);
    m_edtCPF->setInputMask(u"999.999.999-99;_"_s);
    m_cbTipoRepresentante = new QComboBox(ClientArea());
    m_cbTipoRepresentante->setObjectName(u"cbTipoRepresentante"_s);
    m_cbTipoRepresentante->addItems({u"ANS"_s, u"RN117"_s});
    m_cbTipoRepresentante->setToolTip(u"<b>Tipo Representante</b><br>Se o representante junto a ANS e RN117 forem<br>a"
                                      u" mesma pessoa, você deverá fazer um cadastro<br>individual do mesmo para cada"
                                      u" tipo (ANS/RN117)"_s);
    m_edtCargo = codigo(u"edtCargo"_s, m_btnCargo, m_lblCargo);
    m_edtRG = CampoTexto(u"edtRG"_s, 15);
    m_edtDataExpedicao = KVCamposSecao::CampoData(ClientArea(), u"edtDataExpedicao"_s);
    m_edtDataValidade = KVCamposSecao::CampoData(ClientArea(), u"edtDataValidade"_s);
    m_edtOrgaoExpedidor = CampoTexto(u"edtOrgaoExpedidor"_s, 10);
    m_edtPais = codigo(u"edtPais"_s, m_btnPais, m_lblPais);
    TCamposEndereco &e = m_endereco;
    e.Logradouro = CampoTexto(u"edtLogradouro"_s, 80);
    e.Numero = CampoNumero();
    e.Complemento = CampoTexto(u"edtComplemento"_s, 20);
    e.CEP = CampoCEP(m_btnCEP);
    e.Bairro = CampoTexto(u"edtBairro"_s, 20);
    e.Municipio = codigo(u"edtMunicipio"_s, m_btnMunicipio, m_lblMunicipio);
    m_grdTelefones = new TTelefonesGrade(u"Representante_TelefoneID"_s, ClientArea());
    m_grdTelefones->setObjectName(u"grdTelefones"_s);
    // Read each time the phone dialog opens, so it shows the name as typed so far, even if not yet
    // saved.
    m_grdTelefones->Nome = [this] { return m_edtNome->text(); };
    m_btnCopiar = new QPushButton(u"Copiar"_s, ClientArea());
    m_btnCopiar->setObjectName(u"btnCopiar"_s);
    // Stays hidden until FirstShow finds a representative to copy from.
    m_btnCopiar->hide();

    g.Linha(u"Nome:"_s, m_edtNome);
    g.Linha(u"Email:"_s, m_edtEmail);
    g.Par(u"CPF:"_s, m_edtCPF, u"Tipo Representante:"_s, m_cbTipoRepresentante);
    g.Linha(u"Cargo:"_s, LinhaCodigo(m_edtCargo, m_btnCargo, m_lblCargo));
    g.Par(u"Número RG:"_s, m_edtRG, u"Órgão Expedidor:"_s, m_edtOrgaoExpedidor);
    g.Par(u"Data de Expedição:"_s, m_edtDataExpedicao, u"Data de Validade:"_s, m_edtDataValidade);
    g.Linha(u"País:"_s, LinhaCodigo(m_edtPais, m_btnPais, m_lblPais));
    g.Linha(u"Logradouro:"_s, e.Logradouro);
    g.Par(u"Número:"_s, e.Numero, u"Complemento:"_s, e.Complemento);
    auto *cep = new QHBoxLayout;
    cep->addWidget(e.CEP);
    cep->addWidget(m_btnCEP);
    g.Par(u"CEP:"_s, cep, u"Bairro:"_s, e.Bairro);
    g.Linha(u"Município:"_s, LinhaCodigo(e.Municipio, m_btnMunicipio, m_lblMunicipio));
    g.Linha(u"Telefones:"_s, m_grdTelefones, Qt::AlignTop);
    g.Layout()->addWidget(m_btnCopiar, g.LinhaAtual(), 0, 1, 2, Qt::AlignLeft);

    // Kept as loaded, for Salvar; a new representative leaves it empty.
    m_tipoAnterior = linha.value(u"tipo_representante"_s).toString();
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_edtEmail->setText(linha.value(u"email"_s).toString());
    m_edtCPF->setText(linha.value(u"cpf_cnpj"_s).toString());
    // setCurrentText on a combo that cannot be edited changes nothing when no entry matches, so
    // spaces around the stored type must go first.
    m_cbTipoRepresentante->setCurrentText(linha.isEmpty() ? u"ANS"_s : m_tipoAnterior.trimmed());
    m_edtCargo->setText(codigoTexto(linha.value(u"id_cargo"_s).toInt()));
    m_edtRG->setText(linha.value(u"rg"_s).toString());
    KVCamposSecao::EscreverData(m_edtDataExpedicao, linha.value(u"data_expedicao_rg"_s).toDate());
    KVCamposSecao::EscreverData(m_edtDataValidade, linha.value(u"data_validade_rg"_s).toDate());
    m_edtOrgaoExpedidor->setText(linha.value(u"orgao_expedidor_rg"_s).toString());
    m_edtPais->setText(codigoTexto(linha.value(u"id_pais"_s).toInt()));
    m_endereco.Ler(linha, colunasEndereco());

    connect(m_cbTipoRepresentante, &QComboBox::currentTextChanged, this, &TFrmRepresentante::trocarTipo);
    for (QLineEdit *e : {m_edtCargo, m_edtPais, m_endereco.Municipio})
        connect(e, &QLineEdit::editingFinished, this, &TFrmRepresentante::AtualizarPaineis);
    // Runs a lookup and puts the chosen code into the field. The read-only test matters because
    // the search buttons stay enabled while AplicarTipo locks the post and the country. An empty
    // result leaves the field as it was. setText does not emit editingFinished, so the panels are
    // refreshed here.
    auto pesquisa = [this](QLineEdit *e, QString (*abrir)()) {
        if (e->isReadOnly())
            return;
        const QString c = abrir();
        if (!c.isEmpty()) {
            e->setText(c);
            AtualizarPaineis();
        }
    };
    // pesquisa is a local of the constructor, so the slot needs its own copy; captured by
    // reference it would be gone by the time of the click.
    connect(m_btnCargo, &QPushButton::clicked, this, [=, this] { pesquisa(m_edtCargo, &TFOLTRAPesquisa::Cargo); });
    connect(m_btnPais, &QPushButton::clicked, this, [=, this] { pesquisa(m_edtPais, &TFOLTRAPesquisa::Pais); });
    connect(m_btnMunicipio, &QPushButton::clicked, this, [=, this] {
        pesquisa(m_endereco.Municipio, &TFOLTRAPesquisa::Municipio);
    });
    connect(m_btnCEP, &QPushButton::clicked, this, &TFrmRepresentante::BuscarCEP);
    connect(m_btnCopiar, &QPushButton::clicked, this, &TFrmRepresentante::Copiar);
}

void TFrmRepresentante::FirstShow()
{
    // Copying is offered only for a new entry while exactly one representative exists, since the
    // same person needs one entry per type. If that one is of type ANS, the button reads "Copiar
    // do ANS".
    if (Inserindo() && m_representantes == 1) {
        TRepresentante primeiro;
        if (primeiro.DAL().PrimeiroRepresentante(primeiro.Model())) {
            m_btnCopiar->setText(u"Copiar do "_s + primeiro.Model().AsString(u"tipo_representante"_s).trimmed());
            m_btnCopiar->show();
        }
    }
    if (Inserindo()) {
        m_edtCPF->setFocus();
        // The default municipality fills in only where no code is present yet.
        if (m_endereco.Municipio->text().toInt() == 0)
            m_endereco.Municipio->setText(codigoTexto(TFOLTRALib::RetornaMunicipioPadrao()));
    } else {
        // The CPF of an existing representative is fixed: the phones are loaded by it below.
        m_edtCPF->setReadOnly(true);
        m_edtNome->setFocus();
    }
    AtualizarPaineis();
    if (!Inserindo())
        TRepresentante_TelefoneDAL().CarregarRepresentanteTelefone(Telefones(), KVCamposSecao::Digitos(m_edtCPF));
    // Has to follow AtualizarPaineis: for ANS it empties the codes and puts "?" over the
    // descriptions just written.
    AplicarTipo();
    // The phones went straight into the table, so the grid does not show them until it is loaded
    // again.
    m_grdTelefones->Recarregar();
}

// Looks up the three descriptions from the codes now in the fields; an empty post or country
// counts as code 0. Text set by code does not emit editingFinished, so code that sets one of these
// fields has to see to the panels itself.
void TFrmRepresentante::AtualizarPaineis()
{
    m_lblCargo->setText(KVCamposSecao::Descricao(u"tb_cargo"_s, u"id_cargo"_s, m_edtCargo->text().toInt()));
    m_lblPais->setText(KVCamposSecao::Descricao(u"tb_paises"_s, u"id_pais"_s, m_edtPais->text().toInt()));
    const int municipio = m_endereco.MunicipioDaLista().toInt();
    m_lblMunicipio->setText(KVCamposSecao::Descricao(u"tb_municipio"_s, u"id_municipio"_s, municipio));
}

// Going from ANS to RN117 finds "?" in the country panel, so country 32 is filled in before the
// fields are unlocked. Going back to ANS empties them again, and their former content is not
// restored.
void TFrmRepresentante::trocarTipo()
{
    AplicarPaisPadrao();
    AplicarTipo();
}

void TFrmRepresentante::AplicarPaisPadrao()
{
    if (!KVString::Equals(m_cbTipoRepresentante->currentText().trimmed(), u"RN117"_s))
        return;
    // A panel with a real description means a country was already chosen, which the default must
    // not replace.
    if (m_lblPais->text() != kSemDescricao && !m_lblPais->text().isEmpty())
        return;
    m_edtPais->setText(QString::number(kBrasil));
    AtualizarPaineis();
}

// For ANS the document, country and post fields are emptied as well as locked, so paraModelo then
// takes blank texts and code 0 from them. NoFocus keeps Tab and mouse clicks from stopping there.
// A type other than ANS only unlocks the fields and leaves their content alone.
void TFrmRepresentante::AplicarTipo()
{
    const bool ans = m_cbTipoRepresentante->currentText().trimmed() == u"ANS"_s;
    if (ans) {
        for (QLineEdit *e :
             {m_edtRG, m_edtDataExpedicao, m_edtDataValidade, m_edtOrgaoExpedidor, m_edtPais, m_edtCargo})
            e->clear();
        m_lblCargo->setText(kSemDescricao);
        m_lblPais->setText(kSemDescricao);
    }
    for (QLineEdit *e : {m_edtRG, m_edtDataExpedicao, m_edtDataValidade, m_edtOrgaoExpedidor, m_edtPais, m_edtCargo}) {
        e->setReadOnly(ans);
        e->setFocusPolicy(ans ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void TFrmRepresentante::Copiar()
{
    TRepresentante primeiro;
    // A reference, not a copy: it shows the values that PrimeiroRepresentante loads on the next
    // line. The record is read anew here, and the method ends quietly if there is none.
    const TRepresentanteModel &m = primeiro.Model();
    if (!primeiro.DAL().PrimeiroRepresentante(primeiro.Model()))
        return;
    const QString cpf = m.AsString(u"cpf_cnpj"_s);
    const QString pergunta = u"Deseja Copiar os dados do Representante?\n\nNome: "_s + m.AsString(u"nome"_s) +
                             u"\nCPF: "_s + KVCamposSecao::FormatarCpfCnpj(cpf, false);
    if (KVWindows::MessageBox(pergunta, u"Copiar Cadastro"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // Name, contact and address are taken over; the identity document, its dates and the post are
    // not.
    m_edtCPF->setText(cpf);
    m_edtNome->setText(m.AsString(u"nome"_s));
    m_edtEmail->setText(m.AsString(u"email"_s));
    m_endereco.Logradouro->setText(m.AsString(u"endereco"_s));
    m_endereco.Numero->setText(codigoTexto(m.AsInteger(u"numero_endereco"_s)));
    m_endereco.Complemento->setText(m.AsString(u"complemento_endereco"_s));
    m_endereco.Bairro->setText(m.AsString(u"bairro"_s));
    m_endereco.CEP->setText(m.AsString(u"cep"_s));
    m_endereco.Municipio->setText(codigoTexto(m.AsInteger(u"id_municipio"_s)));
    const bool eraANS = m.AsString(u"tipo_representante"_s).trimmed() == u"ANS"_s;
    // The copy gets the other type: from ANS it becomes RN117, from anything else ANS. When this
    // changes the selection, the signal runs trocarTipo, which sets the default country and the
    // locks.
    m_cbTipoRepresentante->setCurrentText(eraANS ? u"RN117"_s : u"ANS"_s);
    AtualizarPaineis();
    // Emptied first, so that phones entered before the copy do not stay beside those of the
    // source.
    Telefones().ClearRecords();
    TRepresentante_TelefoneDAL().CarregarRepresentanteTelefone(Telefones(), cpf);
    m_grdTelefones->Recarregar();
}

// A successful lookup can change the municipality's code, so its description is fetched again;
// otherwise the panels stay as they are.
void TFrmRepresentante::BuscarCEP()
{
    if (m_endereco.PreencherPeloCEP(m_endereco.CEP->text(), u"Erro ao tentar carregar dados da nuvem"_s))
        AtualizarPaineis();
}

// The reverse of the loading in the constructor. The CPF goes in as digits without the mask, and
// empty codes become 0.
void TFrmRepresentante::paraModelo(TRepresentanteModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(m_edtCPF));
    m.SetValue(u"tipo_representante"_s, m_cbTipoRepresentante->currentText());
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"email"_s, m_edtEmail->text().trimmed());
    // Must use the same column mapping as the reading, or the house number would not return to
    // numero_endereco.
    m_endereco.Gravar(m, colunasEndereco());
    m.SetValue(u"rg"_s, m_edtRG->text().trimmed());
    m.SetValue(u"data_expedicao_rg"_s, KVCamposSecao::LerData(m_edtDataExpedicao));
    m.SetValue(u"data_validade_rg"_s, KVCamposSecao::LerData(m_edtDataValidade));
    m.SetValue(u"orgao_expedidor_rg"_s, m_edtOrgaoExpedidor->text().trimmed());
    m.SetValue(u"id_pais"_s, m_edtPais->text().toInt());
    m.SetValue(u"id_cargo"_s, m_edtCargo->text().toInt());
}

// The model already carries the type now chosen, so the type the entry was loaded with is passed
// beside it.
void TFrmRepresentante::Salvar(TRepresentanteModel &m)
{
    TRepresentanteGravacao::Salvar(m, Inserindo(), m_tipoAnterior, Telefones());
}
