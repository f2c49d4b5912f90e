/*
 * Lists the eventual intercâmbio of one type at a time in a single grid, whose columns change with
 * the type. Carregar is the centre: radio clicks, the first show, imports, edits, deletions and
 * key searches go through it, and it sets the radio button, the columns and the rows together.
 * TipoAtivo reads the type back from the radio buttons, so they are the only record of what is
 * shown. A row asked for before the first show waits in m_chavePedida until showEvent has loaded
 * the grid.
 */
#include "financial/ui/intercambio/frm_intercambio_eventual_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/intercambio/frm_importar_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_intercambio_eventual_a_faturar.h"
#include "financial/ui/intercambio/intercambio_grade.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "reports/intercambio/rpt_intercambio_eventual.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Rows to be billed show only cover and balance; receivable and payable rows also show the
// counterpart's registration and name and the due date.
std::vector<TKVGridColumn> colunasEventual(bool aFaturar)
{
    using namespace IntercambioJanela;
    const TKVGridColumn cobertura = ColunaCentro(u"Cobertura"_s, u"tipocobertura"_s);
    const TKVGridColumn saldo = ColunaValor(u"Saldo"_s, u"saldointercambio"_s);
    if (aFaturar)
        return {cobertura, saldo};
    return {ColunaMascara(u"Registro ANS"_s, u"registrooperadora"_s, u"#####-#;0; "_s),
            cobertura,
            Coluna(u"Nome"_s, u"nome"_s, 360),
            saldo,
            Coluna(u"Data Vencimento"_s, u"datavencimento"_s, 100)};
}

} // namespace

TFrmIntercambioEventualView::TFrmIntercambioEventualView(QWidget *parent) : TIntercambioListaView(parent, false)
{
    setObjectName(u"TFrmIntercambioEventualView"_s);
    setWindowTitle(u"Intercâmbio Eventual"_s);
    QVBoxLayout *raiz = Raiz();

    auto *topo = new QWidget(this);
    auto *h = new QHBoxLayout(topo);
    m_rdgReceberEventual = KVWidgets::Named(new QRadioButton(u"A Receber"_s, topo), u"rdgReceberEventual"_s);
    m_rdgPagarEventual = KVWidgets::Named(new QRadioButton(u"A Pagar"_s, topo), u"rdgPagarEventual"_s);
    m_rdgAFaturar = KVWidgets::Named(new QRadioButton(u"A Faturar"_s, topo), u"rdgAFaturar"_s);
    m_rdgReceberEventual->setChecked(true);
    for (QRadioButton *r : {m_rdgReceberEventual, m_rdgPagarEventual, m_rdgAFaturar})
        h->addWidget(r);
    h->addSpacing(24);
    auto *contas = new QGroupBox(u"Contas: "_s, topo);
    auto *hc = new QVBoxLayout(contas);
    m_lblContasReceber = KVWidgets::Named(new QLabel(contas), u"lblContasReceber"_s);
    m_lblContasPagar = KVWidgets::Named(new QLabel(contas), u"lblContasPagar"_s);
    hc->addWidget(m_lblContasReceber);
    hc->addWidget(m_lblContasPagar);
    h->addWidget(contas, 1);
    raiz->addWidget(topo);

    m_grdEventual = KVWidgets::Named(new TIntercambioGrade(this), u"grdEventual"_s);
    raiz->addWidget(m_grdEventual, 1);
    resize(900, 560);

    // The clicked signal comes from the user's action and not from setChecked, so Carregar can set
    // the button itself without starting a second load.
    connect(m_rdgReceberEventual, &QRadioButton::clicked, this, [this] { Carregar(u"R"_s); });
    connect(m_rdgPagarEventual, &QRadioButton::clicked, this, [this] { Carregar(u"P"_s); });
    connect(m_rdgAFaturar, &QRadioButton::clicked, this, [this] { Carregar(u"F"_s); });
    EditarNoDuploClique(m_grdEventual);
    AtualizarAcoes();
}

void TFrmIntercambioEventualView::importar()
{
    TFrmImportarIntercambioEventual dialogo(this);
    // Starts as the type on screen and is replaced when the import reports another one, so the
    // reload shows the rows just imported: with "R" active and "P" reported, the view moves to
    // "P". The callback writes to this local by reference, which holds because the dialog is run
    // within this method.
    QString tipo = TipoAtivo();
    dialogo.AoImportar = [&tipo](const QString &t) { tipo = t; };
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Carregar(tipo);
}

void TFrmIntercambioEventualView::imprimir()
{
    IntercambioJanela::Executar([] { TRptIntercambioEventual().Imprimir(); }, windowTitle(), KVMsg::IconWarning);
}

void TFrmIntercambioEventualView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    m_idOperadora = QuadroValor::OperadoraAtual();
    m_idTrimestre = QuadroValor::TrimestreAtual();
    m_lblContasReceber->setText(u"A Receber: "_s + IntercambioEventual::ContasReceber(m_idTrimestre));
    m_lblContasPagar->setText(u"A Pagar: "_s + IntercambioEventual::ContasPagar());
    // Each show reads the rows again, keeping the type already selected.
    Carregar(TipoAtivo());
    m_lido = true;
    // A key that arrived before the first read is used here once; the exchange empties it, so
    // showing the window again doesn't jump back to that row. It runs after the normal load
    // because selecionarChave may load another type.
    if (!m_chavePedida.isEmpty())
        selecionarChave(std::exchange(m_chavePedida, QString()));
}

bool TFrmIntercambioEventualView::SelecionarLinha(const QString &chave)
{
    // Before the first read there are no rows to search, so the key is kept, and a second request
    // replaces the first. The result then says only that the key has a registration; afterwards it
    // says whether the row was found.
    if (!m_lido) {
        m_chavePedida = chave;
        return !IntercambioEventual::LerChave(chave).Registro.isEmpty();
    }
    return selecionarChave(chave);
}

// Shows the key's type and looks for its row. A key with no registration leaves the view as it
// was, but when the row is missing the view has already moved to the key's type and false is
// returned.
bool TFrmIntercambioEventualView::selecionarChave(const QString &chave)
{
    const IntercambioEventual::TChaveLinha linha = IntercambioEventual::LerChave(chave);
    if (linha.Registro.isEmpty())
        return false;
    Carregar(linha.Tipo);
    for (int r = 0; r < m_grdEventual->RowCount(); ++r) {
        const QVariantMap l = m_grdEventual->Linha(r);
        // Registration and due date must both match, since one counterpart can have several rows:
        // of two rows for 123456 due on 10 and 20 March, a key for the 20th passes over the first.
        // The grid's text is trimmed so that padding doesn't prevent a match.
        if (l.value(u"registrooperadora"_s).toString().trimmed() == linha.Registro &&
            l.value(u"datavencimento"_s).toDate() == linha.Vencimento) {
            m_grdEventual->SetLinhaAtual(r);
            return true;
        }
    }
    return false;
}

QString TFrmIntercambioEventualView::TipoAtivo() const
{
    // Receivable is the fallback when neither of the other two buttons is checked.
    return m_rdgAFaturar->isChecked() ? u"F"_s : m_rdgPagarEventual->isChecked() ? u"P"_s : u"R"_s;
}

// Puts button, columns and rows in step for the type; a type other than "F" or "P" selects the
// receivable button. The columns are set before the rows because the two layouts differ.
void TFrmIntercambioEventualView::Carregar(const QString &tipo, const QString &registro)
{
    (tipo == u"F"_s ? m_rdgAFaturar : tipo == u"P"_s ? m_rdgPagarEventual : m_rdgReceberEventual)->setChecked(true);
    m_grdEventual->SetColunas(colunasEventual(tipo == u"F"_s), tipo == u"F"_s ? QString() : u"saldointercambio"_s);
    m_grdEventual->Carregar(*TIntercambio_Eventual().DAL().Lista(tipo), {u"registrooperadora"_s, u"datavencimento"_s});
    // The match is by prefix and stops at the first hit, so when a counterpart has several due
    // dates the first one listed becomes current.
    if (!registro.isEmpty())
        for (int r = 0; r < m_grdEventual->RowCount(); ++r)
            if (m_grdEventual->Linha(r).value(u"registrooperadora"_s).toString().startsWith(registro)) {
                m_grdEventual->SetLinhaAtual(r);
                break;
            }
    AtualizarAcoes();
}

void TFrmIntercambioEventualView::abrir(bool novo)
{
    const QString tipo = TipoAtivo();
    // An empty row is how the receivable and payable dialog knows it is adding; the one for rows
    // to be billed takes -1 instead.
    const QVariantMap linha = novo ? QVariantMap() : m_grdEventual->LinhaAtual();
    if (tipo == u"F"_s) {
        TFrmIntercambioEventualAFaturar dialogo(novo ? -1 : linha.value(u"id"_s).toInt(), this);
        if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
            Carregar(tipo);
        return;
    }
    TFrmIntercambioEventual dialogo(linha, tipo, this);
    QString registro;
    // Keeps the registration saved, so that after the reload the view stands on that counterpart.
    // Rows to be billed reload by type alone.
    dialogo.AoGravar = [&registro](const QString &r) { registro = r; };
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Carregar(tipo, registro);
}

void TFrmIntercambioEventualView::Excluir()
{
    // The row is read once, before the question, so the row described to the user is the one whose
    // values go to the DAL.
    const QVariantMap linha = m_grdEventual->LinhaAtual();
    if (linha.isEmpty())
        return;
    const QString tipo = TipoAtivo();
    const QString saldo = QuadroValor::FromField(linha.value(u"saldointercambio"_s)).ToString(2);
    QString pergunta = u"Deseja excluir o lançamento ?\n\n"_s;
    // Rows to be billed are described by their cover, the others by operator and name.
    if (tipo == u"F"_s)
        pergunta += u"Tipo: "_s + IntercambioEventual::NomeCobertura(linha.value(u"tipocobertura"_s).toString());
    else
        pergunta += u"Operadora: "_s + linha.value(u"registrooperadora"_s).toString() + u"\nNome: "_s +
                    linha.value(u"nome"_s).toString();
    pergunta += u"\nSaldo: "_s + saldo;
    if (!ConfirmarExclusao(pergunta))
        return;
    ExecutarExclusao([&] {
        TIntercambio_Eventual().DAL().Excluir(linha.value(u"tipo"_s).toString(),
                                              linha.value(u"registrooperadora"_s).toString(),
                                              linha.value(u"datavencimento"_s).toDate());
    });
    Carregar(tipo);
}
