#include "periods/ui/import/zq_frm_importa_balancete_erro.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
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

constexpr int ErroRole = Qt::UserRole + 1;

QString valorGrade(const QString &decimal)
{
    TKVCurrency v;
    TKVCurrency::TryParseDecimal(decimal, v);
    return v.ToString(2, true);
}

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
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 600);
    SetTextHeader(u"Abaixo você tem uma lista com possíveis problemas encontrados durante a importação.<br>Os Erros são "
                  "impeditivos de continuar o processo, enquanto que os avisos apenas alertam sobre uma possível situação "
                  "de erro."_s);
    SetImageHeader(u"KV_STOP32"_s);
    btnOK->setText(u"&Continuar >"_s);

    auto *root = new QVBoxLayout(ClientArea());
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Total Contas:"_s, this));
    lblTotalContas = new QLabel(u"0"_s, this);
    topo->addWidget(lblTotalContas);
    topo->addSpacing(20);
    topo->addWidget(new QLabel(u"Avisos/Erros:"_s, this));
    lblAvisosErros = new QLabel(u"0"_s, this);
    topo->addWidget(lblAvisosErros);
    topo->addStretch(1);
    rbAvisosErros = new QRadioButton(u"Avisos e/ou Erros"_s, this);
    rbTodos = new QRadioButton(u"Todo o Balancete"_s, this);
    rbAvisosErros->setChecked(true);
    topo->addWidget(rbAvisosErros);
    topo->addWidget(rbTodos);
    btnLocalizar = new QPushButton(u"Localizar"_s, this);
    btnImprimir = new QPushButton(u"Imprimir"_s, this);
    btnImprimir->setIcon(KVRes::LoadIcon(u"KV_PRINT16"_s));
    btnLocalizar->setIcon(KVRes::LoadIcon(u"KV_FIND16"_s));
    topo->addWidget(btnLocalizar);
    topo->addWidget(btnImprimir);
    root->addLayout(topo);

    tbBalancete = new QStandardItemModel(0, 7, this);
    tbBalancete->setHorizontalHeaderLabels({QString(), u"Conta"_s, u"Descrição"_s, u"Saldo Anterior"_s, u"Débito"_s,
                                            u"Crédito"_s, u"Sado Final"_s});
    cxGrid = new QTableView(this);
    cxGrid->setModel(tbBalancete);
    KVWindows::SetDefaultGridLayout(cxGrid);
    cxGrid->setSortingEnabled(false);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->verticalHeader()->setVisible(false);
    cxGrid->setColumnWidth(colImagem, 24);
    cxGrid->setColumnWidth(colConta, 110);
    cxGrid->setColumnWidth(colDescricao, 300);
    for (int c = colSaldoInicial; c <= colSaldoFinal; ++c)
        cxGrid->setColumnWidth(c, 105);
    root->addWidget(cxGrid, 1);
    mmErro = new QPlainTextEdit(this);
    mmErro->setReadOnly(true);
    mmErro->setFixedHeight(90);
    root->addWidget(mmErro);

    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { mostrarAtual(); });
    connect(rbAvisosErros, &QRadioButton::toggled, this, [this] { preencher(); });
    connect(btnLocalizar, &QPushButton::clicked, this, [this] {
        if (!PerguntarConta)
            return;
        const QString conta = PerguntarConta();
        if (!conta.isEmpty())
            Localizar(conta);
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TZQFrmImportaBalanceteErro::Imprimir);

    PerguntarConta = [this] {
        return QInputDialog::getText(this, u"Localizar Conta"_s, u"Conta:"_s).trimmed();
    };
    ShowReport = [](const TKVReportDocument &document) {
        TKVReport report(&document);
        report.Preview();
    };
}

void TZQFrmImportaBalanceteErro::showEvent(QShowEvent *event)
{
    if (!m_carregado)
        Carregar();
    TKVfrmDialogWH::showEvent(event);
}

void TZQFrmImportaBalanceteErro::Carregar()
{
    m_linhas = BalanceteTMPLista::Ler();
    m_carregado = true;
    const auto achados = std::count_if(m_linhas.begin(), m_linhas.end(), [](const auto &l) { return l.ErroOuAviso(); });
    lblTotalContas->setText(KVReportFormat::FormatInteger(m_linhas.size()));
    lblAvisosErros->setText(KVReportFormat::FormatInteger(achados));
    btnOK->setEnabled(achados == 0 || ContinuaMesmoComErro);
    preencher();
}

void TZQFrmImportaBalanceteErro::preencher()
{
    tbBalancete->removeRows(0, tbBalancete->rowCount());
    const bool soAchados = rbAvisosErros->isChecked();
    for (const TLinhaBalanceteTMP &l : m_linhas) {
        if (soAchados && !l.ErroOuAviso())
            continue;
        auto *imagem = new QStandardItem(KVRes::LoadIcon(imagemDaLinha(l)), QString());
        imagem->setData(l.DescricaoErro, ErroRole);
        QList<QStandardItem *> linha = {imagem, new QStandardItem(l.Conta), new QStandardItem(l.Descricao)};
        for (const QString &v : {l.SaldoInicial, l.Debito, l.Credito, l.SaldoFinal}) {
            auto *item = new QStandardItem(valorGrade(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha.append(item);
        }
        tbBalancete->appendRow(linha);
    }
    if (tbBalancete->rowCount() > 0) {
        cxGrid->setCurrentIndex(tbBalancete->index(0, colConta));
        cxGrid->selectRow(0);
    }
    mostrarAtual();
}

void TZQFrmImportaBalanceteErro::mostrarAtual()
{
    const QModelIndex atual = cxGrid->currentIndex();
    mmErro->setPlainText(atual.isValid() ? tbBalancete->item(atual.row(), colImagem)->data(ErroRole).toString()
                                         : QString());
}

bool TZQFrmImportaBalanceteErro::Localizar(const QString &conta)
{
    for (int r = 0; r < tbBalancete->rowCount(); ++r)
        if (tbBalancete->item(r, colConta)->text() == conta) {
            cxGrid->setCurrentIndex(tbBalancete->index(r, colConta));
            cxGrid->selectRow(r);
            return true;
        }
    KVWindows::MessageBox(u"Conta \""_s + conta + u"\" não foi encontrada !"_s, u"Conta não encontrada"_s);
    return false;
}

TKVReportDocument TZQFrmImportaBalanceteErro::BuildReport() const
{
    const TKVApplication *app = TKVApplication::GetInstance();
    const QString mensal = ZQAppKey == TEdicaoBalancete::Mensal ? u" MENSAL"_s : QString();
    const QString produto = (app ? app->ProductName() : QString()) + mensal;
    const QString versao = app ? app->ProductVersion() : QString();
    const QDateTime agora = QDateTime::currentDateTime();

    TKVReportDocument doc;
    doc.Name = u"IMPORTAÇÃO BALANCETE"_s + mensal;
    doc.Header.Lines = {
        {produto, u"IMPORTAÇÃO BALANCETE"_s + mensal, agora.toString(u"dd/MM/yyyy"_s), true},
        {u"Versão: "_s + versao, RazaoSocial, agora.toString(u"HH:mm:ss"_s)},
        {u"Registro ANS: "_s + KVString::FormatMask(RegistroANS, TFormatMask::fmRegistroANS),
         u"CNPJ: "_s + KVString::FormatMask(CNPJ, TFormatMask::fmCNPJ),
         u"Competência: "_s + KVString::FormatMask(Competencia, TFormatMask::fmTrimestre)},
        {QString(), QString(), u"Páginas [Page#] de [TotalPages#]"_s},
    };
    TKVReportTable tabela;
    tabela.Columns = {TKVReportColumn::Text(u"Conta"_s, 1.2), TKVReportColumn::Text(u"Descrição"_s, 3, true),
                      TKVReportColumn::Text(u"Erro"_s, 5, true)};
    for (const TLinhaBalanceteTMP &l : m_linhas)
        if (l.ErroOuAviso())
            tabela.AddRow({l.Conta, l.Descricao, l.DescricaoErro.trimmed()});
    doc.AddPart().Items.push_back(std::move(tabela));
    return doc;
}

void TZQFrmImportaBalanceteErro::Imprimir()
{
    if (!ShowReport)
        return;
    try {
        ShowReport(BuildReport());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s);
    }
}
