/*
 * Edits one responsible person or firm: the constructor builds the form from the row, paraModelo
 * writes the editors back to a model, and Salvar stores it. A stored row is identified by its
 * number and its kind together. The number is locked while editing but the kind is not, so the
 * kind read at the start is kept and compared on saving. The person type decides the mask of the
 * number and the wording of the duplicate message.
 */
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

TFrmResponsavel::TFrmResponsavel(const QVariantMap &linha, QWidget *parent)
    : TFrmSecaoEntidade(u"Responsável"_s, linha, parent)
{
    auto *f = new QFormLayout(ClientArea());
    m_edtNome = CampoNome();
    m_cbTipo = new QComboBox(ClientArea());
    m_cbTipo->setObjectName(u"cbTipo"_s);
    m_cbTipo->addItems({u"C-Contabilidade"_s, u"T-Atuária"_s, u"U-Auditoria"_s});
    m_edtCPFCNPJ = CampoTexto(u"edtCPFCNPJ"_s);
    m_cbTipoPessoa = new QComboBox(ClientArea());
    m_cbTipoPessoa->setObjectName(u"cbTipoPessoa"_s);
    m_cbTipoPessoa->addItems({u"Física"_s, u"Jurídica"_s});
    m_edtRegistro = CampoTexto(u"edtRegistro"_s, 15);
    f->addRow(u"Nome:"_s, m_edtNome);
    f->addRow(u"Tipo:"_s, m_cbTipo);
    f->addRow(u"CPF/CNPJ:"_s, m_edtCPFCNPJ);
    f->addRow(u"Tipo Pessoa:"_s, m_cbTipoPessoa);
    f->addRow(u"Registro:"_s, m_edtRegistro);

    // Kept as loaded, because Salvar needs the old kind to find the stored row once the user has
    // picked another.
    m_tipoAnterior = linha.value(u"tipo"_s).toString();
    m_edtNome->setText(linha.value(u"nome"_s).toString());
    m_cbTipo->setCurrentText(linha.isEmpty() ? u"C-Contabilidade"_s : m_tipoAnterior);
    m_cbTipoPessoa->setCurrentText(linha.isEmpty() ? u"Física"_s : linha.value(u"tipo_pessoa"_s).toString());
    m_edtCPFCNPJ->setText(linha.value(u"cpf_cnpj"_s).toString());
    m_edtRegistro->setText(linha.value(u"registro"_s).toString());
    // Connected after the editors are filled, so loading triggers no mask change. The call below
    // then sees the final person type; with "Física" still selected, a 14-digit CNPJ would lose
    // its last three digits.
    connect(m_cbTipoPessoa, &QComboBox::currentTextChanged, this, &TFrmResponsavel::TrocarMascara);
    TrocarMascara();
}

void TFrmResponsavel::FirstShow()
{
    if (Inserindo()) {
        m_cbTipoPessoa->setFocus();
    } else {
        // The number is part of the key, and Salvar deletes the old row by the number now in the
        // model, so it must not change during an edit. The person type is locked with it because
        // changing it could cut the number.
        m_cbTipoPessoa->setEnabled(false);
        m_edtCPFCNPJ->setReadOnly(true);
        m_edtNome->setFocus();
    }
    TrocarMascara();
}

void TFrmResponsavel::TrocarMascara()
{
    KVCamposSecao::MascaraCpfCnpj(m_edtCPFCNPJ, m_cbTipoPessoa->currentText().startsWith(u'J'));
}

void TFrmResponsavel::paraModelo(TResponsavelModel &m) const
{
    // Only the digits are stored; the punctuation belongs to the mask.
    m.SetValue(u"cpf_cnpj"_s, KVCamposSecao::Digitos(m_edtCPFCNPJ));
    m.SetValue(u"tipo"_s, m_cbTipo->currentText());
    m.SetValue(u"tipo_pessoa"_s, m_cbTipoPessoa->currentText());
    m.SetValue(u"nome"_s, m_edtNome->text().trimmed());
    m.SetValue(u"registro"_s, m_edtRegistro->text().trimmed());
}

void TFrmResponsavel::ValidarInclusao(TResponsavel &r, TKVAlertList &alertas)
{
    const QString documento = r.Model().AsString(u"cpf_cnpj"_s);
    // The lookup goes by number alone, so a number registered under another kind is refused too.
    // An empty name means that nobody has it.
    const QString nome = r.DAL().GetNomeResponsavel(documento);
    if (nome.isEmpty())
        return;
    const bool juridica = m_cbTipoPessoa->currentText().startsWith(u'J');
    alertas.AddError(
        (juridica ? u"Já existe um Responsável com este CNPJ: "_s : u"Já existe um Responsável com este CPF: "_s) +
        KVCamposSecao::FormatarCpfCnpj(documento, juridica) + u"\nNome: "_s + nome);
}

void TFrmResponsavel::Salvar(TResponsavelModel &m)
{
    if (Inserindo() || m_tipoAnterior == m.AsString(u"tipo"_s)) {
        TSecaoGravacao::Gravar(m, Inserindo());
        return;
    }
    // The kind is part of the key: an edited kind moves the row.
    TKVTransaction tx;
    // Changing "C-Contabilidade" to "U-Auditoria" deletes the row under the first and inserts one
    // under the second. The model already holds the new kind, hence m_tipoAnterior here. Commit is
    // reached only when both steps succeed.
    TSecaoGravacao::Excluir(u"responsavel"_s,
                            {{u"cpf_cnpj"_s, m.AsString(u"cpf_cnpj"_s)}, {u"tipo"_s, m_tipoAnterior}},
                            u"alterar o tipo do responsável"_s);
    TSecaoGravacao::Gravar(m, true);
    tx.Commit();
}
