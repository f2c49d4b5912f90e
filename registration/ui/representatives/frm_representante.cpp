#include "registration/ui/representatives/frm_representante.h"

#include "entities/model/foltra_lib.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/representatives/representante_gravacao.h"
#include "registration/ui/sections/campos_secao.h"
#include "registration/ui/sections/consulta_cep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kSemDescricao = u"?"_s;
constexpr int kBrasil = 32;

QString codigoTexto(int codigo)
{
    return codigo == 0 ? QString() : QString::number(codigo);
}

} // namespace

TFrmRepresentante::TFrmRepresentante(const QVariantMap &linha, int representantes, QWidget *parent)
    : TFrmSecaoCadastral(parent), m_representantes(representantes)
{
    setWindowTitle(u"Representante"_s);
    SetInserindo(linha.isEmpty());
    auto *g = new QGridLayout(ClientArea());
    auto campo = [this](const QString &nome, int tamanho) {
        auto *e = new QLineEdit(ClientArea());
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        return e;
    };
    auto codigo = [&](const QString &nome, QPushButton *&botao, QLabel *&painel) {
        QLineEdit *e = campo(nome, 9);
        e->setValidator(new QIntValidator(0, 9999999, e));
        e->setToolTip(u"F5 para pesquisar"_s);
        e->setMaximumWidth(90);
        botao = new QPushButton(u"..."_s, ClientArea());
        botao->setObjectName(u"btn"_s + nome.mid(3));
        botao->setMaximumWidth(30);
        painel = new QLabel(ClientArea());
        painel->setObjectName(u"lbl"_s + nome.mid(3));
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setMinimumWidth(200);
        return e;
    };
    edtNome = campo(u"edtNome"_s, 60);
    edtEmail = campo(u"edtEmail"_s, 100);
    edtCPF = campo(u"edtCPF"_s, 20);
    edtCPF->setInputMask(u"999.999.999-99;_"_s);
    cbTipoRepresentante = new QComboBox(ClientArea());
    cbTipoRepresentante->setObjectName(u"cbTipoRepresentante"_s);
    cbTipoRepresentante->addItems({u"ANS"_s, u"RN117"_s});
    cbTipoRepresentante->setToolTip(u"<b>Tipo Representante</b><br>Se o representante junto a ANS e RN117 forem<br>a"
                                    u" mesma pessoa, você deverá fazer um cadastro<br>individual do mesmo para cada"
                                    u" tipo (ANS/RN117)"_s);
    edtCargo = codigo(u"edtCargo"_s, btnCargo, lblCargo);
    edtRG = campo(u"edtRG"_s, 15);
    edtDataExpedicao = KVCamposSecao::CampoData(ClientArea(), u"edtDataExpedicao"_s);
    edtDataValidade = KVCamposSecao::CampoData(ClientArea(), u"edtDataValidade"_s);
    edtOrgaoExpedidor = campo(u"edtOrgaoExpedidor"_s, 10);
    edtPais = codigo(u"edtPais"_s, btnPais, lblPais);
    edtLogradouro = campo(u"edtLogradouro"_s, 80);
    edtNumero = campo(u"edtNumero"_s, 9);
    edtNumero->setValidator(new QIntValidator(0, 999999999, edtNumero));
    edtComplemento = campo(u"edtComplemento"_s, 20);
    edtCEP = campo(u"edtCEP"_s, 8);
    edtCEP->setValidator(new QIntValidator(0, 99999999, edtCEP));
    btnCEP = new QPushButton(u"Buscar CEP"_s, ClientArea());
    btnCEP->setObjectName(u"btnCEP"_s);
    btnCEP->setToolTip(u"Utilize o botão para baixar os dados do CEP do KelvCloud"_s);
    edtBairro = campo(u"edtBairro"_s, 20);
    edtMunicipio = codigo(u"edtMunicipio"_s, btnMunicipio, lblMunicipio);
    grdTelefones = new TTelefonesGrade(u"Representante_TelefoneID"_s, ClientArea());
    grdTelefones->Nome = [this] { return edtNome->text(); };
    btnCopiar = new QPushButton(u"Copiar"_s, ClientArea());
    btnCopiar->setObjectName(u"btnCopiar"_s);
    btnCopiar->hide();

    auto rotulo = [this](const QString &t) { return new QLabel(t, ClientArea()); };
    auto linhaCodigo = [](QLineEdit *e, QPushButton *b, QLabel *l) {
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(l, 1);
        return h;
    };
    int r = 0;
    g->addWidget(rotulo(u"Nome:"_s), r, 0);
    g->addWidget(edtNome, r++, 1, 1, 3);
    g->addWidget(rotulo(u"Email:"_s), r, 0);
    g->addWidget(edtEmail, r++, 1, 1, 3);
    g->addWidget(rotulo(u"CPF:"_s), r, 0);
    g->addWidget(edtCPF, r, 1);
    g->addWidget(rotulo(u"Tipo Representante:"_s), r, 2);
    g->addWidget(cbTipoRepresentante, r++, 3);
    g->addWidget(rotulo(u"Cargo:"_s), r, 0);
    g->addLayout(linhaCodigo(edtCargo, btnCargo, lblCargo), r++, 1, 1, 3);
    g->addWidget(rotulo(u"Número RG:"_s), r, 0);
    g->addWidget(edtRG, r, 1);
    g->addWidget(rotulo(u"Órgão Expedidor:"_s), r, 2);
    g->addWidget(edtOrgaoExpedidor, r++, 3);
    g->addWidget(rotulo(u"Data de Expedição:"_s), r, 0);
    g->addWidget(edtDataExpedicao, r, 1);
    g->addWidget(rotulo(u"Data de Validade:"_s), r, 2);
    g->addWidget(edtDataValidade, r++, 3);
    g->addWidget(rotulo(u"País:"_s), r, 0);
    g->addLayout(linhaCodigo(edtPais, btnPais, lblPais), r++, 1, 1, 3);
    g->addWidget(rotulo(u"Logradouro:"_s), r, 0);
    g->addWidget(edtLogradouro, r++, 1, 1, 3);
    g->addWidget(rotulo(u"Número:"_s), r, 0);
    g->addWidget(edtNumero, r, 1);
    g->addWidget(rotulo(u"Complemento:"_s), r, 2);
    g->addWidget(edtComplemento, r++, 3);
    g->addWidget(rotulo(u"CEP:"_s), r, 0);
    auto *cep = new QHBoxLayout;
    cep->addWidget(edtCEP);
    cep->addWidget(btnCEP);
    g->addLayout(cep, r, 1);
    g->addWidget(rotulo(u"Bairro:"_s), r, 2);
    g->addWidget(edtBairro, r++, 3);
    g->addWidget(rotulo(u"Município:"_s), r, 0);
    g->addLayout(linhaCodigo(edtMunicipio, btnMunicipio, lblMunicipio), r++, 1, 1, 3);
    g->addWidget(rotulo(u"Telefones:"_s), r, 0, Qt::AlignTop);
    g->addWidget(grdTelefones, r++, 1, 1, 3);
    g->addWidget(btnCopiar, r++, 0, 1, 2, Qt::AlignLeft);

    m_tipoAnterior = linha.value(u"tipo_representante"_s).toString();
    edtNome->setText(linha.value(u"nome"_s).toString());
    edtEmail->setText(linha.value(u"email"_s).toString());
    edtCPF->setText(linha.value(u"cpf_cnpj"_s).toString());
    cbTipoRepresentante->setCurrentText(linha.isEmpty() ? u"ANS"_s : m_tipoAnterior.trimmed());
    edtCargo->setText(codigoTexto(linha.value(u"id_cargo"_s).toInt()));
    edtRG->setText(linha.value(u"rg"_s).toString());
    KVCamposSecao::EscreverData(edtDataExpedicao, linha.value(u"data_expedicao_rg"_s).toDate());
    KVCamposSecao::EscreverData(edtDataValidade, linha.value(u"data_validade_rg"_s).toDate());
    edtOrgaoExpedidor->setText(linha.value(u"orgao_expedidor_rg"_s).toString());
    edtPais->setText(codigoTexto(linha.value(u"id_pais"_s).toInt()));
    edtLogradouro->setText(linha.value(u"endereco"_s).toString());
    edtNumero->setText(codigoTexto(linha.value(u"numero_endereco"_s).toInt()));
    edtComplemento->setText(linha.value(u"complemento_endereco"_s).toString());
    edtCEP->setText(linha.value(u"cep"_s).toString());
    edtBairro->setText(linha.value(u"bairro"_s).toString());
    edtMunicipio->setText(codigoTexto(linha.value(u"id_municipio"_s).toInt()));

    connect(cbTipoRepresentante, &QComboBox::currentTextChanged, this, &TFrmRepresentante::trocarTipo);
    for (QLineEdit *e : {edtCargo, edtPais, edtMunicipio})
        connect(e, &QLineEdit::editingFinished, this, &TFrmRepresentante::AtualizarPaineis);
    auto pesquisa = [this](QLineEdit *e, QString (*abrir)()) {
        if (e->isReadOnly())
            return;
        const QString c = abrir();
        if (!c.isEmpty()) {
            e->setText(c);
            AtualizarPaineis();
        }
    };
    connect(btnCargo, &QPushButton::clicked, this, [=, this] { pesquisa(edtCargo, &TFOLTRAPesquisa::Cargo); });
    connect(btnPais, &QPushButton::clicked, this, [=, this] { pesquisa(edtPais, &TFOLTRAPesquisa::Pais); });
    connect(btnMunicipio, &QPushButton::clicked, this,
            [=, this] { pesquisa(edtMunicipio, &TFOLTRAPesquisa::Municipio); });
    connect(btnCEP, &QPushButton::clicked, this, &TFrmRepresentante::BuscarCEP);
    connect(btnCopiar, &QPushButton::clicked, this, &TFrmRepresentante::Copiar);
}

void TFrmRepresentante::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo() && m_representantes == 1) {
        TKVQueryPtr q = KVData::CreateQuery(u"select tipo_representante from representante where id_operadora ="
                                            u" :pid_operadora and id_trimestre = :pid_trimestre order by nome"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q);
        q->Open(u"ler os representantes"_s);
        if (!q->Eof()) {
            btnCopiar->setText(u"Copiar do "_s + q->FieldByName(u"tipo_representante"_s).toString().trimmed());
            btnCopiar->show();
        }
    }
    if (Inserindo()) {
        edtCPF->setFocus();
        if (edtMunicipio->text().toInt() == 0)
            edtMunicipio->setText(codigoTexto(TFOLTRALib::RetornaMunicipioPadrao()));
    } else {
        edtCPF->setReadOnly(true);
        edtNome->setFocus();
    }
    AtualizarPaineis();
    if (!Inserindo())
        TRepresentante_TelefoneDAL().CarregarRepresentanteTelefone(Telefones(), KVCamposSecao::Digitos(edtCPF));
    AplicarTipo();
    grdTelefones->Recarregar();
}

bool TFrmRepresentante::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        const std::pair<QLineEdit *, QPushButton *> pares[]
            = {{edtCargo, btnCargo}, {edtPais, btnPais}, {edtMunicipio, btnMunicipio}};
        for (const auto &[campo, botao] : pares)
            if (campo->hasFocus()) {
                botao->click();
                return true;
            }
    }
    return TFrmSecaoCadastral::FormKeyDown(event);
}

void TFrmRepresentante::AtualizarPaineis()
{
    lblCargo->setText(KVCamposSecao::Descricao(u"tb_cargo"_s, u"id_cargo"_s, edtCargo->text().toInt()));
    lblPais->setText(KVCamposSecao::Descricao(u"tb_paises"_s, u"id_pais"_s, edtPais->text().toInt()));
    lblMunicipio->setText(
        KVCamposSecao::Descricao(u"tb_municipio"_s, u"id_municipio"_s, edtMunicipio->text().toInt()));
}

void TFrmRepresentante::trocarTipo()
{
    AplicarPaisPadrao();
    AplicarTipo();
}

void TFrmRepresentante::AplicarPaisPadrao()
{
    if (!KVString::Equals(cbTipoRepresentante->currentText().trimmed(), u"RN117"_s))
        return;
    if (lblPais->text() != kSemDescricao && !lblPais->text().isEmpty())
        return;
    edtPais->setText(QString::number(kBrasil));
    AtualizarPaineis();
}

void TFrmRepresentante::AplicarTipo()
{
    const bool ans = cbTipoRepresentante->currentText().trimmed() == u"ANS"_s;
    if (ans) {
        for (QLineEdit *e : {edtRG, edtDataExpedicao, edtDataValidade, edtOrgaoExpedidor, edtPais, edtCargo})
            e->clear();
        lblCargo->setText(kSemDescricao);
        lblPais->setText(kSemDescricao);
    }
    for (QLineEdit *e : {edtRG, edtDataExpedicao, edtDataValidade, edtOrgaoExpedidor, edtPais, edtCargo}) {
        e->setReadOnly(ans);
        e->setFocusPolicy(ans ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void TFrmRepresentante::Copiar()
{
    TKVQueryPtr q = KVData::CreateQuery(u"select * from representante where id_operadora = :pid_operadora"
                                        u" and id_trimestre = :pid_trimestre order by nome"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os representantes"_s);
    if (q->Eof())
        return;
    const QString cpf = q->FieldByName(u"cpf_cnpj"_s).toString();
    const QString pergunta = u"Deseja Copiar os dados do Representante?\n\nNome: "_s
                             + q->FieldByName(u"nome"_s).toString() + u"\nCPF: "_s
                             + KVCamposSecao::FormatarCpfCnpj(cpf, false);
    if (KVWindows::MessageBox(pergunta, u"Copiar Cadastro"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    edtCPF->setText(cpf);
    edtNome->setText(q->FieldByName(u"nome"_s).toString());
    edtEmail->setText(q->FieldByName(u"email"_s).toString());
    edtLogradouro->setText(q->FieldByName(u"endereco"_s).toString());
    edtNumero->setText(codigoTexto(q->FieldByName(u"numero_endereco"_s).toInt()));
    edtComplemento->setText(q->FieldByName(u"complemento_endereco"_s).toString());
    edtBairro->setText(q->FieldByName(u"bairro"_s).toString());
    edtCEP->setText(q->FieldByName(u"cep"_s).toString());
    edtMunicipio->setText(codigoTexto(q->FieldByName(u"id_municipio"_s).toInt()));
    const bool eraANS = q->FieldByName(u"tipo_representante"_s).toString().trimmed() == u"ANS"_s;
    cbTipoRepresentante->setCurrentText(eraANS ? u"RN117"_s : u"ANS"_s);
    AtualizarPaineis();
    Telefones().ClearRecords();
    TRepresentante_TelefoneDAL().CarregarRepresentanteTelefone(Telefones(), cpf);
    grdTelefones->Recarregar();
}

void TFrmRepresentante::BuscarCEP()
{
    if (KVConsultaCEP::PreencherEndereco(edtCEP->text(), edtLogradouro, edtBairro, edtMunicipio))
        AtualizarPaineis();
}

void TFrmRepresentante::paraModelo(TRepresentanteModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(edtCPF));
    m.SetValue(u"tipo_representante"_s, cbTipoRepresentante->currentText());
    m.SetValue(u"nome"_s, edtNome->text().trimmed());
    m.SetValue(u"email"_s, edtEmail->text().trimmed());
    m.SetValue(u"endereco"_s, edtLogradouro->text().trimmed());
    m.SetValue(u"numero_endereco"_s, edtNumero->text().toInt());
    m.SetValue(u"complemento_endereco"_s, edtComplemento->text().trimmed());
    m.SetValue(u"bairro"_s, edtBairro->text().trimmed());
    m.SetValue(u"cep"_s, edtCEP->text().trimmed());
    m.SetValue(u"id_municipio"_s, edtMunicipio->text().toInt());
    m.SetValue(u"rg"_s, edtRG->text().trimmed());
    m.SetValue(u"data_expedicao_rg"_s, KVCamposSecao::LerData(edtDataExpedicao));
    m.SetValue(u"data_validade_rg"_s, KVCamposSecao::LerData(edtDataValidade));
    m.SetValue(u"orgao_expedidor_rg"_s, edtOrgaoExpedidor->text().trimmed());
    m.SetValue(u"id_pais"_s, edtPais->text().toInt());
    m.SetValue(u"id_cargo"_s, edtCargo->text().toInt());
}

void TFrmRepresentante::Validar(TKVAlertList &alertas)
{
    TRepresentante r;
    paraModelo(r.Model());
    r.BLL().IsValid(r.Model(), Inserindo());
    alertas.AddAlertList(&r.BLL().GetAlertList());
}

void TFrmRepresentante::Gravar()
{
    TRepresentanteModel m;
    paraModelo(m);
    TRepresentanteGravacao::Salvar(m, Inserindo(), m_tipoAnterior, Telefones());
}
