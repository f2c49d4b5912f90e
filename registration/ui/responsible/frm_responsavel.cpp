#include "registration/ui/responsible/frm_responsavel.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/zq_lib.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TFrmResponsavel::TFrmResponsavel(const QVariantMap &linha, QWidget *parent) : TFrmSecaoCadastral(parent)
{
    setWindowTitle(u"Responsável"_s);
    SetInserindo(linha.isEmpty());
    auto *f = new QFormLayout(ClientArea());
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    edtNome->setMinimumWidth(360);
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({u"C-Contabilidade"_s, u"T-Atuária"_s, u"U-Auditoria"_s});
    edtCPFCNPJ = new QLineEdit(ClientArea());
    edtCPFCNPJ->setObjectName(u"edtCPFCNPJ"_s);
    cbTipoPessoa = new QComboBox(ClientArea());
    cbTipoPessoa->setObjectName(u"cbTipoPessoa"_s);
    cbTipoPessoa->addItems({u"Física"_s, u"Jurídica"_s});
    edtRegistro = new QLineEdit(ClientArea());
    edtRegistro->setObjectName(u"edtRegistro"_s);
    edtRegistro->setMaxLength(15);
    f->addRow(u"Nome:"_s, edtNome);
    f->addRow(u"Tipo:"_s, cbTipo);
    f->addRow(u"CPF/CNPJ:"_s, edtCPFCNPJ);
    f->addRow(u"Tipo Pessoa:"_s, cbTipoPessoa);
    f->addRow(u"Registro:"_s, edtRegistro);

    m_tipoAnterior = linha.value(u"tipo"_s).toString();
    edtNome->setText(linha.value(u"nome"_s).toString());
    cbTipo->setCurrentText(linha.isEmpty() ? u"C-Contabilidade"_s : m_tipoAnterior);
    cbTipoPessoa->setCurrentText(linha.isEmpty() ? u"Física"_s : linha.value(u"tipo_pessoa"_s).toString());
    edtCPFCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    edtRegistro->setText(linha.value(u"registro"_s).toString());
    connect(cbTipoPessoa, &QComboBox::currentTextChanged, this, &TFrmResponsavel::TrocarMascara);
    TrocarMascara();
}

void TFrmResponsavel::showEvent(QShowEvent *event)
{
    TFrmSecaoCadastral::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (Inserindo()) {
        cbTipoPessoa->setFocus();
    } else {
        cbTipoPessoa->setEnabled(false);
        edtCPFCNPJ->setReadOnly(true);
        edtNome->setFocus();
    }
    TrocarMascara();
}

void TFrmResponsavel::TrocarMascara()
{
    KVCamposSecao::MascaraCpfCnpj(edtCPFCNPJ, cbTipoPessoa->currentText().startsWith(u'J'));
}

void TFrmResponsavel::paraModelo(TResponsavelModel &m) const
{
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(edtCPFCNPJ));
    m.SetValue(u"tipo"_s, cbTipo->currentText());
    m.SetValue(u"tipo_pessoa"_s, cbTipoPessoa->currentText());
    m.SetValue(u"nome"_s, edtNome->text().trimmed());
    m.SetValue(u"registro"_s, edtRegistro->text().trimmed());
}

void TFrmResponsavel::Validar(TKVAlertList &alertas)
{
    TResponsavel r;
    paraModelo(r.Model());
    if (Inserindo()) {
        const QString documento = r.Model().AsString(u"cpf_cnpj"_s);
        const QString nome = r.DAL().GetNomeResponsavel(documento);
        if (!nome.isEmpty()) {
            const bool juridica = cbTipoPessoa->currentText().startsWith(u'J');
            alertas.AddError((juridica ? u"Já existe um Responsável com este CNPJ: "_s
                                       : u"Já existe um Responsável com este CPF: "_s)
                             + KVCamposSecao::FormatarCpfCnpj(documento, juridica) + u"\nNome: "_s + nome);
        }
    }
    r.BLL().IsValid(r.Model(), false);
    alertas.AddAlertList(&r.BLL().GetAlertList());
}

void TFrmResponsavel::Gravar()
{
    TResponsavelModel m;
    paraModelo(m);
    if (Inserindo() || m_tipoAnterior == m.AsString(u"tipo"_s)) {
        TSecaoGravacao::Gravar(m, Inserindo());
        return;
    }
    // The kind is part of the key: an edited kind moves the row.
    TKVTransaction tx;
    TSecaoGravacao::Excluir(u"responsavel"_s, {{u"cpf_cnpj"_s, m.AsString(u"cpf_cnpj"_s)}, {u"tipo"_s, m_tipoAnterior}},
                            u"alterar o tipo do responsável"_s);
    TSecaoGravacao::Gravar(m, true);
    tx.Commit();
}
