/*
 * Lets the user enter or edit one counterpart's registration and billing amount. A given row fills
 * the fields and supplies the id, while no row means a new record. In a new record, leaving the
 * registration field normalises the number and looks the counterpart up. Validar and Gravar pass
 * the registration and amount to ContratoEstipuladoQuadro, together with the flag that tells a new
 * record from an edited one.
 */
#include "financial/ui/contracts/frm_contrato_estipulado.h"

#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TFrmContratoEstipulado::TFrmContratoEstipulado(const TContratoEstipuladoLinha *Linha, QWidget *parent)
    : TRegistroOperadoraDialog(u"dbeId_Operadora_ans"_s, {u"Registro Operadora:"_s, u"Nome:"_s, u"CNPJ:"_s}, parent),
      m_novo(Linha == nullptr), m_id(Linha ? Linha->ID : 0)
{
    setObjectName(u"TFrmContratoEstipulado"_s);
    setWindowTitle(u"Contrato Estipulado"_s);
    m_dbeSaldo = KVWidgets::Named(new QLineEdit(ClientArea()), u"dbeSaldo"_s);
    KVWindows::ConfigureDBEditMoney(m_dbeSaldo, u"###,###,###,###0.00"_s);
    Formulario()->addRow(u"Valor Faturamento:"_s, m_dbeSaldo);
    connect(Registro(), &QLineEdit::editingFinished, this, &TFrmContratoEstipulado::dbeId_Operadora_ansExit);
    // The row is read only during construction and its pointer is not kept, so the caller's copy
    // need not outlive this constructor.
    if (Linha) {
        Registro()->setText(Linha->Id_Operadora_ANS);
        m_dbeSaldo->setText(Linha->Total.ToString(2));
        MostrarContraparte(Linha->nome, Linha->cpf_cnpj);
    }
    Abrir(Linha != nullptr, m_dbeSaldo);
}

void TFrmContratoEstipulado::Pesquisar()
{
    const QString registro = RegistroDigitado();
    const TContraparte c = ContratoEstipuladoQuadro::Contraparte(registro);
    if (c.Encontrada) {
        MostrarContraparte(c.Nome, c.CNPJ);
        m_dbeSaldo->setFocus();
        return;
    }
    // An empty registration just clears the counterpart; the warning is kept for a typed number
    // that was not found.
    LimparContraparte();
    if (!registro.isEmpty())
        KVWindows::MessageBox(ContratoEstipuladoQuadro::MensagemNaoEncontrado(registro),
                              u"Registro ANS não encontrado"_s,
                              KVMsg::IconWarning);
}

void TFrmContratoEstipulado::dbeId_Operadora_ansExit()
{
    // Skips the lookup while the dialog is closing, since a number not found would raise a message
    // box.
    if (Fechando())
        return;
    if (!m_novo || RegistroDigitado().isEmpty())
        return;
    // The six-digit form is written back first because Pesquisar reads the registration again
    // instead of receiving it.
    Registro()->setText(ContratoEstipuladoQuadro::RegistroSeisDigitos(Registro()->text()));
    Pesquisar();
}

QStringList TFrmContratoEstipulado::Validar()
{
    return ContratoEstipuladoQuadro::Validar(m_novo, RegistroDigitado(), Valor(m_dbeSaldo));
}

void TFrmContratoEstipulado::Gravar()
{
    ContratoEstipuladoQuadro::Salvar(m_novo, m_id, RegistroDigitado(), Valor(m_dbeSaldo));
}
