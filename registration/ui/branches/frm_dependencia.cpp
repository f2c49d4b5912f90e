/*
 * Edits one branch with its address and phones, holding everything in the dialog until Salvar
 * passes the model and the phone table on together. The constructor fills the fields; FirstShow
 * then proposes a default municipality, loads the phones and restores the foreign mark. The CNPJ
 * the row came with is kept apart from the field, because the user may change the number while the
 * phones and the stored row are still found by the old one. Changes of municipality, whether
 * typed, searched or found by postal code, end in the same name lookup.
 */
#include "registration/ui/branches/frm_dependencia.h"

#include "entities/model/foltra_lib.h"
#include "entities/reference/tb_municipio_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "registration/ui/sections/campos_secao.h"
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

// Written into the CNPJ field when the branch is marked foreign, and compared in FirstShow to
// restore that mark. Both uses need the digits without punctuation.
const QString kEstrangeiro = u"00000000000000"_s;

// Drops the mask's punctuation, so "11.222.333/0001-44" becomes "11222333000144". An empty masked
// field, which still holds its separators, becomes an empty string.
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
    // A reference, not a copy: the widgets assigned through it are the ones m_endereco later
    // reads, fills and saves.
    TCamposEndereco &e = m_endereco;
    e.Logradouro = CampoTexto(u"edtEndereco"_s, 60);
    e.Complemento = CampoTexto(u"edtComplemento"_s, 20);
    e.Numero = CampoNumero();
    e.Bairro = CampoTexto(u"edtBairro"_s, 20);
    e.Municipio = CampoCodigo(u"edtMunicipio"_s, 7, 9999999, m_btnMunicipio, m_lblMunicipio);
    m_lblMunicipio->setAlignment(Qt::AlignCenter);
    m_lblMunicipio->setMinimumWidth(220);
    e.CEP = CampoCEP(m_btnCEP);
    m_chkEstrangeiro = new QCheckBox(u"Estrangeiro"_s, ClientArea());
    m_chkEstrangeiro->setObjectName(u"chkEstrangeiro"_s);

    // The foreign mark beside the kind.
    g.Layout()->addWidget(m_chkEstrangeiro, g.LinhaAtual(), 2, 1, 2);
    g.Curta(u"Tipo:"_s, m_cbTipo);
    g.Linha(u"Razão Social:"_s, m_edtNome);
    g.Curta(u"CNPJ:"_s, m_edtCNPJ);
    g.Linha(u"Endereço:"_s, e.Logradouro);
    g.Par(u"Complemento:"_s, e.Complemento, u"Número:"_s, e.Numero);
    g.Curta(u"Bairro:"_s, e.Bairro);
    g.Linha(u"Município:"_s, LinhaCodigo(e.Municipio, m_btnMunicipio, m_lblMunicipio));
    auto *cep = new QHBoxLayout;
    cep->addWidget(e.CEP);
    cep->addWidget(m_btnCEP);
    cep->addStretch(1);
    g.Linha(u"CEP:"_s, cep);
    m_grdTelefones = new TTelefonesGrade(u"Dependencia_TelefoneID"_s, ClientArea());
    m_grdTelefones->setObjectName(u"grdTelefones"_s);
    // Reads the field at the moment of the call, so the grid gets the name as currently typed. The
    // capture of this requires that the grid not outlive the dialog.
    m_grdTelefones->Nome = [this] { return m_edtNome->text(); };
    g.Linha(u"Telefones:"_s, m_grdTelefones, Qt::AlignTop);

    m_cbTipo->setCurrentText(linha.isEmpty() ? u"Outra"_s : linha.value(u"tipo"_s).toString());
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    // Kept for loading the phones and for the save; it stays empty for a new branch.
    m_cnpjAnterior = linha.value(u"cpf_cnpj"_s).toString();
    m_edtCNPJ->setText(m_cnpjAnterior);
    m_endereco.Ler(linha);

    // Ticking overwrites the typed CNPJ and locks the field. Unticking only unlocks it, and the
    // number written by the tick stays until the user replaces it.
    connect(m_chkEstrangeiro, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            m_edtCNPJ->setText(kEstrangeiro);
        m_edtCNPJ->setEnabled(!marcado);
    });
    connect(m_endereco.Municipio, &QLineEdit::editingFinished, this, &TfrmDependencia::AtualizarMunicipio);
    connect(m_btnMunicipio, &QPushButton::clicked, this, [this] {
        const QString codigo = TFOLTRAPesquisa::Municipio();
        // An empty code leaves the present municipality alone. The lookup is called by hand
        // because setting text from code does not emit editingFinished.
        if (!codigo.isEmpty()) {
            m_endereco.Municipio->setText(codigo);
            AtualizarMunicipio();
        }
    });
    connect(m_btnCEP, &QPushButton::clicked, this, &TfrmDependencia::BuscarCEP);
}

void TfrmDependencia::FirstShow()
{
    // The default is proposed only for a new branch without a municipality, and a default of 0
    // means there is none to propose. It must be set before the lookup that follows, which shows
    // its name.
    if (Inserindo() && m_endereco.Municipio->text().toInt() == 0) {
        const int padrao = TFOLTRALib::RetornaMunicipioPadrao();
        if (padrao != 0)
            m_endereco.Municipio->setText(QString::number(padrao));
    }
    AtualizarMunicipio();
    // The phones are looked up by the CNPJ the row was loaded with. The table is filled before
    // Recarregar so that the grid shows them.
    if (!Inserindo())
        TDependencia_TelefoneDAL().CarregarDependenteTelefone(m_grdTelefones->Tabela(), m_cnpjAnterior);
    m_grdTelefones->Recarregar();
    m_cbTipo->setFocus();
    // The mark is derived from the CNPJ and not from the row's own column. Ticking it here emits
    // toggled, whose handler locks the field.
    if (digitos(m_edtCNPJ->text()) == kEstrangeiro)
        m_chkEstrangeiro->setChecked(true);
}

void TfrmDependencia::AtualizarMunicipio()
{
    const int codigo = m_endereco.MunicipioDaLista().toInt();
    // "?" serves as the mark for no municipality: it is set here for code 0, and the same text
    // from the lookup is treated alike. The label shows it and the code is cleared, so an unknown
    // code is not left to be saved.
    const QString nome = codigo == 0 ? u"?"_s : TTB_MunicipioDAL().GetDescricaoMunicipio(codigo);
    m_lblMunicipio->setText(nome);
    if (nome == u"?"_s)
        m_endereco.Municipio->clear();
}

void TfrmDependencia::BuscarCEP()
{
    // The name is refreshed only when the address was filled in; otherwise the label stays as it
    // was.
    if (m_endereco.PreencherPeloCEP(m_endereco.CEP->text(), u"Erro ao tentar carregar dados da nuvem"_s))
        AtualizarMunicipio();
}

void TfrmDependencia::paraModelo(TDependenciaModel &m) const
{
    // Stored without punctuation, the form in which ValidarInclusao then looks for an existing
    // branch.
    m.SetValue(u"cpf_cnpj"_s, digitos(m_edtCNPJ->text()));
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"tipo"_s, m_cbTipo->currentText());
    m_endereco.Gravar(m);
    m.SetValue(u"Estrangeiro"_s, m_chkEstrangeiro->isChecked());
}

void TfrmDependencia::ValidarInclusao(TDependencia &d, TKVAlertList &alertas)
{
    // A name found under this CNPJ means the number is taken. The error carries that name so the
    // user can tell which branch holds it.
    const QString nome = d.DAL().GetNome(d.Model().AsString(u"cpf_cnpj"_s));
    if (!nome.isEmpty())
        alertas.AddError(u"Já existe uma Dependência com este CNPJ. Nome: "_s + nome);
}

void TfrmDependencia::Salvar(TDependenciaModel &m)
{
    // The old CNPJ goes along with the model, which already carries the new one, so an edit that
    // changes the number still has the key the branch was loaded with.
    TDependenciaGravacao::Salvar(m, Inserindo(), m_cnpjAnterior, m_grdTelefones->Tabela());
}
