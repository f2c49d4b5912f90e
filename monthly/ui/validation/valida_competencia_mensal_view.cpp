/*
 * Validates the current period and shows the stored findings in a grid, with the detail of the
 * current row and the totals of errors and warnings below it. Results reach the window through the
 * DAOs: Validar has the controller do the run, and Refresh then reads the findings of the type
 * chosen by the radio buttons, loads them into m_modelo and renews columns, detail and totals.
 * FirstShow asks for the period's stored validation to be deleted before the first Refresh, and
 * can start a run by itself when m_automatico is set.
 */
#include "monthly/ui/validation/valida_competencia_mensal_view.h"

#include "framework/report/kv_report_model.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/validation/valida_dao.h"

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

// An EKVError carries its message as a QString already; the text of other exceptions is bytes,
// read here as UTF-8.
QString mensagemDaFalha(const std::exception &e)
{
    const auto *kv = dynamic_cast<const EKVError *>(&e);
    return kv ? kv->message() : QString::fromUtf8(e.what());
}

} // namespace

TValidaCompetenciaMensalView::TValidaCompetenciaMensalView(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this, u"TValidaCompetenciaMensalView"_s, u"Validar Competência Mensal"_s, {900, 600});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(4);

    // acao adds each action to this bar, so the bar must exist first, and the order of the calls
    // is the order of the buttons.
    m_barMain = KVWidgets::Named(new QToolBar(u"Main"_s, this), u"Main"_s);
    m_barMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actValidar = acao(u"actValidar"_s, u"Validar"_s, u"ZQ_VALIDADADOS16"_s, &TValidaCompetenciaMensalView::Validar);
    m_actLimpar = acao(u"actLimpar"_s, u"Limpar"_s, u"KV_CLEARALL16"_s, &TValidaCompetenciaMensalView::Limpar);
    m_actExportar = acao(
        u"actExportar"_s, u"Exportar"_s, u"KV_EXPORTEXCELFILE16"_s, &TValidaCompetenciaMensalView::Exportar);
    m_actImprimir = acao(u"actImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, &TValidaCompetenciaMensalView::Imprimir);
    m_barMain->addSeparator();
    m_actFechar = acao(u"actFechar"_s, u"Fechar"_s, u"KV_EXIT16"_s, nullptr);
    connect(m_actFechar, &QAction::triggered, this, &TValidaCompetenciaMensalView::reject);
    // Both actions stay created and connected; only their buttons are missing from the bar.
    m_actLimpar->setVisible(false);
    m_actExportar->setVisible(false);
    root->addWidget(m_barMain);

    auto *filtros = new QHBoxLayout;
    filtros->setContentsMargins(8, 0, 8, 0);
    const auto filtro = [this](const QString &nome, const QString &texto) {
        auto *r = KVWidgets::Named(new QRadioButton(texto, this), nome);
        return r;
    };
    m_rbTudo = filtro(u"rbTudo"_s, u"Tudo"_s);
    m_rbSomenteErros = filtro(u"rbSomenteErros"_s, u"Somente Erros"_s);
    m_rbSomenteAvisos = filtro(u"rbSomenteAvisos"_s, u"Somente Avisos"_s);
    // Marked before the signals are connected. The other way round, it would call Refresh while
    // the grid and its model do not exist yet.
    m_rbTudo->setChecked(true);
    for (QRadioButton *r : {m_rbTudo, m_rbSomenteErros, m_rbSomenteAvisos}) {
        filtros->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // A change of choice emits toggled twice, for the button that loses the mark and for
            // the one that gains it. Acting on the second alone gives one Refresh per change.
            if (marcado)
                Refresh();
        });
    }
    filtros->addStretch(1);
    root->addLayout(filtros);

    m_splitter = KVWidgets::Named(new QSplitter(Qt::Vertical, this), u"splitter"_s);
    m_cxGridValida = KVWidgets::Named(new TKVGridView(m_splitter), u"cxGridValida"_s);
    m_modelo = new TKVDataSetModel(this);
    m_cxGridValida->SetDataModel(m_modelo);
    m_cxGridValida->installEventFilter(this);
    m_mmDetalhe = KVWidgets::Named(new QPlainTextEdit(m_splitter), u"mmDetalhe"_s);
    m_mmDetalhe->setReadOnly(true);
    m_splitter->addWidget(m_cxGridValida);
    m_splitter->addWidget(m_mmDetalhe);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    root->addWidget(m_splitter, 1);

    m_dxStatusBar = KVWidgets::Named(new QStatusBar(this), u"dxStatusBar"_s);
    m_dxStatusBar->setSizeGripEnabled(false);
    // The label pointers are taken by reference because the lambda creates the labels and stores
    // them in the members passed; their object names follow after the calls.
    const auto painel = [this](QLabel *&figura, QLabel *&texto) {
        auto *caixa = new QWidget(m_dxStatusBar);
        auto *linha = new QHBoxLayout(caixa);
        linha->setContentsMargins(2, 0, 8, 0);
        linha->setSpacing(4);
        figura = new QLabel(caixa);
        figura->setFixedSize(16, 16);
        texto = new QLabel(caixa);
        linha->addWidget(figura);
        linha->addWidget(texto);
        m_dxStatusBar->addWidget(caixa);
    };
    painel(m_imgErros, m_pnErros);
    painel(m_imgAvisos, m_pnAvisos);
    m_imgErros->setObjectName(u"imgErros"_s);
    m_pnErros->setObjectName(u"pnErros"_s);
    m_imgAvisos->setObjectName(u"imgAvisos"_s);
    m_pnAvisos->setObjectName(u"pnAvisos"_s);
    m_pnUltimaValidacao = KVWidgets::Named(new QLabel(m_dxStatusBar), u"pnUltimaValidacao"_s);
    m_dxStatusBar->addWidget(m_pnUltimaValidacao, 1);
    root->addWidget(m_dxStatusBar);

    // Picture 0 marks an error, picture 1 a warning: the values of the column Image.
    m_imageList.Add(KVRes::LoadIcon(u"KV_TICKERROR16"_s).pixmap(16, 16));
    m_imageList.Add(KVRes::LoadIcon(u"KV_TICKWARNING16"_s).pixmap(16, 16));
    m_imgErros->setPixmap(m_imageList.Pixmap(0));
    m_imgAvisos->setPixmap(m_imageList.Pixmap(1));

    // Qt gives a view another selection model when a model is set, so this connection belongs
    // after SetDataModel.
    connect(m_cxGridValida->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [this](const QModelIndex &, const QModelIndex &) { mostrarDetalhe(); });
    configurarGrade();
    mostrarContadores();
}

TValidaCompetenciaMensalView::~TValidaCompetenciaMensalView() = default;

QAction *TValidaCompetenciaMensalView::acao(const QString &nome,
                                            const QString &caption,
                                            const QString &figura,
                                            void (TValidaCompetenciaMensalView::*slot)())
{
    auto *a = KVWidgets::Named(new QAction(KVRes::LoadIcon(figura), caption, this), nome);
    // actFechar passes nullptr here, and the constructor connects it to reject.
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    m_barMain->addAction(a);
    return a;
}

// Asked anew at each call and not kept, so every action works on the period that is current at
// that moment.
QString TValidaCompetenciaMensalView::competencia() const { return TCompetenciaMensalDAO::CompetenciaAtual(); }

// Runs in the constructor and again after each load, so everything set here has to bear
// repetition. Column widths the user has dragged return to these values with the next Refresh.
void TValidaCompetenciaMensalView::configurarGrade()
{
    KVWindows::SetDefaultGridLayout(m_cxGridValida);
    m_cxGridValida->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridValida->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridValida->setWordWrap(false);
    m_cxGridValida->verticalHeader()->setVisible(false);
    m_cxGridValida->verticalHeader()->setDefaultSectionSize(22);
    m_cxGridValida->horizontalHeader()->setFixedHeight(22);
    const auto coluna = [](const QString &campo, const QString &caption) {
        TKVGridColumn c;
        c.fieldName = campo;
        c.caption = caption;
        return c;
    };
    // The order must follow ColunaValidaMensal: Image is 0, quadro 1, codigo_erro 2 and descricao
    // 3. The widths, the hiding of Quadro and LinhasMostradas all address the columns by those
    // numbers.
    m_cxGridValida->ColumnsModel()->SetColumns({coluna(u"Image"_s, QString()),
                                                coluna(u"quadro"_s, u"Quadro"_s),
                                                coluna(u"codigo_erro"_s, u"Erro"_s),
                                                coluna(u"descricao"_s, u"Descrição"_s)});
    m_cxGridValida->setColumnWidth(cvmImagem, 30);
    m_cxGridValida->setColumnWidth(cvmQuadro, 130);
    m_cxGridValida->setColumnWidth(cvmErro, 70);
    m_cxGridValida->setColumnWidth(cvmDescricao, 600);
    m_cxGridValida->horizontalHeader()->setStretchLastSection(true);
    m_cxGridValida->setColumnHidden(cvmQuadro, !m_mostraQuadro);
}

// The value is kept as well as applied, because configurarGrade sets the column's visibility again
// after every load.
void TValidaCompetenciaMensalView::SetMostraQuadro(bool value)
{
    m_mostraQuadro = value;
    m_cxGridValida->setColumnHidden(cvmQuadro, !m_mostraQuadro);
}

void TValidaCompetenciaMensalView::FirstShow()
{
    KVWindows::SetDefaultBarManagerConfigure(m_barMain);
    try {
        // A failure to delete or to read is shown as a message, and the window still opens and
        // becomes ready below.
        m_controller.Delete(competencia());
        Refresh();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
    m_isReady = true;
    // The zero timer lets the first show finish; the run and its progress window start from the
    // event loop afterwards.
    if (m_automatico)
        QTimer::singleShot(0, this, &TValidaCompetenciaMensalView::Validar);
}

bool TValidaCompetenciaMensalView::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and the arrows belong to the grid while it has the focus.
    if (watched == m_cxGridValida) {
        if (event->type() == QEvent::FocusIn) {
            SetKeyEnter(false);
            SetKeyArrow(false);
        } else if (event->type() == QEvent::FocusOut) {
            SetKeyEnter(true);
            SetKeyArrow(true);
        }
    }
    // The focus events are only observed above, so they go on to the base class like all others.
    return TKVfrmForm::eventFilter(watched, event);
}

void TValidaCompetenciaMensalView::Refresh()
{
    // Kept in the member because Imprimir passes it to the report, which is thus asked for the
    // same type as the list.
    m_tipo = m_rbSomenteErros->isChecked() ? u"E"_s : m_rbSomenteAvisos->isChecked() ? u"A"_s : QString();
    // In the order the findings were written.
    TKVQueryPtr q = TValidaItemDAO().Listar(competencia(), m_tipo);
    m_modelo->Load(*q);
    // The column is found by its name in any letter case, so its place in the query does not
    // matter.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->headerData(c, Qt::Horizontal).toString().compare(u"Image"_s, Qt::CaseInsensitive) == 0)
            for (int r = 0; r < m_modelo->rowCount(); ++r) {
                QStandardItem *item = m_modelo->item(r, c);
                // The number must be read before the next line empties the text: 0 becomes the
                // error picture and 1 the warning picture. A missing value reads as 0 through
                // toInt. Without the emptying, the number would stand beside the icon.
                item->setData(m_imageList.Icon(item->data(Qt::DisplayRole).toInt()), Qt::DecorationRole);
                item->setData(QString(), Qt::DisplayRole);
            }
    configurarGrade();
    // An index of the grid's own model, which is a different one from m_modelo's; the column
    // Descrição is used because it is not one that gets hidden.
    if (m_cxGridValida->model()->rowCount() > 0)
        m_cxGridValida->setCurrentIndex(m_cxGridValida->model()->index(0, cvmDescricao));
    // Called directly because an empty result makes no row current, and the detail of the previous
    // finding has to go.
    mostrarDetalhe();
    mostrarContadores();
}

void TValidaCompetenciaMensalView::mostrarDetalhe()
{
    // The detail is not among the grid's columns, so it is read from m_modelo, and the row of the
    // grid has to be turned into a row of that model first.
    const int linha = m_cxGridValida->SourceRow(m_cxGridValida->currentIndex().row());
    int coluna = -1;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->headerData(c, Qt::Horizontal).toString().compare(u"detalhe"_s, Qt::CaseInsensitive) == 0)
            coluna = c;
    // No current row, or a query without the column detalhe, leaves the text empty; going on with
    // -1 would dereference a null item.
    if (linha < 0 || coluna < 0) {
        m_mmDetalhe->clear();
        return;
    }
    m_mmDetalhe->setPlainText(
        m_modelo->item(linha, coluna)->data(Qt::DisplayRole).toString().replace(u"\r\n"_s, u"\n"_s));
}

void TValidaCompetenciaMensalView::mostrarContadores()
{
    TValidaEntity valida;
    // Without a current period nothing is read, and the totals come from a newly created
    // TValidaEntity.
    if (!competencia().isEmpty())
        valida = m_controller.Get(competencia());
    m_pnErros->setText(u"Erros: "_s + KVReportFormat::FormatInteger(valida.Fquantidade_erro));
    m_pnAvisos->setText(u"Avisos: "_s + KVReportFormat::FormatInteger(valida.Fquantidade_aviso));
    // An invalid date leaves the label without a value.
    m_pnUltimaValidacao->setText(u"Última Validação: "_s + (valida.Fdata_hora.isValid()
                                                                ? valida.Fdata_hora.toString(u"dd/MM/yyyy HH:mm:ss"_s)
                                                                : QString()));
}

// Reads through the grid's model and not m_modelo, so the lines follow the grid's own rows. Each
// is the error code, a space and the description.
QStringList TValidaCompetenciaMensalView::LinhasMostradas() const
{
    QStringList out;
    QAbstractItemModel *m = m_cxGridValida->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, cvmErro).data().toString() + u" "_s + m->index(r, cvmDescricao).data().toString();
    return out;
}

void TValidaCompetenciaMensalView::Validar()
{
    // The grid is not repainted during the run. Both paths switch painting on again before
    // anything else, so neither the new list nor the error message finds a frozen grid. If Refresh
    // itself throws, it is merely switched on twice.
    m_cxGridValida->setUpdatesEnabled(false);
    try {
        m_controller.ValidarCompetencia(competencia());
        m_cxGridValida->setUpdatesEnabled(true);
        Refresh();
    } catch (const std::exception &e) {
        m_cxGridValida->setUpdatesEnabled(true);
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
}

void TValidaCompetenciaMensalView::Imprimir()
{
    try {
        // m_tipo is the type of the last Refresh; the radio buttons are not read again.
        m_controller.ValidarReportView(m_tipo);
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(mensagemDaFalha(e));
    }
}

void TValidaCompetenciaMensalView::Limpar()
{
    // When Delete reports false, the list and the totals stay as they are.
    if (m_controller.Delete(competencia()))
        Refresh();
}
