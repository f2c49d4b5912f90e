/*
 * Edits one contract, new or stored, through an entity that the dialog owns. SetParams fills the
 * entity and copies it to the editors, Pesquisar shows the counterpart of the typed registration,
 * Validar copies the editors back to the entity and Gravar stores it. Gravar reads no editor, so
 * Validar has to run before it. An m_contratoId of -1 marks a new contract throughout.
 */
#include "financial/ui/contracts/contrato_edit_view.h"

#include "entities/quadros/contrato_entity.h"
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "financial/contracts/contrato_quadro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

using namespace Qt::StringLiterals;

TContratoEditView::TContratoEditView(QWidget *parent)
    : TRegistroOperadoraDialog(u"dbeRegistro_Ans"_s, {u"Registro ANS"_s, u"Nome"_s, u"CNPJ"_s}, parent),
      m_entity(std::make_unique<TContratoEntity>())
{
    setObjectName(u"TContratoEditView"_s);
    setWindowTitle(u"Contrato"_s);
    m_dbeQuantidadeVida = KVWidgets::Named(new QLineEdit(ClientArea()), u"dbeQuantidade_Vida"_s);
    m_dbeQuantidadeVida->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dbeValor = KVWidgets::Named(new QLineEdit(ClientArea()), u"dbeValor"_s);
    KVWindows::ConfigureDBEditMoney(m_dbeValor, u"###,###,###,###0.00"_s);
    Formulario()->addRow(u"Quantidade de Vidas"_s, m_dbeQuantidadeVida);
    Formulario()->addRow(u"Valor"_s, m_dbeValor);
    // editingFinished comes from Enter as well as from leaving the field, so both normalise the
    // registration and start the lookup.
    connect(Registro(), &QLineEdit::editingFinished, this, &TContratoEditView::dbeRegistro_AnsExit);
}

TContratoEditView::~TContratoEditView() = default;

void TContratoEditView::SetParams(qint64 ContratoId, const QString &TipoContrato)
{
    m_contratoId = ContratoId;
    m_tipoContrato = TipoContrato;
    // A stored contract overrides the type passed in. A new one starts from an empty entity and
    // takes the operator and quarter from the application variables, as the dialog has no editor
    // for them.
    if (m_contratoId != -1) {
        m_entity = TContratoDAO().GetById(m_contratoId);
        m_tipoContrato = m_entity->AsString(u"TipoContrato"_s);
    } else {
        m_entity = std::make_unique<TContratoEntity>();
        TKVApplication *app = TKVApplication::GetInstance();
        m_entity->SetValue(u"IdOperadora"_s, app->GetVar(KVAppVars::IdOperadora).toString());
        m_entity->SetValue(u"IdTrimestre"_s, app->GetVar(KVAppVars::IdTrimestre).toString());
        m_entity->SetValue(u"TipoContrato"_s, m_tipoContrato);
    }
    setWindowTitle(ContratoQuadro::Titulo(m_tipoContrato));
    Registro()->setText(m_entity->AsString(u"REgistroAns"_s));
    const int vidas = m_entity->AsInteger(u"QuantidadeVida"_s);
    // Zero lives and a zero amount are shown as empty fields. Validar turns empty lives back into
    // 0.
    m_dbeQuantidadeVida->setText(vidas == 0 ? QString() : QString::number(vidas));
    const TKVCurrency valor = m_entity->AsCurrency(u"Valor"_s);
    m_dbeValor->setText(valor.IsZero() ? QString() : valor.ToString(2));
    // The lookup reads the registration editor, so it comes after the text is set. It fills in the
    // name and CNPJ of a stored contract.
    if (m_contratoId != -1)
        Pesquisar();
    Abrir(m_contratoId != -1, m_dbeQuantidadeVida);
}

// Shows the counterpart and moves on to the lives when the registration is known, and otherwise
// clears the old name and CNPJ. The warning is kept for a registration typed into a new contract:
// an empty field or a stored contract without a match stays silent.
void TContratoEditView::Pesquisar()
{
    const QString registro = RegistroDigitado();
    const TContraparte c = ContratoEstipuladoQuadro::Contraparte(registro);
    if (c.Encontrada) {
        MostrarContraparte(c.Nome, c.CNPJ);
        m_dbeQuantidadeVida->setFocus();
        return;
    }
    LimparContraparte();
    if (!registro.isEmpty() && m_contratoId == -1)
        KVWindows::MessageBox(ContratoEstipuladoQuadro::MensagemNaoEncontrado(registro),
                              u"Registro ANS não encontrado"_s,
                              KVMsg::IconWarning);
}

void TContratoEditView::dbeRegistro_AnsExit()
{
    // Closing the dialog also takes the focus from the field, and the lookup must not open a
    // message box at that moment.
    if (Fechando())
        return;
    if (m_contratoId != -1 || RegistroDigitado().isEmpty())
        return;
    // Normalised before the search, because Pesquisar reads the registration back from the editor.
    Registro()->setText(ContratoEstipuladoQuadro::RegistroSeisDigitos(Registro()->text()));
    Pesquisar();
}

QStringList TContratoEditView::Validar()
{
    const TKVCurrency valor = Valor(m_dbeValor);
    bool ok = false;
    // The Brazilian locale accepts a grouped number: 12.345 is read as 12345. Text it rejects gets
    // a plain conversion, which gives 0 when that fails too, as with an empty field.
    int vidas = QLocale(QLocale::Portuguese, QLocale::Brazil).toInt(m_dbeQuantidadeVida->text().trimmed(), &ok);
    if (!ok)
        vidas = m_dbeQuantidadeVida->text().trimmed().toInt();
    // The entity is filled before the check because ContratoQuadro judges the entity and not the
    // editors. Values that do not pass remain in it until the next call overwrites them.
    m_entity->SetValue(u"REgistroAns"_s, RegistroDigitado());
    m_entity->SetValue(u"QuantidadeVida"_s, vidas);
    m_entity->SetValue(u"Valor"_s, valor.RoundTo(2));
    return ContratoQuadro::Validar(m_contratoId == -1, *m_entity);
}

void TContratoEditView::Gravar()
{
    if (m_contratoId == -1)
        TContratoDAO().Insert(*m_entity);
    else
        TContratoDAO().Update(*m_entity);
}
