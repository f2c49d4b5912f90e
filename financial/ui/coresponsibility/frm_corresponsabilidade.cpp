/*
 * Edits one entry of type Tipo, new or existing, and leaves lookup, validation and storage to
 * CorresponsabilidadeQuadro. Whether the constructor receives a Lancamento fixes m_novo, which
 * then decides if the registration is still normalised on leaving the field, and which goes along
 * to both Validar and Salvar.
 */
#include "financial/ui/coresponsibility/frm_corresponsabilidade.h"

#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

TFrmCorresponsabilidade::TFrmCorresponsabilidade(const QString &Tipo,
                                                 const TLancamentoCorresponsabilidade *Lancamento,
                                                 QWidget *parent)
    : TRegistroOperadoraDialog(u"dbeId_Operadora_ans"_s, {u"Registro Operadora:"_s, u"Nome:"_s, u"CNPJ:"_s}, parent),
      m_tipo(Tipo), m_novo(Lancamento == nullptr)
{
    setObjectName(u"TFrmCorresponsabilidade"_s);
    setWindowTitle(CorresponsabilidadeQuadro::TituloDialogo(Tipo));
    m_dbeSaldo = KVWidgets::Named(new QLineEdit(ClientArea()), u"dbeSaldo"_s);
    KVWindows::ConfigureDBEditMoney(m_dbeSaldo, u"###,###,###,###0.00"_s);
    Formulario()->addRow(u"Valor Faturamento:"_s, m_dbeSaldo);

    connect(Registro(), &QLineEdit::editingFinished, this, &TFrmCorresponsabilidade::dbeId_Operadora_ansExit);

    // Both fields are filled before Pesquisar, which reads the registration back from its field.
    // The call is needed here because setText does not emit editingFinished.
    if (Lancamento) {
        Registro()->setText(Lancamento->Id_Operadora_ANS);
        m_dbeSaldo->setText(Lancamento->Saldo.ToString(2));
        Pesquisar();
    }
    Abrir(Lancamento != nullptr, m_dbeSaldo);
}

void TFrmCorresponsabilidade::Pesquisar()
{
    const TContraparte c = CorresponsabilidadeQuadro::Contraparte(Registro()->text());
    MostrarContraparte(c.Nome, c.Encontrada ? c.CNPJ : QString());
    // An unknown number is wiped from a new entry. When editing it stays, or the dialog would lose
    // the registration it was opened with.
    if (!c.Encontrada && m_novo)
        Registro()->clear();
}

void TFrmCorresponsabilidade::dbeId_Operadora_ansExit()
{
    if (!m_novo)
        return;
    Registro()->setText(CorresponsabilidadeQuadro::RegistroSeisDigitos(Registro()->text()));
    Pesquisar();
}

QStringList TFrmCorresponsabilidade::Validar()
{
    return CorresponsabilidadeQuadro::Validar(m_novo, m_tipo, RegistroDigitado(), Valor(m_dbeSaldo));
}

void TFrmCorresponsabilidade::Gravar()
{
    CorresponsabilidadeQuadro::Salvar(m_novo, m_tipo, RegistroDigitado(), Valor(m_dbeSaldo));
}
