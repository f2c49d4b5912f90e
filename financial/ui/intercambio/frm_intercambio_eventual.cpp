/*
 * Edits one eventual intercâmbio row: operator, balance, due date and kind of cover. FirstShow
 * loads the row or the starting values, and BuscarOperadora shows the name and CNPJ that belong to
 * the code. Conferir builds a new facade, fills its model and gathers the alerts; Gravar then
 * saves through that same facade, so it needs a Conferir that came before it and succeeded. The
 * due date the row had when opened is used in both steps, since the user may change it.
 */
#include "financial/ui/intercambio/frm_intercambio_eventual.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/reference/tb_operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// An empty linha means a new row. m_tipo is the direction, receivable or payable, and is not what
// m_cbTipo shows, which is the cover.
TFrmIntercambioEventual::TFrmIntercambioEventual(const QVariantMap &linha, const QString &tipo, QWidget *parent)
    : TLinhaEditDialog(parent), m_linha(linha), m_tipo(tipo), m_inserindo(linha.isEmpty())
{
    setObjectName(u"TFrmIntercambioEventual"_s);
    setWindowTitle(u"Intercâmbio Eventual"_s);
    auto *form = new QFormLayout(ClientArea());
    form->addRow(u"Registro ANS:"_s,
                 IntercambioJanela::EditComBotao(ClientArea(),
                                                 m_dbeRegistroOperadora,
                                                 m_btnRegistroOperadora,
                                                 u"dbeRegistroOperadora"_s,
                                                 u"btnRegistroOperadora"_s));
    KVCampoLimitado::Limitar(m_dbeRegistroOperadora, 6);
    m_dbeNome = KVWidgets::Named(new QLineEdit(u"?"_s, ClientArea()), u"dbeNome"_s);
    m_dbeNome->setReadOnly(true);
    m_dbeNome->setMinimumWidth(360);
    form->addRow(u"Nome:"_s, m_dbeNome);
    m_dbeCNPJ = KVWidgets::Named(new QLineEdit(u"?"_s, ClientArea()), u"dbeCNPJ"_s);
    m_dbeCNPJ->setReadOnly(true);
    form->addRow(u"CNPJ:"_s, m_dbeCNPJ);
    m_edtSaldoIntercambio = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtSaldoIntercambio"_s);
    m_edtSaldoIntercambio->setAlignment(Qt::AlignRight);
    form->addRow(u"Saldo:"_s, m_edtSaldoIntercambio);
    m_cxDBDateEdit1 = KVWidgets::Named(new QDateEdit(ClientArea()), u"cxDBDateEdit1"_s);
    m_cxDBDateEdit1->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_cxDBDateEdit1->setCalendarPopup(true);
    // A new row keeps today's date, because FirstShow sets the date just for an existing one.
    m_cxDBDateEdit1->setDate(QDate::currentDate());
    form->addRow(u"Data de Vencimento:"_s, m_cxDBDateEdit1);
    m_cbTipo = KVWidgets::Named(new QComboBox(ClientArea()), u"cbTipo"_s);
    m_cbTipo->addItems({u"Hospitalar"_s, u"Odontológico"_s});
    form->addRow(u"Tipo:"_s, m_cbTipo);

    connect(m_dbeRegistroOperadora, &QLineEdit::editingFinished, this, &TFrmIntercambioEventual::BuscarOperadora);
    // Cancelling the search leaves the typed code, and the lookup runs again either way.
    connect(m_btnRegistroOperadora, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS();
        if (!escolhido.isEmpty())
            m_dbeRegistroOperadora->setText(escolhido);
        BuscarOperadora();
    });
}

// Loads the fields and sets what may be edited. The operator of an existing row is fixed: its code
// is read-only and the search button hidden, so the focus goes to the cover instead.
void TFrmIntercambioEventual::FirstShow()
{
    setWindowTitle(m_tipo == u"R"_s ? u"Intercâmbio Eventual a RECEBER"_s : u"Intercâmbio Eventual a PAGAR"_s);
    // A row without cover becomes hospital.
    m_cbTipo->setCurrentIndex(m_linha.value(u"tipocobertura"_s).toString() == u"O"_s ? 1 : 0);
    if (m_inserindo) {
        m_edtSaldoIntercambio->setText(u"0,00"_s);
        m_dbeRegistroOperadora->setFocus();
    } else {
        m_dbeRegistroOperadora->setText(m_linha.value(u"registrooperadora"_s).toString());
        m_edtSaldoIntercambio->setText(QuadroValor::FromField(m_linha.value(u"saldointercambio"_s)).ToString(2));
        m_cxDBDateEdit1->setDate(m_linha.value(u"datavencimento"_s).toDate());
        m_dbeRegistroOperadora->setReadOnly(true);
        m_btnRegistroOperadora->hide();
        m_cbTipo->setFocus();
    }
    // Runs for a new row too.
    BuscarOperadora();
}

// Refreshes the name and CNPJ from the code. Both are display only: Conferir reads the code from
// its own field and takes nothing from these two.
void TFrmIntercambioEventual::BuscarOperadora()
{
    TTB_Operadora registro;
    registro.DAL().LoadByOperadoraID(registro.Model(), m_dbeRegistroOperadora->text().trimmed());
    // Not found gives "?" as the name and no CNPJ, while the typed code stays so the user can
    // correct it.
    if (KVString::Empty(registro.Model().AsString(u"Id_operadora"_s))) {
        m_dbeNome->setText(u"?"_s);
        m_dbeCNPJ->clear();
        return;
    }
    m_dbeNome->setText(registro.Model().AsString(u"Nome"_s));
    m_dbeCNPJ->setText(KVString::FormatMask(registro.Model().AsString(u"cpf_cnpj"_s), TFormatMask::fmCNPJ));
}

// Fills a model from the fields, validates it and returns true when no alert came up.
bool TFrmIntercambioEventual::Conferir()
{
    // A new facade on each OK drops the values and alerts of an earlier try. It is kept in a
    // member because Gravar uses its model.
    m_facade = std::make_unique<TIntercambio_Eventual>();
    TIntercambio_Eventual &facade = *m_facade;
    TIntercambio_EventualModel &model = facade.Model();
    model.SetValue(u"Tipo"_s, m_tipo);
    model.SetValue(u"registroOperadora"_s, m_dbeRegistroOperadora->text().trimmed());
    model.SetValue(u"dataVencimento"_s, m_cxDBDateEdit1->date());
    // The second combo entry is "O" and everything else is saved as "H", the same mapping
    // FirstShow applies when loading.
    model.SetValue(u"tipoCobertura"_s, m_cbTipo->currentIndex() == 1 ? u"O"_s : u"H"_s);
    // A reference to the list of the facade's BLL, so the messages added here go into that list
    // and not into a copy.
    TKVAlertList &alertas = facade.BLL().GetAlertList();
    try {
        model.SetValue(u"saldoIntercambio"_s, ValorDigitado::Ler(m_edtSaldoIntercambio->text()));
    } catch (const EKVError &e) {
        // An unreadable balance is noted and the checks go on, so one OK can report several
        // problems.
        alertas.AddError(e.message());
    }
    // Taken from the row as opened, not from the date field. For a new row the map is empty and
    // this is a null date.
    const QDate vencimentoAnterior = m_linha.value(u"datavencimento"_s).toDate();
    // Editando and VencimentoEditado have to be set before IsValid, which is called on the same
    // BLL.
    facade.BLL().Editando = !m_inserindo;
    facade.BLL().VencimentoEditado = vencimentoAnterior;
    facade.BLL().IsValid(model, false);
    // Asked just for a new row; for an edit the condition stops at m_inserindo and the search for
    // an equal operator and due date is not made.
    if (m_inserindo && facade.DAL().ExisteLancMesmaDTVencimentoEOperadora(model))
        alertas.AddError(u"Já existe lançamento com mesmo Registro ANS e Data de Vencimento.\nRegistro ANS: "_s +
                         KVString::FormatMask(model.AsString(u"registroOperadora"_s), TFormatMask::fmRegistroANS) +
                         u"     Data Vencimento: "_s + m_cxDBDateEdit1->date().toString(u"dd/MM/yyyy"_s));
    if (alertas.Count() > 0) {
        IntercambioJanela::MostrarAlertas(alertas);
        return false;
    }
    return true;
}

// Saves the model that Conferir checked.
void TFrmIntercambioEventual::Gravar()
{
    TIntercambio_EventualModel &model = m_facade->Model();
    // The old due date goes along with the new one in the model. If a row due on the 10th is moved
    // to the 15th, the model holds the 15th and this argument the 10th.
    m_facade->DAL().Gravar(model, m_inserindo, m_linha.value(u"datavencimento"_s).toDate());
    // Told after the save, so an exception from Gravar skips it. It receives the operator's code,
    // and may be left unset.
    if (AoGravar)
        AoGravar(model.AsString(u"registroOperadora"_s));
}
