#include "financial/ui/intercambio/frm_intercambio_eventual_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/intercambio/frm_importar_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_intercambio_eventual_a_faturar.h"
#include "financial/ui/intercambio/intercambio_grade.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "reports/intercambio/rpt_intercambio_eventual.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

std::vector<TKVGridColumn> colunasEventual(bool aFaturar)
{
    TKVGridColumn registro, cobertura, nome, saldo, vencimento;
    registro.caption = u"Registro ANS"_s;
    registro.fieldName = u"registrooperadora"_s;
    registro.editor = TKVColumnEditor::Mask;
    registro.mask = u"#####-#;0; "_s;
    cobertura.caption = u"Cobertura"_s;
    cobertura.fieldName = u"tipocobertura"_s;
    cobertura.alignment = Qt::AlignCenter;
    cobertura.headerAlignment = Qt::AlignCenter;
    nome.caption = u"Nome"_s;
    nome.fieldName = u"nome"_s;
    nome.minWidth = 360;
    saldo.caption = u"Saldo"_s;
    saldo.fieldName = u"saldointercambio"_s;
    saldo.editor = TKVColumnEditor::Currency;
    vencimento.caption = u"Data Vencimento"_s;
    vencimento.fieldName = u"datavencimento"_s;
    vencimento.minWidth = 100;
    if (aFaturar)
        return {cobertura, saldo};
    return {registro, cobertura, nome, saldo, vencimento};
}

} // namespace

TFrmIntercambioEventualView::TFrmIntercambioEventualView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(u"TFrmIntercambioEventualView"_s);
    setWindowTitle(u"Intercâmbio Eventual"_s);
    QVBoxLayout *raiz = nullptr;
    barra = IntercambioJanela::Barra(this, raiz);
    alIncluir = IntercambioJanela::Acao(barra, this, u"Novo"_s, u"alIncluir"_s);
    alEditar = IntercambioJanela::Acao(barra, this, u"Editar"_s, u"alEditar"_s);
    alExcluir = IntercambioJanela::Acao(barra, this, u"Excluir"_s, u"alExcluir"_s);
    barra->addSeparator();
    alImportar = IntercambioJanela::Acao(barra, this, u"Importar"_s, u"alImportar"_s);
    alImprimir = IntercambioJanela::Acao(barra, this, u"Imprimir"_s, u"alImprimir"_s);

    auto *topo = new QWidget(this);
    auto *h = new QHBoxLayout(topo);
    rdgReceberEventual = new QRadioButton(u"A Receber"_s, topo);
    rdgPagarEventual = new QRadioButton(u"A Pagar"_s, topo);
    rdgAFaturar = new QRadioButton(u"A Faturar"_s, topo);
    rdgReceberEventual->setObjectName(u"rdgReceberEventual"_s);
    rdgPagarEventual->setObjectName(u"rdgPagarEventual"_s);
    rdgAFaturar->setObjectName(u"rdgAFaturar"_s);
    rdgReceberEventual->setChecked(true);
    for (QRadioButton *r : {rdgReceberEventual, rdgPagarEventual, rdgAFaturar})
        h->addWidget(r);
    h->addSpacing(24);
    auto *contas = new QGroupBox(u"Contas: "_s, topo);
    auto *hc = new QVBoxLayout(contas);
    lblContasReceber = new QLabel(contas);
    lblContasPagar = new QLabel(contas);
    lblContasReceber->setObjectName(u"lblContasReceber"_s);
    lblContasPagar->setObjectName(u"lblContasPagar"_s);
    hc->addWidget(lblContasReceber);
    hc->addWidget(lblContasPagar);
    h->addWidget(contas, 1);
    raiz->addWidget(topo);

    grdEventual = new TIntercambioGrade(this);
    raiz->addWidget(grdEventual, 1);
    resize(900, 560);

    connect(rdgReceberEventual, &QRadioButton::clicked, this, [this] { Carregar(u"R"_s); });
    connect(rdgPagarEventual, &QRadioButton::clicked, this, [this] { Carregar(u"P"_s); });
    connect(rdgAFaturar, &QRadioButton::clicked, this, [this] { Carregar(u"F"_s); });
    connect(grdEventual->cxGrid, &QTableView::doubleClicked, this, [this] {
        if (alEditar->isEnabled())
            Editar();
    });
    connect(alIncluir, &QAction::triggered, this, &TFrmIntercambioEventualView::Novo);
    connect(alEditar, &QAction::triggered, this, &TFrmIntercambioEventualView::Editar);
    connect(alExcluir, &QAction::triggered, this, &TFrmIntercambioEventualView::Excluir);
    connect(alImportar, &QAction::triggered, this, [this] {
        auto *dialogo = new TFrmImportarIntercambioEventual(this);
        QString tipo = TipoAtivo();
        dialogo->AoImportar = [&tipo](const QString &t) { tipo = t; };
        if (ExecutarDialogo(*dialogo) == KVModalResult::mrOk)
            Carregar(tipo);
    });
    connect(alImprimir, &QAction::triggered, this, [this] {
        IntercambioJanela::Executar([] { TRptIntercambioEventual().Imprimir(); }, windowTitle(), KVMsg::IconWarning);
    });
    atualizarAcoes();
}

void TFrmIntercambioEventualView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    FID_Operadora = QuadroValor::OperadoraAtual();
    FID_Trimestre = QuadroValor::TrimestreAtual();
    lblContasReceber->setText(u"A Receber: "_s + IntercambioEventual::ContasReceber(FID_Trimestre));
    lblContasPagar->setText(u"A Pagar: "_s + IntercambioEventual::ContasPagar());
    Carregar(TipoAtivo());
}

QString TFrmIntercambioEventualView::TipoAtivo() const
{
    return rdgAFaturar->isChecked() ? u"F"_s : rdgPagarEventual->isChecked() ? u"P"_s : u"R"_s;
}

void TFrmIntercambioEventualView::Carregar(const QString &tipo, const QString &registro)
{
    (tipo == u"F"_s ? rdgAFaturar : tipo == u"P"_s ? rdgPagarEventual : rdgReceberEventual)->setChecked(true);
    grdEventual->SetColunas(colunasEventual(tipo == u"F"_s), tipo == u"F"_s ? QString() : u"saldointercambio"_s);
    TKVQueryPtr q = KVData::CreateQuery(
        u"select intercambio_eventual.*, tb_operadora.nome as nome from intercambio_eventual"
        u" left join tb_operadora on intercambio_eventual.registrooperadora = tb_operadora.id_operadora"
        u" where intercambio_eventual.id_operadora = :pid_operadora and intercambio_eventual.id_trimestre = :pid_trimestre"
        u" and intercambio_eventual.tipo = :ptipo order by tb_operadora.nome, intercambio_eventual.datavencimento"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, tipo);
    q->Open(u"ler o intercâmbio eventual"_s);
    grdEventual->Carregar(*q, {u"registrooperadora"_s, u"datavencimento"_s});
    if (!registro.isEmpty())
        for (int r = 0; r < grdEventual->RowCount(); ++r)
            if (grdEventual->Linha(r).value(u"registrooperadora"_s).toString().startsWith(registro)) {
                grdEventual->SetLinhaAtual(r);
                break;
            }
    atualizarAcoes();
}

void TFrmIntercambioEventualView::atualizarAcoes()
{
    const bool temLinhas = grdEventual->RowCount() > 0;
    for (QAction *a : {alEditar, alExcluir, alImprimir})
        a->setEnabled(temLinhas);
}

void TFrmIntercambioEventualView::abrir(bool novo)
{
    const QString tipo = TipoAtivo();
    const QVariantMap linha = novo ? QVariantMap() : grdEventual->LinhaAtual();
    if (tipo == u"F"_s) {
        auto *dialogo = new TFrmIntercambioEventualAFaturar(novo ? -1 : linha.value(u"id"_s).toInt(), this);
        if (ExecutarDialogo(*dialogo) == KVModalResult::mrOk)
            Carregar(tipo);
        return;
    }
    auto *dialogo = new TFrmIntercambioEventual(linha, tipo, this);
    QString registro;
    dialogo->AoGravar = [&registro](const QString &r) { registro = r; };
    if (ExecutarDialogo(*dialogo) == KVModalResult::mrOk)
        Carregar(tipo, registro);
}

void TFrmIntercambioEventualView::Novo()
{
    abrir(true);
}

void TFrmIntercambioEventualView::Editar()
{
    if (!grdEventual->LinhaAtual().isEmpty())
        abrir(false);
}

void TFrmIntercambioEventualView::Excluir()
{
    const QVariantMap linha = grdEventual->LinhaAtual();
    if (linha.isEmpty())
        return;
    const QString tipo = TipoAtivo();
    const QString saldo = QuadroValor::FromField(linha.value(u"saldointercambio"_s)).ToString(2);
    QString pergunta = u"Deseja excluir o lançamento ?\n\n"_s;
    if (tipo == u"F"_s)
        pergunta += u"Tipo: "_s + IntercambioEventual::NomeCobertura(linha.value(u"tipocobertura"_s).toString());
    else
        pergunta += u"Operadora: "_s + linha.value(u"registrooperadora"_s).toString() + u"\nNome: "_s
                    + linha.value(u"nome"_s).toString();
    pergunta += u"\nSaldo: "_s + saldo;
    if (KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    IntercambioJanela::Executar(
        [&] {
            TIntercambio_Eventual().DAL().Excluir(linha.value(u"tipo"_s).toString(),
                                                  linha.value(u"registrooperadora"_s).toString(),
                                                  linha.value(u"datavencimento"_s).toDate());
        },
        u"Erro"_s, KVMsg::IconStop);
    Carregar(tipo);
}
