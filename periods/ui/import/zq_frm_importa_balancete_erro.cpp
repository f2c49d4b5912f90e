/*
 * Builds the window that lists the import's work table and lets the user decide whether to go on.
 * The first showing runs Carregar, which reads the rows into m_linhas, sets the counters and the
 * continue button, and calls preencher to copy the wanted rows into the grid model. Moving in the
 * grid runs mostrarAtual, which puts the row's message into the box below. The filter touches only
 * the grid: the counters and the printed report come from m_linhas. The public fields are read
 * while loading or printing, so the caller fills them before the window is shown.
 */
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_report.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Role under which preencher stores the row's message in the picture cell and mostrarAtual reads
// it back; it lies in the range Qt leaves to applications.
constexpr int ErroRole = Qt::UserRole + 1;

QString valorGrade(const QString &decimal)
{
    TKVCurrency v;
    TKVCurrency::TryParseDecimal(decimal, v);
    return v.ToString(2, true);
}

// The order of the tests decides: type E gives the error picture even when the text contains
// "livre", while a row without a type but with that word still gets the warning. The match is
// case-sensitive. Everything else gets the correct picture.
QString imagemDaLinha(const TLinhaBalanceteTMP &l)
{
    if (l.TipoAlerta == u"E"_s)
        return u"KV_TICKERROR16"_s;
    if (l.TipoAlerta == u"A"_s || l.DescricaoErro.contains(u"livre"_s))
        return u"KV_TICKWARNING16"_s;
    return u"KV_TICKCORRECT16"_s;
}

} // namespace

TZQFrmImportaBalanceteErro::TZQFrmImportaBalanceteErro(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(u"Avisos e/ou Erros de Importação"_s);
    resize(900, 600);
    SetTextHeader(
        u"Abaixo você tem uma lista com possíveis problemas encontrados durante a importação.<br>Os Erros são "
        "impeditivos de continuar o processo, enquanto que os avisos apenas alertam sobre uma possível situação "
        "de erro."_s);
    SetImageHeader(u"KV_STOP32"_s);
    m_btnOK->setText(u"&Continuar >"_s);

    auto *root = new QVBoxLayout(ClientArea());
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Total Contas:"_s, this));
    m_lblTotalContas = KVWidgets::Named(new QLabel(u"0"_s, this), u"lblTotalContas"_s);
    topo->addWidget(m_lblTotalContas);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(u"Avisos/Erros:"_s, this));
    m_lblAvisosErros = KVWidgets::Named(new QLabel(u"0"_s, this), u"lblAvisosErros"_s);
    topo->addWidget(m_lblAvisosErros);
    topo->addStretch(1);
    m_rbAvisosErros = KVWidgets::Named(new QRadioButton(u"Avisos e/ou Erros"_s, this), u"rbAvisosErros"_s);
    m_rbTodos = KVWidgets::Named(new QRadioButton(u"Todo o Balancete"_s, this), u"rbTodos"_s);
    // Checked before the toggled signal is connected below, so preencher does not run while the
    // grid and its model do not exist yet.
    m_rbAvisosErros->setChecked(true);
    topo->addWidget(m_rbAvisosErros);
    topo->addWidget(m_rbTodos);
    m_btnLocalizar = KVWidgets::Named(new QPushButton(u"Localizar"_s, this), u"btnLocalizar"_s);
    m_btnImprimir = KVWidgets::Named(new QPushButton(u"Imprimir"_s, this), u"btnImprimir"_s);
    m_btnImprimir->setIcon(KVRes::LoadIcon(u"KV_PRINT16"_s));
    m_btnLocalizar->setIcon(KVRes::LoadIcon(u"KV_FIND16"_s));
    topo->addWidget(m_btnLocalizar);
    topo->addWidget(m_btnImprimir);
    root->addLayout(topo);
    m_lblObservacao = KVWidgets::Named(new QLabel(this), u"lblObservacao"_s);
    m_lblObservacao->setWordWrap(true);
    m_lblObservacao->hide();
    root->addWidget(m_lblObservacao);

    // Seven columns in the order of the Coluna enum; preencher appends its cells in that order
    // too. The first heading stays blank above the picture.
    m_tbBalancete = KVWidgets::Named(new QStandardItemModel(0, 7, this), u"tbBalancete"_s);
    m_tbBalancete->setHorizontalHeaderLabels(
        {QString(), u"Conta"_s, u"Descrição"_s, u"Saldo Anterior"_s, u"Débito"_s, u"Crédito"_s, u"Sado Final"_s});
    m_cxGrid = KVWidgets::Named(new QTableView(this), u"cxGrid"_s);
    m_cxGrid->setModel(m_tbBalancete);
    ConfigurarGrade(m_cxGrid, true, colConta, [this] { mostrarAtual(); });
    m_cxGrid->setSortingEnabled(false);
    m_cxGrid->setColumnWidth(colImagem, 24);
    m_cxGrid->setColumnWidth(colConta, 110);
    m_cxGrid->setColumnWidth(colDescricao, 300);
    for (int c = colSaldoInicial; c <= colSaldoFinal; ++c)
        m_cxGrid->setColumnWidth(c, 105);
    root->addWidget(m_cxGrid, 1);
    m_mmErro = KVWidgets::Named(new QPlainTextEdit(this), u"mmErro"_s);
    m_mmErro->setReadOnly(true);
    m_mmErro->setFixedHeight(90);
    root->addWidget(m_mmErro);

    // One connection covers both buttons: they exclude each other, so choosing either one toggles
    // this one.
    connect(m_rbAvisosErros, &QRadioButton::toggled, this, [this] { preencher(); });
    connect(m_btnLocalizar, &QPushButton::clicked, this, [this] {
        if (!PerguntarConta)
            return;
        const QString conta = PerguntarConta();
        // A cancelled input box returns an empty string, which must not be searched for.
        if (!conta.isEmpty())
            Localizar(conta);
    });
    connect(m_btnImprimir, &QPushButton::clicked, this, &TZQFrmImportaBalanceteErro::Imprimir);

    PerguntarConta = [this] { return QInputDialog::getText(this, u"Localizar Conta"_s, u"Conta:"_s).trimmed(); };
}

void TZQFrmImportaBalanceteErro::showEvent(QShowEvent *event)
{
    // Hiding and showing the window again keeps the rows already read; a Carregar called
    // beforehand also counts as the load.
    if (!m_carregado)
        Carregar();
    TKVfrmDialogWH::showEvent(event);
}

void TZQFrmImportaBalanceteErro::Carregar()
{
    m_linhas = BalanceteTMPLista::Ler();
    m_carregado = true;
    const auto achados = std::count_if(m_linhas.begin(), m_linhas.end(), [](const auto &l) { return l.ErroOuAviso(); });
    m_lblTotalContas->setText(KVReportFormat::FormatInteger(m_linhas.size()));
    m_lblAvisosErros->setText(KVReportFormat::FormatInteger(achados));
    // A finding of either kind blocks the button unless ContinuaMesmoComErro was set before
    // loading: with 3 findings and false it is disabled, with 0 findings it is enabled whatever
    // the flag says.
    m_btnOK->setEnabled(achados == 0 || ContinuaMesmoComErro);
    m_lblObservacao->setText(Observacao);
    m_lblObservacao->setVisible(!Observacao.isEmpty());
    preencher();
}

void TZQFrmImportaBalanceteErro::preencher()
{
    // removeRows keeps the column headings, which clear() would drop.
    m_tbBalancete->removeRows(0, m_tbBalancete->rowCount());
    const bool soAchados = m_rbAvisosErros->isChecked();
    for (const TLinhaBalanceteTMP &l : m_linhas) {
        if (soAchados && !l.ErroOuAviso())
            continue;
        auto *imagem = new QStandardItem(KVRes::LoadIcon(imagemDaLinha(l)), QString());
        // The message travels with its row, so it stays right when the filter leaves rows out and
        // grid rows no longer match positions in m_linhas.
        imagem->setData(l.DescricaoErro, ErroRole);
        QList<QStandardItem *> linha = {imagem, new QStandardItem(l.Conta), new QStandardItem(l.Descricao)};
        for (const QString &v : {l.SaldoInicial, l.Debito, l.Credito, l.SaldoFinal}) {
            auto *item = new QStandardItem(valorGrade(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha.append(item);
        }
        // The model takes ownership of the cells and deletes them when the rows are removed.
        m_tbBalancete->appendRow(linha);
    }
    if (m_tbBalancete->rowCount() > 0)
        SetCurrentRow(0);
    // Called here as well because an empty grid has no row to select, and the box would keep the
    // message of a row no longer shown.
    mostrarAtual();
}

void TZQFrmImportaBalanceteErro::mostrarAtual()
{
    const QModelIndex atual = m_cxGrid->currentIndex();
    m_mmErro->setPlainText(atual.isValid() ? m_tbBalancete->item(atual.row(), colImagem)->data(ErroRole).toString()
                                           : QString());
}

bool TZQFrmImportaBalanceteErro::Localizar(const QString &conta)
{
    // Only the rows in the grid are searched: with the findings filter on, an account without
    // findings counts as not found.
    for (int r = 0; r < m_tbBalancete->rowCount(); ++r)
        if (m_tbBalancete->item(r, colConta)->text() == conta) {
            SetCurrentRow(r);
            return true;
        }
    KVWindows::MessageBox(u"Conta \""_s + conta + u"\" não foi encontrada !"_s, u"Conta não encontrada"_s);
    return false;
}

TKVReportDocument TZQFrmImportaBalanceteErro::BuildReport() const
{
    const TKVApplication *app = TKVApplication::GetInstance();
    // The suffix goes into the product name, the title and the document name; for any other key it
    // is empty and leaves them unchanged.
    const QString mensal = ZQAppKey == TEdicaoBalancete::Mensal ? u" MENSAL"_s : QString();
    const QString produto = (app ? app->ProductName() : QString()) + mensal;
    const QString versao = app ? app->ProductVersion() : QString();
    const QDateTime agora = QDateTime::currentDateTime();

    TKVReportDocument doc;
    doc.Name = u"IMPORTAÇÃO BALANCETE"_s + mensal;
    doc.Header.Lines = {
        // clang-format off
        {produto, u"IMPORTAÇÃO BALANCETE"_s + mensal, agora.toString(u"dd/MM/yyyy"_s), true},
        {u"Versão: "_s + versao, RazaoSocial, agora.toString(u"HH:mm:ss"_s)},
        {u"Registro ANS: "_s + KVString::FormatMask(RegistroANS, TFormatMask::fmRegistroANS),
         u"CNPJ: "_s + KVString::FormatMask(CNPJ, TFormatMask::fmCNPJ),
         u"Competência: "_s + KVString::FormatMask(Competencia, TFormatMask::fmTrimestre)},
        {QString(), QString(), u"Páginas [Page#] de [TotalPages#]"_s},
        // clang-format on
    };
    TKVReportTable tabela;
    tabela.Columns = {TKVReportColumn::Text(u"Conta"_s, 1.2),
                      TKVReportColumn::Text(u"Descrição"_s, 3, true),
                      TKVReportColumn::Text(u"Erro"_s, 5, true)};
    // Prints the findings whichever radio button is chosen, because it walks m_linhas and not the
    // grid.
    for (const TLinhaBalanceteTMP &l : m_linhas)
        if (l.ErroOuAviso())
            tabela.AddRow({l.Conta, l.Descricao, l.DescricaoErro.trimmed()});
    doc.AddPart().Items.push_back(std::move(tabela));
    if (!Observacao.isEmpty()) {
        TKVReportTable observacao;
        // One column as wide as the three of the table above together: 1.2 + 3 + 5 = 9.2.
        observacao.Columns = {TKVReportColumn::Text(QString(), 9.2, true)};
        observacao.AddRow({Observacao});
        doc.AddPart().Items.push_back(std::move(observacao));
    }
    return doc;
}

void TZQFrmImportaBalanceteErro::Imprimir()
{
    ImprimirErros([this] { return BuildReport(); });
}
