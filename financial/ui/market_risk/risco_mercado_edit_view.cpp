/*
 * Edits one market-risk line, from loading it to checking and saving it. The constructor builds
 * the fields and, for an existing id, fills them from the controller. On OK the base class calls
 * Conferir, which turns the fields into m_linha and validates it, and then Gravar, which saves
 * that same m_linha. The description label is more than display: its text is handed to the
 * validation, so it is looked up again whenever the account is set in code or checked.
 */
#include "financial/ui/market_risk/risco_mercado_edit_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/market_risk/risco_mercado_controller.h"
#include "financial/ui/market_risk/risco_mercado_conta_list_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TRiscoMercadoEditView::TRiscoMercadoEditView(qint64 Id, QWidget *parent) : TLinhaEditDialog(parent), RiscoMercadoId(Id)
{
    KVWidgets::Identify(
        this, u"TRiscoMercadoEditView"_s, u"Capital Baseado em Riscos - Risco de Mercado - ALM"_s, {620, 260});
    auto *form = new QFormLayout(ClientArea());
    auto *linhaConta = new QWidget(ClientArea());
    auto *h = new QHBoxLayout(linhaConta);
    h->setContentsMargins(0, 0, 0, 0);
    m_edtConta = KVWidgets::Named(new QLineEdit(linhaConta), u"edtConta"_s);
    KVCampoLimitado::Limitar(m_edtConta, 9, u"Conta"_s);
    m_edtConta->setMaximumWidth(110);
    // Keeps the typed account to digits; an empty field is still allowed and is left to the check
    // on OK.
    m_edtConta->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_edtConta));
    m_btnConta = KVWidgets::LookupButton(linhaConta, u"btnConta"_s);
    m_pnlDescricao = KVWidgets::Named(new QLabel(linhaConta), u"pnlDescricao"_s);
    m_pnlDescricao->setFrameShape(QFrame::StyledPanel);
    m_pnlDescricao->setMinimumWidth(320);
    h->addWidget(m_edtConta);
    h->addWidget(m_btnConta);
    h->addWidget(m_pnlDescricao, 1);
    m_edtValor = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtValor"_s);
    m_edtValor->setMaximumWidth(170);
    KVWindows::ConfigureDBEditMoney(m_edtValor, u"###,###,###,###0.00"_s);
    m_edtValor->setText(TKVCurrency().ToString(2));
    m_cbxSinal = KVWidgets::Named(new QComboBox(ClientArea()), u"cbxSinal"_s);
    // The first entry stands for no choice. Its text goes into the line like any other, so it is
    // up to Validar to tell it from a real sign; the indexer works the same way.
    m_cbxSinal->addItems({u"Selecione"_s, u"+"_s, u"-"_s});
    auto *linhaPrazo = new QWidget(ClientArea());
    auto *p = new QHBoxLayout(linhaPrazo);
    p->setContentsMargins(0, 0, 0, 0);
    m_edtPrazoMedio = KVWidgets::Named(new QLineEdit(linhaPrazo), u"edtPrazoMedio"_s);
    m_edtPrazoMedio->setMaximumWidth(80);
    p->addWidget(m_edtPrazoMedio);
    p->addWidget(new QLabel(u"(em meses)"_s, linhaPrazo));
    p->addStretch(1);
    m_cbxIndexador = KVWidgets::Named(new QComboBox(ClientArea()), u"cbxIndexador"_s);
    m_cbxIndexador->addItem(u"Selecione"_s);
    m_cbxIndexador->addItems(RiscoMercado::Indexadores());
    form->addRow(u"Conta"_s, linhaConta);
    form->addRow(u"Valor"_s, m_edtValor);
    form->addRow(u"Sinal"_s, m_cbxSinal);
    form->addRow(u"Prazo Médio"_s, linhaPrazo);
    form->addRow(u"Indexador"_s, m_cbxIndexador);

    // The account typed goes in as the starting point of the list. A cancelled list returns an
    // empty string, which btnContaClick takes as no change.
    EscolherConta = [this](const QString &conta) {
        TRiscoMercadoContaListView lista(this);
        lista.Conta = conta;
        return lista.exec() == QDialog::Accepted ? lista.Conta : QString();
    };
    connect(m_edtConta, &QLineEdit::editingFinished, this, &TRiscoMercadoEditView::ProcurarDescricao);
    connect(m_btnConta, &QToolButton::clicked, this, &TRiscoMercadoEditView::btnContaClick);

    // Ids from 0 up are existing lines; the default of -1 leaves the fields at their starting
    // values.
    if (RiscoMercadoId >= 0) {
        try {
            const std::unique_ptr<TRiscoMercadoEntity> e = TRiscoMercadoController().Find(RiscoMercadoId);
            m_edtConta->setText(e->Conta_Contabil);
            m_edtValor->setText(e->Valor.ToString(2));
            // The box is not editable, so setCurrentText with a text missing from its list leaves
            // "Selecione" chosen.
            m_cbxSinal->setCurrentText(e->Sinal);
            m_edtPrazoMedio->setText(QString::number(e->Prazo_Medio));
            m_cbxIndexador->setCurrentText(e->Indexador);
        } catch (const EKVError &e) {
            KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        }
    }
    // Setting the text in code does not emit editingFinished, so the description has to be looked
    // up by hand here.
    ProcurarDescricao();
    // Deferred to the event loop, so that the focus is set after the constructor has returned.
    // With m_edtConta as context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, m_edtConta, qOverload<>(&QWidget::setFocus));
}

void TRiscoMercadoEditView::ProcurarDescricao()
{
    try {
        m_pnlDescricao->setText(RiscoMercado::DescricaoConta(m_edtConta->text()));
    } catch (const EKVError &e) {
        // The mark replaces the description of the previous account, which would otherwise stay
        // beside the new one.
        m_pnlDescricao->setText(u"?"_s);
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

void TRiscoMercadoEditView::btnContaClick()
{
    // Without the list there is nothing to pick: the account typed is kept.
    if (const QString aviso = RiscoMercado::AvisoListaAusente(); !aviso.isEmpty()) {
        KVWindows::MessageBox(aviso + u" Digite a conta do plano de contas (até 9 dígitos); ela será aceita sem "
                                      "descrição."_s,
                              u"Contas"_s,
                              KVMsg::IconWarning);
        m_edtConta->setFocus();
        return;
    }
    // EscolherConta can be replaced from outside and may hold no function; that case counts as a
    // cancelled choice.
    const QString escolhida = EscolherConta ? EscolherConta(m_edtConta->text().trimmed()) : QString();
    if (escolhida.isEmpty())
        return;
    m_edtConta->setText(escolhida);
    ProcurarDescricao();
}

bool TRiscoMercadoEditView::Conferir()
{
    // Looked up again because Validar receives the label's text, which has to belong to the
    // account now in the field.
    ProcurarDescricao();
    // Starts from a fresh entity, so nothing from an earlier refused OK is carried over.
    m_linha = TRiscoMercadoEntity();
    TRiscoMercadoEntity &e = m_linha;
    e.Risco_Mercado_Id = RiscoMercadoId;
    e.Id_operadora = QuadroValor::OperadoraAtual();
    e.Id_Trimestre = QuadroValor::TrimestreAtual();
    e.Conta_Contabil = m_edtConta->text().trimmed();
    // Valor gives zero for text it cannot read, and the result is rounded to two decimals. The
    // unreadable text itself is caught separately below.
    e.Valor = Valor(m_edtValor).RoundTo(2);
    e.Sinal = m_cbxSinal->currentText();
    e.Prazo_Medio = RiscoMercado::PrazoEmMeses(m_edtPrazoMedio->text());
    e.Indexador = m_cbxIndexador->currentText();
    // A typed amount or term that is no number is said so, not taken for 0.
    RiscoMercado::TRiscoMercadoDigitado naoNumericos;
    // Needed just to call TryParse; its value is not used. With "abc" in the field, e.Valor is 0
    // and naoNumericos.Valor is "abc", so the check can tell it from a typed zero. An empty field
    // is not reported as unreadable.
    TKVCurrency lido;
    if (const QString valor = m_edtValor->text().trimmed(); !valor.isEmpty() && !TKVCurrency::TryParse(valor, lido))
        naoNumericos.Valor = valor;
    if (const QString prazo = m_edtPrazoMedio->text().trimmed(); !prazo.isEmpty() && !RiscoMercado::PrazoENumero(prazo))
        naoNumericos.Prazo = prazo;
    // An empty notice means that the account list is there. Validar gets that as a flag, so it can
    // tell an unknown account from one that could not be looked up.
    const QString semLista = RiscoMercado::AvisoListaAusente();
    const QStringList erros = RiscoMercado::Validar(e, m_pnlDescricao->text(), semLista.isEmpty(), naoNumericos);
    if (!erros.isEmpty()) {
        KVWindows::MessageBox(erros.join(u'\n'), u"Atenção"_s, KVMsg::IconWarning);
        return false;
    }
    // This is a notice and not an error: it comes after the checks have passed and does not stop
    // the save.
    if (!semLista.isEmpty())
        KVWindows::MessageBox(RiscoMercado::AvisoContasSemLista(semLista) +
                                  u"\n\nA conta %1 foi aceita sem descrição."_s.arg(e.Conta_Contabil),
                              u"Atenção"_s,
                              KVMsg::IconWarning);
    return true;
}

// Saves the line that Conferir built, not the fields, so Conferir must have run first.
void TRiscoMercadoEditView::Gravar() { RiscoMercado::Salvar(m_linha); }

void TRiscoMercadoEditView::MostrarFalhaAoGravar(const std::exception &erro)
{
    KVWindows::MessageBox(QString::fromUtf8(erro.what()), windowTitle(), KVMsg::IconStop);
}
