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

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

TFrmIntercambioEventual::TFrmIntercambioEventual(const QVariantMap &linha, const QString &tipo, QWidget *parent)
    : TKVfrmDialog(parent), m_linha(linha), m_tipo(tipo), m_inserindo(linha.isEmpty())
{
    setObjectName(u"TFrmIntercambioEventual"_s);
    setWindowTitle(u"Intercâmbio Eventual"_s);
    auto *form = new QFormLayout(ClientArea());
    form->addRow(u"Registro ANS:"_s, IntercambioJanela::EditComBotao(ClientArea(), dbeRegistroOperadora,
                                                                     btnRegistroOperadora, u"dbeRegistroOperadora"_s));
    dbeRegistroOperadora->setMaxLength(6);
    dbeNome = new QLineEdit(u"?"_s, ClientArea());
    dbeNome->setObjectName(u"dbeNome"_s);
    dbeNome->setReadOnly(true);
    dbeNome->setMinimumWidth(360);
    form->addRow(u"Nome:"_s, dbeNome);
    dbeCNPJ = new QLineEdit(u"?"_s, ClientArea());
    dbeCNPJ->setObjectName(u"dbeCNPJ"_s);
    dbeCNPJ->setReadOnly(true);
    form->addRow(u"CNPJ:"_s, dbeCNPJ);
    edtSaldoIntercambio = new QLineEdit(ClientArea());
    edtSaldoIntercambio->setObjectName(u"edtSaldoIntercambio"_s);
    edtSaldoIntercambio->setAlignment(Qt::AlignRight);
    form->addRow(u"Saldo:"_s, edtSaldoIntercambio);
    cxDBDateEdit1 = new QDateEdit(ClientArea());
    cxDBDateEdit1->setObjectName(u"cxDBDateEdit1"_s);
    cxDBDateEdit1->setDisplayFormat(u"dd/MM/yyyy"_s);
    cxDBDateEdit1->setCalendarPopup(true);
    cxDBDateEdit1->setDate(QDate::currentDate());
    form->addRow(u"Data de Vencimento:"_s, cxDBDateEdit1);
    cbTipo = new QComboBox(ClientArea());
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({u"Hospitalar"_s, u"Odontológico"_s});
    form->addRow(u"Tipo:"_s, cbTipo);

    connect(dbeRegistroOperadora, &QLineEdit::editingFinished, this, &TFrmIntercambioEventual::BuscarOperadora);
    connect(btnRegistroOperadora, &QToolButton::clicked, this, [this] {
        const QString escolhido = TFOLTRAPesquisa::OperadoraANS();
        if (!escolhido.isEmpty())
            dbeRegistroOperadora->setText(escolhido);
        BuscarOperadora();
    });
}

void TFrmIntercambioEventual::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    setWindowTitle(m_tipo == u"R"_s ? u"Intercâmbio Eventual a RECEBER"_s : u"Intercâmbio Eventual a PAGAR"_s);
    // A row without cover becomes hospital.
    cbTipo->setCurrentIndex(m_linha.value(u"tipocobertura"_s).toString() == u"O"_s ? 1 : 0);
    if (m_inserindo) {
        edtSaldoIntercambio->setText(u"0,00"_s);
        dbeRegistroOperadora->setFocus();
    } else {
        dbeRegistroOperadora->setText(m_linha.value(u"registrooperadora"_s).toString());
        edtSaldoIntercambio->setText(QuadroValor::FromField(m_linha.value(u"saldointercambio"_s)).ToString(2));
        cxDBDateEdit1->setDate(m_linha.value(u"datavencimento"_s).toDate());
        dbeRegistroOperadora->setReadOnly(true);
        btnRegistroOperadora->hide();
        cbTipo->setFocus();
    }
    BuscarOperadora();
}

void TFrmIntercambioEventual::BuscarOperadora()
{
    TTB_Operadora registro;
    registro.DAL().LoadByOperadoraID(registro.Model(), dbeRegistroOperadora->text().trimmed());
    if (KVString::Empty(registro.Model().AsString(u"Id_operadora"_s))) {
        dbeNome->setText(u"?"_s);
        dbeCNPJ->clear();
        return;
    }
    dbeNome->setText(registro.Model().AsString(u"Nome"_s));
    dbeCNPJ->setText(KVString::FormatMask(registro.Model().AsString(u"cpf_cnpj"_s), TFormatMask::fmCNPJ));
}

void TFrmIntercambioEventual::btnOKClick()
{
    TIntercambio_Eventual facade;
    TIntercambio_EventualModel &model = facade.Model();
    model.SetValue(u"Tipo"_s, m_tipo);
    model.SetValue(u"registroOperadora"_s, dbeRegistroOperadora->text().trimmed());
    model.SetValue(u"dataVencimento"_s, cxDBDateEdit1->date());
    model.SetValue(u"tipoCobertura"_s, cbTipo->currentIndex() == 1 ? u"O"_s : u"H"_s);
    TKVAlertList &alertas = facade.BLL().GetAlertList();
    try {
        model.SetValue(u"saldoIntercambio"_s, ValorDigitado::Ler(edtSaldoIntercambio->text()).ToDouble());
    } catch (const EKVError &e) {
        alertas.AddError(e.message());
    }
    const QDate vencimentoAnterior = m_linha.value(u"datavencimento"_s).toDate();
    facade.BLL().Editando = !m_inserindo;
    facade.BLL().VencimentoEditado = vencimentoAnterior;
    facade.BLL().IsValid(model, false);
    if (m_inserindo && facade.DAL().ExisteLancMesmaDTVencimentoEOperadora(model))
        alertas.AddError(u"Já existe lançamento com mesmo Registro ANS e Data de Vencimento.\nRegistro ANS: "_s
                         + KVString::FormatMask(model.AsString(u"registroOperadora"_s), TFormatMask::fmRegistroANS)
                         + u"     Data Vencimento: "_s + cxDBDateEdit1->date().toString(u"dd/MM/yyyy"_s));
    if (alertas.Count() > 0) {
        IntercambioJanela::MostrarAlertas(alertas);
        return;
    }
    try {
        facade.DAL().Gravar(model, m_inserindo, vencimentoAnterior);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s,
                              KVMsg::IconStop);
        return;
    }
    if (AoGravar)
        AoGravar(model.AsString(u"registroOperadora"_s));
    done(KVModalResult::mrOk);
}
