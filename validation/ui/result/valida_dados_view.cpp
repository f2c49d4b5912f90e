#include "validation/ui/result/valida_dados_view.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"
#include "shell/core/shell_services.h"
#include "validation/result/secao_do_achado.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The columns of the grid and the widths they open with.
enum ColunaGradeValida { cgvImagem, cgvQuadro, cgvErro };

QString textoContador(int valor) { return KVReportFormat::FormatInteger(valor); }

QString variavelApp(QLatin1StringView nome) { return TKVApplication::GetInstance()->GetVar(nome).toString(); }

} // namespace

TValidaDadosView::TValidaDadosView(const QString &caption, QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(caption);
    resize(820, 560);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    pnHeader = new QWidget(this);
    pnHeader->setObjectName(u"pnHeader"_s);
    TKVUI::SetPanelColor(pnHeader, Qt::white);
    auto *cabecalho = new QHBoxLayout(pnHeader);
    auto *textos = new QVBoxLayout;
    lblTitulo = new QLabel(u"Abaixo você tem uma lista com possíveis problemas encontrados durante a validação."_s, pnHeader);
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    lblDescricao = new QLabel(u"Os Erros são impeditivos de geração e envio do XML, enquanto que os avisos apenas alertam "
                              "sobre uma possível situação de erro."_s,
                              pnHeader);
    lblDescricao->setWordWrap(true);
    textos->addWidget(lblTitulo);
    textos->addWidget(lblDescricao);
    cabecalho->addLayout(textos, 1);
    ImgValidaDados = new QLabel(pnHeader);
    KVRes::PrepareImage(ImgValidaDados);
    ImgValidaDados->setFixedSize(40, 40);
    cabecalho->addWidget(ImgValidaDados);
    root->addWidget(pnHeader);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    gbVisualizar = new QGroupBox(u" Visualizar "_s, this);
    auto *filtros = new QHBoxLayout(gbVisualizar);
    rdgTudo = new QRadioButton(u"Tudo"_s, gbVisualizar);
    rdgErro = new QRadioButton(u"Somente Erros"_s, gbVisualizar);
    rdgAviso = new QRadioButton(u"Somente Avisos"_s, gbVisualizar);
    rdgTudo->setChecked(true);
    rdgErro->setEnabled(false);
    rdgAviso->setEnabled(false);
    for (QRadioButton *r : {rdgTudo, rdgErro, rdgAviso}) {
        filtros->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                AplicarFiltro();
        });
    }
    filtros->addStretch(1);
    corpo->addWidget(gbVisualizar);

    cxGridValida = new TKVGridView(this);
    cxGridValida->setObjectName(u"cxGridValida"_s);
    m_modelo = new TKVDataSetModel(this);
    cxGridValida->SetDataModel(m_modelo);
    cxGridValida->installEventFilter(this);
    corpo->addWidget(cxGridValida, 1);
    mmErro = new QPlainTextEdit(this);
    mmErro->setReadOnly(true);
    mmErro->setFixedHeight(90);
    corpo->addWidget(mmErro);
    root->addLayout(corpo, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 0, 8, 0);
    btnPrint = new QPushButton(u"Imprimir"_s, this);
    rodape->addWidget(btnPrint);
    rodape->addStretch(1);
    btnValidar = new QPushButton(u"&Validar"_s, this);
    btnFechar = new QPushButton(u"&Cancelar"_s, this);
    rodape->addWidget(btnValidar);
    rodape->addWidget(btnFechar);
    root->addLayout(rodape);

    dxStatusBar = new QStatusBar(this);
    dxStatusBar->setSizeGripEnabled(false);
    // Panels 0 and 2 carry the picture of their kind before their caption.
    const auto painelComFigura = [this](QLabel *&figura, QLabel *&legenda, const QString &texto) {
        auto *painel = new QWidget(dxStatusBar);
        auto *linha = new QHBoxLayout(painel);
        linha->setContentsMargins(2, 0, 2, 0);
        linha->setSpacing(4);
        figura = new QLabel(painel);
        figura->setFixedSize(16, 16);
        legenda = new QLabel(texto, painel);
        linha->addWidget(figura);
        linha->addWidget(legenda);
        return painel;
    };
    QWidget *painelErros = painelComFigura(imgErros, pnErros, u"Erros:"_s);
    pnQtdErros = new QLabel(textoContador(0), dxStatusBar);
    QWidget *painelAvisos = painelComFigura(imgAvisos, pnAvisos, u"Avisos:"_s);
    pnQtdAvisos = new QLabel(textoContador(0), dxStatusBar);
    for (QLabel *contador : {pnQtdErros, pnQtdAvisos}) {
        TKVUI::SetPanelColor(contador, QColor(0xC0, 0xC0, 0xC0));
        contador->setMinimumWidth(60);
        contador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QWidget *painel : {painelErros, static_cast<QWidget *>(pnQtdErros), painelAvisos,
                            static_cast<QWidget *>(pnQtdAvisos)})
        dxStatusBar->addWidget(painel);
    root->addWidget(dxStatusBar);

    connect(btnValidar, &QPushButton::clicked, this, &TValidaDadosView::btnValidarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TValidaDadosView::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TValidaDadosView::btnPrintClick);
    connect(cxGridValida->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { mostrarMensagemAtual(); });
    connect(cxGridValida, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) { AbrirQuadroDaLinha(indice.row()); });

    ShowReport = [](const TKVReportDocument &documento) { TFOLTRALib::ReportPreview(documento, QString()); };

    ConfigurarGrade();
    CarregarImagens();
}

TValidaDadosView::~TValidaDadosView() = default;

QString TValidaDadosView::TituloRelatorio() { return u"ERROS E/OU AVISOS - VALIDAÇÃO DE DADOS"_s; }

void TValidaDadosView::ConfigurarGrade()
{
    cxGridValida->setUpdatesEnabled(false);
    KVWindows::SetDefaultGridLayout(cxGridValida);
    cxGridValida->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridValida->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridValida->setWordWrap(false);
    cxGridValida->verticalHeader()->setVisible(false);
    TKVGridColumn imagem;
    imagem.fieldName = u"Imagem"_s;
    TKVGridColumn quadro;
    quadro.caption = u"Quadro"_s;
    quadro.fieldName = u"Quadro"_s;
    TKVGridColumn erro;
    erro.caption = u"Descrição"_s;
    erro.fieldName = u"erro"_s;
    cxGridValida->ColumnsModel()->SetColumns({imagem, quadro, erro});
    cxGridValida->setColumnWidth(cgvImagem, 40);
    cxGridValida->setColumnWidth(cgvQuadro, 150);
    cxGridValida->setColumnWidth(cgvErro, 550);
    cxGridValida->horizontalHeader()->setStretchLastSection(true);
    cxGridValida->setUpdatesEnabled(true);
}

void TValidaDadosView::CarregarImagens()
{
    KVRes::GetImage32(ImgValidaDados, u"ZQ_VALIDADADOS32"_s);
    // Picture 0 shows error rows, picture 1 warning rows: the values of column Imagem.
    ImgList.Clear();
    ImgList.Add(KVRes::LoadIcon(u"KV_TICKERROR16"_s).pixmap(16, 16));
    ImgList.Add(KVRes::LoadIcon(u"KV_TICKWARNING16"_s).pixmap(16, 16));
    imgErros->setPixmap(ImgList.Pixmap(0));
    imgAvisos->setPixmap(ImgList.Pixmap(1));
    btnPrint->setIcon(KVRes::LoadIcon(u"KV_PRINT16"_s));
}

void TValidaDadosView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    idOperadora = variavelApp(KVAppVars::IdOperadora);
    idTrimestre = variavelApp(KVAppVars::IdTrimestre);
    m_automatico = FAutomatico;
    if (FAutomatico && !m_lista) {
        btnValidar->setEnabled(false);
        btnFechar->setText(u"Continuar >>"_s);
        QTimer::singleShot(0, this, &TValidaDadosView::ExecutarValidacao);
    }
}

bool TValidaDadosView::eventFilter(QObject *watched, QEvent *event)
{
    // Enter inside the grid is the grid's, not a move to the next control.
    if (watched == cxGridValida) {
        if (event->type() == QEvent::FocusIn)
            SetKeyEnter(false);
        else if (event->type() == QEvent::FocusOut)
            SetKeyEnter(true);
    }
    return TKVfrmForm::eventFilter(watched, event);
}

void TValidaDadosView::liberarLinhas()
{
    m_modelo->Load(*std::make_unique<TKVMemTable>());
    m_linhas.reset();
    mmErro->clear();
}

void TValidaDadosView::mostrarLinhas(TAchadosValidacao achados)
{
    m_linhas = std::make_unique<TKVMemTable>(std::move(achados.Linhas));
    m_modelo->Load(*m_linhas);
    const int imagem = m_linhas->FieldIndex(u"Imagem"_s);
    if (imagem >= 0)
        for (int r = 0; r < m_modelo->rowCount(); ++r) {
            QStandardItem *item = m_modelo->item(r, imagem);
            item->setData(ImgList.Icon(item->data(Qt::DisplayRole).toInt()), Qt::DecorationRole);
            item->setData(QString(), Qt::DisplayRole);
        }
    m_linhas->First();
}

void TValidaDadosView::ExecutarValidacao()
{
    liberarLinhas();
    Erro = 0;
    Aviso = 0;
    m_concluida = false;
    pnQtdErros->setText(textoContador(0));
    pnQtdAvisos->setText(textoContador(0));
    std::optional<TAchadosValidacao> achados = Validar();
    if (achados) {
        Erro = achados->Erros;
        Aviso = achados->Avisos;
        m_concluida = true;
        mostrarLinhas(std::move(*achados));
    }
    MostrarContadores();
    if (cxGridValida->model()->rowCount() > 0)
        cxGridValida->setCurrentIndex(cxGridValida->model()->index(0, cgvErro));
    mostrarMensagemAtual();
    Q_EMIT ValidacaoTerminada();
}

void TValidaDadosView::MostrarContadores()
{
    pnQtdErros->setText(textoContador(Erro));
    pnQtdAvisos->setText(textoContador(Aviso));
    if (!FAutomatico)
        return;
    FAutomatico = false;
    btnFechar->setEnabled(true);
    btnFechar->setText(m_concluida && Erro == 0 ? u"Continuar >>"_s : u"&Cancelar"_s);
}

void TValidaDadosView::MostrarLista(TZQTBValidaErro &Resultado)
{
    m_lista = true;
    liberarLinhas();
    TAchadosValidacao achados = TAchadosValidacao::Tomar(Resultado);
    Erro = achados.Erros;
    Aviso = achados.Avisos;
    mostrarLinhas(std::move(achados));
    btnValidar->setVisible(false);
    MostrarContadores();
    if (cxGridValida->model()->rowCount() > 0)
        cxGridValida->setCurrentIndex(cxGridValida->model()->index(0, cgvErro));
    mostrarMensagemAtual();
}

void TValidaDadosView::btnValidarClick()
{
    cxGridValida->setUpdatesEnabled(false);
    ExecutarValidacao();
    cxGridValida->setUpdatesEnabled(true);
    rdgErro->setEnabled(true);
    rdgAviso->setEnabled(true);
}

void TValidaDadosView::AplicarFiltro()
{
    std::vector<TKVLikeCondition> condicoes;
    if (rdgErro->isChecked())
        condicoes.push_back({u"Tipo"_s, u"erro"_s});
    else if (rdgAviso->isChecked())
        condicoes.push_back({u"Tipo"_s, u"aviso"_s});
    cxGridValida->RowFilter()->SetConditions(std::move(condicoes), false);
    if (cxGridValida->model()->rowCount() > 0)
        cxGridValida->setCurrentIndex(cxGridValida->model()->index(0, cgvErro));
    mostrarMensagemAtual();
}

void TValidaDadosView::AbrirQuadroDaLinha(int linha)
{
    // A list of findings is shown by the section window they are about, which is still
    // waiting for this window: replacing it in the main window would free it under itself.
    if (m_lista)
        return;
    const QList<TLinhaMostrada> linhas = LinhasMostradas();
    if (linha < 0 || linha >= linhas.size())
        return;
    const QString &quadro = linhas.at(linha).Quadro;
    const QStringList views = TSecaoDoAchado::Views(quadro);
    // Outside the main window (or for a finding of no section) there is nothing to open.
    if (views.isEmpty() || !KVServiceRegistry::IsRegistered(ShellServices::AbrirQuadro))
        return;
    if (!KVServiceRegistry::Get(ShellServices::AbrirQuadro)(views, linhas.at(linha).Chave)) {
        KVWindows::MessageBox(u"O quadro \""_s + quadro + u"\" não está disponível no menu deste trimestre."_s,
                              u"Atenção"_s);
        return;
    }
    // The section is docked behind this modal window: make way for it, unless a send
    // is waiting for this run (automatic mode), which must go on only through its buttons.
    if (!m_automatico)
        reject();
}

void TValidaDadosView::mostrarMensagemAtual()
{
    const int linha = cxGridValida->SourceRow(cxGridValida->currentIndex().row());
    const int coluna = m_linhas ? m_linhas->FieldIndex(u"Erro"_s) : -1;
    if (linha < 0 || coluna < 0) {
        mmErro->clear();
        return;
    }
    mmErro->setPlainText(m_modelo->item(linha, coluna)->data(Qt::DisplayRole).toString());
}

QList<TValidaDadosView::TLinhaMostrada> TValidaDadosView::LinhasMostradas() const
{
    QList<TLinhaMostrada> out;
    if (!m_linhas)
        return out;
    const int tipo = m_linhas->FieldIndex(u"Tipo"_s);
    const int quadro = m_linhas->FieldIndex(u"Quadro"_s);
    const int erro = m_linhas->FieldIndex(u"Erro"_s);
    const int chave = m_linhas->FieldIndex(u"Chave"_s);
    const auto texto = [this](int linha, int coluna) {
        return coluna < 0 ? QString() : m_modelo->item(linha, coluna)->data(Qt::DisplayRole).toString();
    };
    for (int r = 0; r < cxGridValida->model()->rowCount(); ++r) {
        const int linha = cxGridValida->SourceRow(r);
        out.append({texto(linha, tipo), texto(linha, quadro), texto(linha, erro), texto(linha, chave)});
    }
    return out;
}

TKVReportDocument TValidaDadosView::Relatorio() const
{
    const QList<TLinhaMostrada> linhas = LinhasMostradas();
    TRptReport frxReport(u"frxReport"_s, QPageLayout::Portrait, TRptHeaderLayout::Base,
                         [linhas](const TRptReport &, TKVReportDocument &documento) {
                             TKVReportTable tabela;
                             tabela.Columns = {TKVReportColumn::Text(u"Tipo"_s, 0.7),
                                               TKVReportColumn::Text(u"Quadro"_s, 1.8, true),
                                               TKVReportColumn::Text(u"Erro"_s, 6, true)};
                             for (const TLinhaMostrada &l : linhas)
                                 tabela.AddRow({l.Tipo.compare(u"erro"_s, Qt::CaseInsensitive) == 0 ? u"Erro"_s
                                                                                                       : u"Aviso"_s,
                                                l.Quadro, l.Erro});
                             documento.AddPart().Items.push_back(std::move(tabela));
                         });
    TCabecalhoRelatorio().Preencher(frxReport, TituloRelatorio());
    return frxReport.Document();
}

void TValidaDadosView::btnPrintClick()
{
    if (cxGridValida->model()->rowCount() == 0) {
        KVWindows::MessageBox(u"Não existem dados para imprimir"_s, u"Atenção"_s);
        return;
    }
    try {
        if (ShowReport)
            ShowReport(Relatorio());
    } catch (const std::exception &e) {
        const auto *kv = dynamic_cast<const EKVError *>(&e);
        KVUserInterface::Current().ShowGlobalError(u"Erro ao gerar o relatório. "_s +
                                                   (kv ? kv->message() : QString::fromUtf8(e.what())));
    }
}
