#include "financial/ui/market_risk/risco_mercado_edit_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/market_risk/risco_mercado_conta_dao.h"
#include "financial/market_risk/risco_mercado_controller.h"
#include "financial/ui/market_risk/risco_mercado_conta_list_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TRiscoMercadoEditView::TRiscoMercadoEditView(qint64 Id, QWidget *parent) : TKVfrmDialog(parent), RiscoMercadoId(Id)
{
    setObjectName(u"TRiscoMercadoEditView"_s);
    setWindowTitle(u"Capital Baseado em Riscos - Risco de Mercado - ALM"_s);
    resize(620, 260);
    auto *form = new QFormLayout(ClientArea());
    auto *linhaConta = new QWidget(ClientArea());
    auto *h = new QHBoxLayout(linhaConta);
    h->setContentsMargins(0, 0, 0, 0);
    edtConta = new QLineEdit(linhaConta);
    edtConta->setObjectName(u"edtConta"_s);
    edtConta->setMaxLength(9);
    edtConta->setMaximumWidth(110);
    edtConta->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}"_s), edtConta));
    btnConta = new QToolButton(linhaConta);
    btnConta->setObjectName(u"btnConta"_s);
    btnConta->setText(u"..."_s);
    pnlDescricao = new QLabel(linhaConta);
    pnlDescricao->setObjectName(u"pnlDescricao"_s);
    pnlDescricao->setFrameShape(QFrame::StyledPanel);
    pnlDescricao->setMinimumWidth(320);
    h->addWidget(edtConta);
    h->addWidget(btnConta);
    h->addWidget(pnlDescricao, 1);
    edtValor = new QLineEdit(ClientArea());
    edtValor->setObjectName(u"edtValor"_s);
    edtValor->setMaximumWidth(170);
    KVWindows::ConfigureDBEditMoney(edtValor, u"###,###,###,###0.00"_s);
    edtValor->setText(TKVCurrency().ToString(2));
    cbxSinal = new QComboBox(ClientArea());
    cbxSinal->setObjectName(u"cbxSinal"_s);
    cbxSinal->addItems({u"Selecione"_s, u"+"_s, u"-"_s});
    auto *linhaPrazo = new QWidget(ClientArea());
    auto *p = new QHBoxLayout(linhaPrazo);
    p->setContentsMargins(0, 0, 0, 0);
    edtPrazoMedio = new QLineEdit(linhaPrazo);
    edtPrazoMedio->setObjectName(u"edtPrazoMedio"_s);
    edtPrazoMedio->setMaximumWidth(80);
    p->addWidget(edtPrazoMedio);
    p->addWidget(new QLabel(u"(em meses)"_s, linhaPrazo));
    p->addStretch(1);
    cbxIndexador = new QComboBox(ClientArea());
    cbxIndexador->setObjectName(u"cbxIndexador"_s);
    cbxIndexador->addItem(u"Selecione"_s);
    cbxIndexador->addItems(RiscoMercado::Indexadores());
    form->addRow(u"Conta"_s, linhaConta);
    form->addRow(u"Valor"_s, edtValor);
    form->addRow(u"Sinal"_s, cbxSinal);
    form->addRow(u"Prazo Médio"_s, linhaPrazo);
    form->addRow(u"Indexador"_s, cbxIndexador);

    EscolherConta = [this](const QString &conta) {
        TRiscoMercadoContaListView lista(this);
        lista.setAttribute(Qt::WA_DeleteOnClose, false);
        lista.Conta = conta;
        return lista.exec() == QDialog::Accepted ? lista.Conta : QString();
    };
    connect(edtConta, &QLineEdit::editingFinished, this, &TRiscoMercadoEditView::ProcurarDescricao);
    connect(btnConta, &QToolButton::clicked, this, &TRiscoMercadoEditView::btnContaClick);

    if (RiscoMercadoId >= 0) {
        try {
            const std::unique_ptr<TRiscoMercadoEntity> e = TRiscoMercadoController().Find(RiscoMercadoId);
            edtConta->setText(e->Conta_Contabil);
            edtValor->setText(e->Valor.ToString(2));
            cbxSinal->setCurrentText(e->Sinal);
            edtPrazoMedio->setText(QString::number(e->Prazo_Medio));
            cbxIndexador->setCurrentText(e->Indexador);
        } catch (const EKVError &e) {
            KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        }
    }
    ProcurarDescricao();
    QTimer::singleShot(0, edtConta, qOverload<>(&QWidget::setFocus));
}

void TRiscoMercadoEditView::ProcurarDescricao()
{
    TRiscoMercadoContaEntity conta;
    conta.Conta = edtConta->text().trimmed();
    pnlDescricao->setText(!conta.Conta.isEmpty() && TRiscoMercadoContaController().LoadByConta(conta) ? conta.Descricao
                                                                                                       : u"?"_s);
}

void TRiscoMercadoEditView::btnContaClick()
{
    const QString escolhida = EscolherConta ? EscolherConta(edtConta->text().trimmed()) : QString();
    if (escolhida.isEmpty())
        return;
    edtConta->setText(escolhida);
    ProcurarDescricao();
}

void TRiscoMercadoEditView::btnOKClick()
{
    ProcurarDescricao();
    TRiscoMercadoEntity e;
    e.Risco_Mercado_Id = RiscoMercadoId;
    e.Id_operadora = QuadroValor::OperadoraAtual();
    e.Id_Trimestre = QuadroValor::TrimestreAtual();
    e.Conta_Contabil = edtConta->text().trimmed();
    TKVCurrency valor;
    if (!TKVCurrency::TryParse(edtValor->text(), valor))
        valor = TKVCurrency();
    e.Valor = valor.RoundTo(2);
    e.Sinal = cbxSinal->currentText();
    e.Prazo_Medio = RiscoMercado::PrazoEmMeses(edtPrazoMedio->text());
    e.Indexador = cbxIndexador->currentText();
    const QStringList erros = RiscoMercado::Validar(e, pnlDescricao->text());
    if (!erros.isEmpty()) {
        KVWindows::MessageBox(erros.join(u'\n'), u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    try {
        if (RiscoMercadoId < 0)
            TRiscoMercadoDAO().Insert(e);
        else
            TRiscoMercadoDAO().Update(e);
    } catch (const EKVError &erro) {
        KVWindows::MessageBox(erro.message(), windowTitle(), KVMsg::IconStop);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
