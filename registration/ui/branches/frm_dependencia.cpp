#include "registration/ui/branches/frm_dependencia.h"

#include "entities/model/foltra_lib.h"
#include "entities/reference/tb_municipio_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/validation/kv_valid.h"
#include "registration/ui/sections/campos_secao.h"
#include "registration/ui/sections/consulta_cep.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/branches/dependencia_gravacao.h"
#include "registration/ui/sections/grade_secao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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

TfrmDependencia::TfrmDependencia(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoEntidade(u"Dependência"_s, linha, parent)
{
    TGradeSecao g(ClientArea());
    m_cbTipo = new QComboBox(ClientArea());
    m_cbTipo->setObjectName(u"cbTipo"_s);
    m_cbTipo->addItems({u"Filial"_s, u"Sucursal"_s, u"Outra"_s});
    m_edtNome = CampoTexto(u"edtNome"_s, 60);
    m_edtCNPJ = CampoTexto(u"edtCNPJ"_s, 0);
    m_edtCNPJ->setInputMask(u"99.999.999/9999-99;_"_s);
    m_edtEndereco = CampoTexto(u"edtEndereco"_s, 60);
    m_edtComplemento = CampoTexto(u"edtComplemento"_s, 20);
    m_edtNumero = CampoNumero();
    m_edtBairro = CampoTexto(u"edtBairro"_s, 20);
    m_edtMunicipio = CampoCodigo(u"edtMunicipio"_s, 7, 9999999, m_btnMunicipio, m_lblMunicipio);
    m_lblMunicipio->setAlignment(Qt::AlignCenter);
    m_lblMunicipio->setMinimumWidth(220);
    m_edtCEP = CampoCEP(m_btnCEP);
    m_chkEstrangeiro = new QCheckBox(u"Estrangeiro"_s, ClientArea());
    m_chkEstrangeiro->setObjectName(u"chkEstrangeiro"_s);

    // The foreign mark beside the kind.
    g.Layout()->addWidget(m_chkEstrangeiro, g.LinhaAtual(), 2, 1, 2);
    g.Curta(u"Tipo:"_s, m_cbTipo);
    g.Linha(u"Razão Social:"_s, m_edtNome);
    g.Curta(u"CNPJ:"_s, m_edtCNPJ);
    g.Linha(u"Endereço:"_s, m_edtEndereco);
    g.Par(u"Complemento:"_s, m_edtComplemento, u"Número:"_s, m_edtNumero);
    g.Curta(u"Bairro:"_s, m_edtBairro);
    g.Linha(u"Município:"_s, LinhaCodigo(m_edtMunicipio, m_btnMunicipio, m_lblMunicipio));
    auto *cep = new QHBoxLayout;
    cep->addWidget(m_edtCEP);
    cep->addWidget(m_btnCEP);
    cep->addStretch(1);
    g.Linha(u"CEP:"_s, cep);
    m_grdTelefones = new TTelefonesGrade(u"Dependencia_TelefoneID"_s, ClientArea());
    m_grdTelefones->setObjectName(u"grdTelefones"_s);
    m_grdTelefones->Nome = [this] { return m_edtNome->text(); };
    g.Linha(u"Telefones:"_s, m_grdTelefones, Qt::AlignTop);

    m_cbTipo->setCurrentText(linha.isEmpty() ? u"Outra"_s : linha.value(u"tipo"_s).toString());
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_cnpjAnterior = linha.value(u"cpf_cnpj"_s).toString();
    m_edtCNPJ->setText(m_cnpjAnterior);
    m_edtEndereco->setText(linha.value(u"endereco"_s).toString());
    m_edtComplemento->setText(linha.value(u"complemento_endereco"_s).toString());
    const int numero = linha.value(u"numero"_s).toInt();
    m_edtNumero->setText(numero == 0 ? QString() : QString::number(numero));
    m_edtBairro->setText(linha.value(u"bairro"_s).toString());
    const int municipio = linha.value(u"id_municipio"_s).toInt();
    m_edtMunicipio->setText(municipio == 0 ? QString() : QString::number(municipio));
    m_edtCEP->setText(linha.value(u"cep"_s).toString());

    connect(m_chkEstrangeiro, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_edtCNPJ->setText(kEstrangeiro);
        m_edtCNPJ->setEnabled(!marcado);
    });
    connect(m_edtMunicipio, &QLineEdit::editingFinished, this, &TfrmDependencia::AtualizarMunicipio);
    connect(m_btnMunicipio, &QPushButton::clicked, this, [this] {
        const QString codigo = TFOLTRAPesquisa::Municipio();
        if (!codigo.isEmpty()) {
            m_edtMunicipio->setText(codigo);
            AtualizarMunicipio();
        }
    });
    connect(m_btnCEP, &QPushButton::clicked, this, &TfrmDependencia::BuscarCEP);
}

void TfrmDependencia::FirstShow()
{
    if (Inserindo() && m_edtMunicipio->text().toInt() == 0) {
        const int padrao = TFOLTRALib::RetornaMunicipioPadrao();
        if (padrao != 0)
            m_edtMunicipio->setText(QString::number(padrao));
    }
    AtualizarMunicipio();
    if (!Inserindo())
        TDependencia_TelefoneDAL().CarregarDependenteTelefone(m_grdTelefones->Tabela(), m_cnpjAnterior);
    m_grdTelefones->Recarregar();
    m_cbTipo->setFocus();
    if (digitos(m_edtCNPJ->text()) == kEstrangeiro)
        m_chkEstrangeiro->setChecked(true);
}

void TfrmDependencia::AtualizarMunicipio()
{
    // The seven-digit IBGE code is kept by its first six digits, as the list has it.
    const QString municipio = KVValid::CodigoMunicipioDaLista(m_edtMunicipio->text());
    if (municipio != m_edtMunicipio->text())
        m_edtMunicipio->setText(municipio);
    const int codigo = municipio.toInt();
    const QString nome = codigo == 0 ? u"?"_s : TTB_MunicipioDAL().GetDescricaoMunicipio(codigo);
    m_lblMunicipio->setText(nome);
    if (nome == u"?"_s)
        m_edtMunicipio->clear();
}

void TfrmDependencia::BuscarCEP()
{
    if (KVConsultaCEP::PreencherEndereco(m_edtCEP->text(), m_edtEndereco, m_edtBairro, m_edtMunicipio))
        AtualizarMunicipio();
}

void TfrmDependencia::paraModelo(TDependenciaModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, digitos(m_edtCNPJ->text()));
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"tipo"_s, m_cbTipo->currentText());
    m.SetValue(u"endereco"_s, m_edtEndereco->text().trimmed());
    m.SetValue(u"complemento_endereco"_s, m_edtComplemento->text().trimmed());
    m.SetValue(u"numero"_s, m_edtNumero->text().toInt());
    m.SetValue(u"bairro"_s, m_edtBairro->text().trimmed());
    m.SetValue(u"id_municipio"_s, m_edtMunicipio->text().toInt());
    m.SetValue(u"cep"_s, m_edtCEP->text().trimmed());
    m.SetValue(u"Estrangeiro"_s, m_chkEstrangeiro->isChecked());
}

void TfrmDependencia::ValidarInclusao(TDependencia &d, TKVAlertList &alertas)
{
    const QString nome = d.DAL().GetNome(d.Model().AsString(u"cpf_cnpj"_s));
    if (!nome.isEmpty())
        alertas.AddError(u"Já existe uma Dependência com este CNPJ. Nome: "_s + nome);
}

void TfrmDependencia::Salvar(TDependenciaModel &m)
{
    TDependenciaGravacao::Salvar(m, Inserindo(), m_cnpjAnterior, m_grdTelefones->Tabela());
}
