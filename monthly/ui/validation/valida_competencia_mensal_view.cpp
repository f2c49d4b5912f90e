#include "monthly/ui/validation/valida_competencia_mensal_view.h"

#include "framework/data/kv_data.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
enum ColunaValidaMensal { cvmImagem, cvmQuadro, cvmErro, cvmDescricao };

QString mensagemDaFalha(const std::exception &e)
{
    const auto *kv = dynamic_cast<const EKVError *>(&e);
    return kv ? kv->message() : QString::fromUtf8(e.what());
}

} // namespace

TValidaCompetenciaMensalView::TValidaCompetenciaMensalView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(u"TValidaCompetenciaMensalView"_s);
    setWindowTitle(u"Validar Competência Mensal"_s);
    resize(900, 600);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(4);

    barMain = new QToolBar(u"Main"_s, this);
    barMain->setObjectName(u"Main"_s);
    barMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actValidar = acao(u"actValidar"_s, u"Validar"_s, u"ZQ_VALIDADADOS16"_s, &TValidaCompetenciaMensalView::Validar);
    actLimpar = acao(u"actLimpar"_s, u"Limpar"_s, u"KV_CLEARALL16"_s, &TValidaCompetenciaMensalView::Limpar);
    actExportar = acao(u"actExportar"_s, u"Exportar"_s, u"KV_EXPORTEXCELFILE16"_s,
                       &TValidaCompetenciaMensalView::Exportar);
    actImprimir = acao(u"actImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, &TValidaCompetenciaMensalView::Imprimir);
    barMain->addSeparator();
    actFechar = acao(u"actFechar"_s, u"Fechar"_s, u"KV_EXIT16"_s, nullptr);
    connect(actFechar, &QAction::triggered, this, &TValidaCompetenciaMensalView::reject);
    actLimpar->setVisible(false);
    actExportar->setVisible(false);
    root->addWidget(barMain);

    auto *filtros = new QHBoxLayout;
    filtros->setContentsMargins(8, 0, 8, 0);
    rbTudo = new QRadioButton(u"Tudo"_s, this);
    rbSomenteErros = new QRadioButton(u"Somente Erros"_s, this);
    rbSomenteAvisos = new QRadioButton(u"Somente Avisos"_s, this);
    rbTudo->setChecked(true);
    for (QRadioButton *r : {rbTudo, rbSomenteErros, rbSomenteAvisos}) {
        filtros->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                Refresh();
        });
    }
    filtros->addStretch(1);
    root->addLayout(filtros);

    splitter = new QSplitter(Qt::Vertical, this);
    cxGridValida = new TKVGridView(splitter);
    cxGridValida->setObjectName(u"cxGridValida"_s);
    m_modelo = new TKVDataSetModel(this);
    cxGridValida->SetDataModel(m_modelo);
    cxGridValida->installEventFilter(this);
    mmDetalhe = new QPlainTextEdit(splitter);
    mmDetalhe->setObjectName(u"mmDetalhe"_s);
    mmDetalhe->setReadOnly(true);
    splitter->addWidget(cxGridValida);
    splitter->addWidget(mmDetalhe);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter, 1);

    dxStatusBar = new QStatusBar(this);
    dxStatusBar->setSizeGripEnabled(false);
    const auto painel = [this](QLabel *&figura, QLabel *&texto) {
        auto *caixa = new QWidget(dxStatusBar);
        auto *linha = new QHBoxLayout(caixa);
        linha->setContentsMargins(2, 0, 8, 0);
        linha->setSpacing(4);
        figura = new QLabel(caixa);
        figura->setFixedSize(16, 16);
        texto = new QLabel(caixa);
        linha->addWidget(figura);
        linha->addWidget(texto);
        dxStatusBar->addWidget(caixa);
    };
    painel(imgErros, pnErros);
    painel(imgAvisos, pnAvisos);
    pnUltimaValidacao = new QLabel(dxStatusBar);
    dxStatusBar->addWidget(pnUltimaValidacao, 1);
    root->addWidget(dxStatusBar);

    // Picture 0 marks an error, picture 1 a warning: the values of the column Image.
    ImageList.Add(KVRes::LoadIcon(u"KV_TICKERROR16"_s).pixmap(16, 16));
    ImageList.Add(KVRes::LoadIcon(u"KV_TICKWARNING16"_s).pixmap(16, 16));
    imgErros->setPixmap(ImageList.Pixmap(0));
    imgAvisos->setPixmap(ImageList.Pixmap(1));

    connect(cxGridValida->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { mostrarDetalhe(); });
    configurarGrade();
    mostrarContadores();
}

TValidaCompetenciaMensalView::~TValidaCompetenciaMensalView() = default;

QAction *TValidaCompetenciaMensalView::acao(const QString &nome, const QString &caption, const QString &figura,
                                            void (TValidaCompetenciaMensalView::*slot)())
{
    auto *a = new QAction(KVRes::LoadIcon(figura), caption, this);
    a->setObjectName(nome);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    barMain->addAction(a);
    return a;
}

QString TValidaCompetenciaMensalView::competencia() const { return TCompetenciaMensalDAO::CompetenciaAtual(); }

void TValidaCompetenciaMensalView::configurarGrade()
{
    KVWindows::SetDefaultGridLayout(cxGridValida);
    cxGridValida->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridValida->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridValida->setWordWrap(false);
    cxGridValida->verticalHeader()->setVisible(false);
    cxGridValida->verticalHeader()->setDefaultSectionSize(22);
    cxGridValida->horizontalHeader()->setFixedHeight(22);
    const auto coluna = [](const QString &campo, const QString &caption) {
        TKVGridColumn c;
        c.fieldName = campo;
        c.caption = caption;
        return c;
    };
    cxGridValida->ColumnsModel()->SetColumns({coluna(u"Image"_s, QString()), coluna(u"quadro"_s, u"Quadro"_s),
                                              coluna(u"codigo_erro"_s, u"Erro"_s),
                                              coluna(u"descricao"_s, u"Descrição"_s)});
    cxGridValida->setColumnWidth(cvmImagem, 30);
    cxGridValida->setColumnWidth(cvmQuadro, 130);
    cxGridValida->setColumnWidth(cvmErro, 70);
    cxGridValida->setColumnWidth(cvmDescricao, 600);
    cxGridValida->horizontalHeader()->setStretchLastSection(true);
    cxGridValida->setColumnHidden(cvmQuadro, !FMostraQuadro);
}

void TValidaCompetenciaMensalView::SetMostraQuadro(bool value)
{
    FMostraQuadro = value;
    cxGridValida->setColumnHidden(cvmQuadro, !FMostraQuadro);
}

void TValidaCompetenciaMensalView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (FIsReady)
        return;
    KVWindows::SetDefaultBarManagerConfigure(barMain);
    try {
        FController.Delete(competencia());
        Refresh();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
    FIsReady = true;
    if (FAutomatico)
        QTimer::singleShot(0, this, &TValidaCompetenciaMensalView::Validar);
}

bool TValidaCompetenciaMensalView::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and the arrows belong to the grid while it has the focus.
    if (watched == cxGridValida) {
        if (event->type() == QEvent::FocusIn) {
            SetKeyEnter(false);
            SetKeyArrow(false);
        } else if (event->type() == QEvent::FocusOut) {
            SetKeyEnter(true);
            SetKeyArrow(true);
        }
    }
    return TKVfrmForm::eventFilter(watched, event);
}

void TValidaCompetenciaMensalView::Refresh()
{
    FTipo = rbSomenteErros->isChecked() ? u"E"_s : rbSomenteAvisos->isChecked() ? u"A"_s : QString();
    // In the order the findings were written.
    QString sql = u"SELECT IIF(tipo='E', 0, 1) AS Image, tipo, quadro, codigo_erro, descricao, detalhe"
                  " FROM valida_item WHERE valida_id = :pvalida_id"_s;
    if (!FTipo.isEmpty())
        sql += u" AND tipo = :ptipo"_s;
    TKVQueryPtr q = KVData::CreateQuery(sql + u" ORDER BY id"_s);
    q->SetParam(u"pvalida_id"_s, competencia());
    if (!FTipo.isEmpty())
        q->SetParam(u"ptipo"_s, FTipo);
    q->Open(u"ler os achados da validação mensal"_s);
    m_modelo->Load(*q);
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->headerData(c, Qt::Horizontal).toString().compare(u"Image"_s, Qt::CaseInsensitive) == 0)
            for (int r = 0; r < m_modelo->rowCount(); ++r) {
                QStandardItem *item = m_modelo->item(r, c);
                item->setData(ImageList.Icon(item->data(Qt::DisplayRole).toInt()), Qt::DecorationRole);
                item->setData(QString(), Qt::DisplayRole);
            }
    configurarGrade();
    if (cxGridValida->model()->rowCount() > 0)
        cxGridValida->setCurrentIndex(cxGridValida->model()->index(0, cvmDescricao));
    mostrarDetalhe();
    mostrarContadores();
}

void TValidaCompetenciaMensalView::mostrarDetalhe()
{
    const int linha = cxGridValida->SourceRow(cxGridValida->currentIndex().row());
    int coluna = -1;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->headerData(c, Qt::Horizontal).toString().compare(u"detalhe"_s, Qt::CaseInsensitive) == 0)
            coluna = c;
    if (linha < 0 || coluna < 0) {
        mmDetalhe->clear();
        return;
    }
    mmDetalhe->setPlainText(m_modelo->item(linha, coluna)->data(Qt::DisplayRole).toString().replace(u"\r\n"_s, u"\n"_s));
}

void TValidaCompetenciaMensalView::mostrarContadores()
{
    TValidaEntity valida;
    if (!competencia().isEmpty())
        valida = FController.Get(competencia());
    pnErros->setText(u"Erros: "_s + KVReportFormat::FormatInteger(valida.Fquantidade_erro));
    pnAvisos->setText(u"Avisos: "_s + KVReportFormat::FormatInteger(valida.Fquantidade_aviso));
    pnUltimaValidacao->setText(u"Última Validação: "_s +
                               (valida.Fdata_hora.isValid() ? valida.Fdata_hora.toString(u"dd/MM/yyyy HH:mm:ss"_s)
                                                            : QString()));
}

QStringList TValidaCompetenciaMensalView::LinhasMostradas() const
{
    QStringList out;
    QAbstractItemModel *m = cxGridValida->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, cvmErro).data().toString() + u" "_s + m->index(r, cvmDescricao).data().toString();
    return out;
}

void TValidaCompetenciaMensalView::Validar()
{
    cxGridValida->setUpdatesEnabled(false);
    try {
        FController.ValidarCompetencia(competencia());
        cxGridValida->setUpdatesEnabled(true);
        Refresh();
    } catch (const std::exception &e) {
        cxGridValida->setUpdatesEnabled(true);
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
}

void TValidaCompetenciaMensalView::Imprimir()
{
    try {
        FController.ValidarReportView(FTipo);
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
}

void TValidaCompetenciaMensalView::Limpar()
{
    if (FController.Delete(competencia()))
        Refresh();
}
