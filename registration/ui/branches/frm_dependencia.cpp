#include "registration/ui/branches/frm_dependencia.h"

#include "entities/model/foltra_lib.h"
#include "entities/reference/tb_municipio_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "registration/ui/sections/consulta_cep.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/branches/dependencia_gravacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString kEstrangeiro = u"00000000000000"_s;

QString digitos(const QString &texto)
{
    QString s;
    for (QChar c : texto)
        if (c.isDigit())
            s += c;
    return s;
}

} // namespace

TfrmDependencia::TfrmDependencia(const QVariantMap &linha, QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Dependência"_s);
    SetInserindo(linha.isEmpty());
    auto *g = new QGridLayout(ClientArea());
    auto rotulo = [this](const QString &t) { return new QLabel(t, ClientArea()); };
    auto campo = [this](const QString &nome, int tamanho) {
        auto *e = new QLineEdit(ClientArea());
        e->setObjectName(nome);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({u"Filial"_s, u"Sucursal"_s, u"Outra"_s});
    edtNome = campo(u"edtNome"_s, 60);
    edtCNPJ = campo(u"edtCNPJ"_s, 0);
    edtCNPJ->setInputMask(u"99.999.999/9999-99;_"_s);
    edtEndereco = campo(u"edtEndereco"_s, 60);
    edtComplemento = campo(u"edtComplemento"_s, 20);
    edtNumero = campo(u"edtNumero"_s, 9);
    edtNumero->setValidator(new QIntValidator(0, 999999999, edtNumero));
    edtBairro = campo(u"edtBairro"_s, 20);
    edtMunicipio = campo(u"edtMunicipio"_s, 7);
    edtMunicipio->setValidator(new QIntValidator(0, 9999999, edtMunicipio));
    edtMunicipio->setToolTip(u"F5 para pesquisar"_s);
    btnMunicipio = new QPushButton(u"..."_s, ClientArea());
    btnMunicipio->setObjectName(u"btnMunicipio"_s);
    lblMunicipio = new QLabel(ClientArea());
    lblMunicipio->setObjectName(u"lblMunicipio"_s);
    lblMunicipio->setAlignment(Qt::AlignCenter);
    lblMunicipio->setFrameShape(QFrame::StyledPanel);
    lblMunicipio->setMinimumWidth(220);
    edtCEP = campo(u"edtCEP"_s, 8);
    edtCEP->setValidator(new QIntValidator(0, 99999999, edtCEP));
    btnCEP = new QPushButton(u"Buscar CEP"_s, ClientArea());
    btnCEP->setObjectName(u"btnCEP"_s);
    btnCEP->setToolTip(u"Utilize o botão para baixar os dados do CEP do KelvCloud"_s);
    chkEstrangeiro = new QCheckBox(u"Estrangeiro"_s, ClientArea());
    chkEstrangeiro->setObjectName(u"chkEstrangeiro"_s);

    int r = 0;
    g->addWidget(rotulo(u"Tipo:"_s), r, 0);
    g->addWidget(cbTipo, r, 1);
    g->addWidget(chkEstrangeiro, r++, 2, 1, 2);
    g->addWidget(rotulo(u"Razão Social:"_s), r, 0);
    g->addWidget(edtNome, r++, 1, 1, 3);
    g->addWidget(rotulo(u"CNPJ:"_s), r, 0);
    g->addWidget(edtCNPJ, r++, 1);
    g->addWidget(rotulo(u"Endereço:"_s), r, 0);
    g->addWidget(edtEndereco, r++, 1, 1, 3);
    g->addWidget(rotulo(u"Complemento:"_s), r, 0);
    g->addWidget(edtComplemento, r, 1);
    g->addWidget(rotulo(u"Número:"_s), r, 2);
    g->addWidget(edtNumero, r++, 3);
    g->addWidget(rotulo(u"Bairro:"_s), r, 0);
    g->addWidget(edtBairro, r++, 1);
    g->addWidget(rotulo(u"Município:"_s), r, 0);
    auto *mun = new QHBoxLayout;
    mun->addWidget(edtMunicipio);
    mun->addWidget(btnMunicipio);
    mun->addWidget(lblMunicipio, 1);
    g->addLayout(mun, r++, 1, 1, 3);
    g->addWidget(rotulo(u"CEP:"_s), r, 0);
    auto *cep = new QHBoxLayout;
    cep->addWidget(edtCEP);
    cep->addWidget(btnCEP);
    cep->addStretch(1);
    g->addLayout(cep, r++, 1, 1, 3);
    g->addWidget(rotulo(u"Telefones:"_s), r, 0, Qt::AlignTop);
    grdTelefones = new TTelefonesGrade(u"Dependencia_TelefoneID"_s, ClientArea());
    grdTelefones->Nome = [this] { return edtNome->text(); };
    g->addWidget(grdTelefones, r++, 1, 1, 3);

    cbTipo->setCurrentText(linha.isEmpty() ? u"Outra"_s : linha.value(u"tipo"_s).toString());
    edtNome->setText(linha.value(u"nome"_s).toString());
    m_cnpjAnterior = linha.value(u"cpf_cnpj"_s).toString();
    edtCNPJ->setText(m_cnpjAnterior);
    edtEndereco->setText(linha.value(u"endereco"_s).toString());
    edtComplemento->setText(linha.value(u"complemento_endereco"_s).toString());
    const int numero = linha.value(u"numero"_s).toInt();
    edtNumero->setText(numero == 0 ? QString() : QString::number(numero));
    edtBairro->setText(linha.value(u"bairro"_s).toString());
    const int municipio = linha.value(u"id_municipio"_s).toInt();
    edtMunicipio->setText(municipio == 0 ? QString() : QString::number(municipio));
    edtCEP->setText(linha.value(u"cep"_s).toString());

    connect(chkEstrangeiro, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            edtCNPJ->setText(kEstrangeiro);
        edtCNPJ->setEnabled(!marcado);
    });
    connect(edtMunicipio, &QLineEdit::editingFinished, this, &TfrmDependencia::AtualizarMunicipio);
    connect(btnMunicipio, &QPushButton::clicked, this, [this] {
        const QString codigo = TFOLTRAPesquisa::Municipio();
        if (!codigo.isEmpty()) {
            edtMunicipio->setText(codigo);
            AtualizarMunicipio();
        }
    });
    connect(btnCEP, &QPushButton::clicked, this, &TfrmDependencia::BuscarCEP);
}

void TfrmDependencia::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo() && edtMunicipio->text().toInt() == 0) {
        const int padrao = TFOLTRALib::RetornaMunicipioPadrao();
        if (padrao != 0)
            edtMunicipio->setText(QString::number(padrao));
    }
    AtualizarMunicipio();
    if (!Inserindo())
        TDependencia_TelefoneDAL().CarregarDependenteTelefone(grdTelefones->Tabela(), m_cnpjAnterior);
    grdTelefones->Recarregar();
    cbTipo->setFocus();
    if (digitos(edtCNPJ->text()) == kEstrangeiro)
        chkEstrangeiro->setChecked(true);
}

bool TfrmDependencia::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && edtMunicipio->hasFocus()) {
        btnMunicipio->click();
        return true;
    }
    return TFrmSecaoCadastral::FormKeyDown(event);
}

void TfrmDependencia::AtualizarMunicipio()
{
    const int codigo = edtMunicipio->text().toInt();
    const QString nome = codigo == 0 ? u"?"_s : TTB_MunicipioDAL().GetDescricaoMunicipio(codigo);
    lblMunicipio->setText(nome);
    if (nome == u"?"_s)
        edtMunicipio->clear();
}

void TfrmDependencia::BuscarCEP()
{
    if (KVConsultaCEP::PreencherEndereco(edtCEP->text(), edtEndereco, edtBairro, edtMunicipio))
        AtualizarMunicipio();
}

void TfrmDependencia::paraModelo(TDependenciaModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, digitos(edtCNPJ->text()));
    m.SetValue(u"nome"_s, edtNome->text().trimmed());
    m.SetValue(u"tipo"_s, cbTipo->currentText());
    m.SetValue(u"endereco"_s, edtEndereco->text().trimmed());
    m.SetValue(u"complemento_endereco"_s, edtComplemento->text().trimmed());
    m.SetValue(u"numero"_s, edtNumero->text().toInt());
    m.SetValue(u"bairro"_s, edtBairro->text().trimmed());
    m.SetValue(u"id_municipio"_s, edtMunicipio->text().toInt());
    m.SetValue(u"cep"_s, edtCEP->text().trimmed());
    m.SetValue(u"Estrangeiro"_s, chkEstrangeiro->isChecked());
}

void TfrmDependencia::Validar(TKVAlertList &alertas)
{
    TDependencia d;
    paraModelo(d.Model());
    if (Inserindo()) {
        const QString nome = d.DAL().GetNome(d.Model().AsString(u"cpf_cnpj"_s));
        if (!nome.isEmpty())
            alertas.AddError(u"Já existe uma Dependência com este CNPJ. Nome: "_s + nome);
    }
    d.BLL().IsValid(d.Model(), false);
    alertas.AddAlertList(&d.BLL().GetAlertList());
}

void TfrmDependencia::Gravar()
{
    TDependenciaModel m;
    paraModelo(m);
    TDependenciaGravacao::Salvar(m, Inserindo(), m_cnpjAnterior, grdTelefones->Tabela());
}
