/*
 * Shows the findings of a validation in a grid with filters, counters, printing and a way into the
 * section concerned. A run clears the window in comecarExecucao, gets its findings from the
 * subclass's Validar or from a caller, and puts them in place in terminarExecucao. m_linhas owns
 * the rows and gives the column positions while m_modelo holds the cells shown, so the two are
 * loaded and emptied together. A double click opens the section through a shell service and,
 * outside automatic and list modes, moves the rows to a kept window that closes when the operator,
 * quarter or database changes.
 */
#include "validation/ui/result/valida_dados_view.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"
#include "shell/core/shell_services.h"
#include "validation/result/secao_do_achado.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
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

// The findings of a run kept beside the main window after a double click opened a
// section: it lists, filters, prints and opens sections, and validates nothing.
class TListaAchadosMantida : public TValidaDadosView {
public:
    explicit TListaAchadosMantida(const QString &caption) : TValidaDadosView(caption) {}

protected:
    std::optional<TAchadosValidacao> Validar() override { return std::nullopt; }
};

// The kept list of each kind of validation window (its class name), one at a time.
QHash<QString, QPointer<TValidaDadosView>> &listasMantidas()
{
    // QPointer becomes null when the kept list is destroyed, so an entry left behind after the
    // user closes it reads as no list; the next one of the same kind overwrites it.
    static QHash<QString, QPointer<TValidaDadosView>> listas;
    return listas;
}

// The program's main window, in which the sections are docked; null outside it.
QWidget *janelaPrincipalDosQuadros()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->isVisible() && janela->inherits("QMainWindow"))
            return janela;
    return nullptr;
}

// The section just opened comes to the front, above the findings.
void trazerQuadroAFrente()
{
    if (QWidget *principal = janelaPrincipalDosQuadros()) {
        principal->raise();
        principal->activateWindow();
    }
}

} // namespace

TValidaDadosView::TValidaDadosView(const QString &caption, QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(caption);
    resize(820, 560);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    m_pnHeader = KVWidgets::Named(new QWidget(this), u"pnHeader"_s);
    TKVUI::SetPanelColor(m_pnHeader, Qt::white);
    auto *cabecalho = new QHBoxLayout(m_pnHeader);
    auto *textos = new QVBoxLayout;
    m_lblTitulo = KVWidgets::Named(
        new QLabel(u"Abaixo você tem uma lista com possíveis problemas encontrados durante a validação."_s, m_pnHeader),
        u"lblTitulo"_s);
    QFont negrito = m_lblTitulo->font();
    negrito.setBold(true);
    m_lblTitulo->setFont(negrito);
    m_lblDescricao = new QLabel(
        u"Os Erros são impeditivos de geração e envio do XML, enquanto que os avisos apenas alertam "
        "sobre uma possível situação de erro."_s,
        m_pnHeader);
    m_lblDescricao->setObjectName(u"lblDescricao"_s);
    m_lblDescricao->setWordWrap(true);
    textos->addWidget(m_lblTitulo);
    textos->addWidget(m_lblDescricao);
    cabecalho->addLayout(textos, 1);
    m_imgValidaDados = KVWidgets::Named(new QLabel(m_pnHeader), u"imgValidaDados"_s);
    KVRes::PrepareImage(m_imgValidaDados);
    m_imgValidaDados->setFixedSize(40, 40);
    cabecalho->addWidget(m_imgValidaDados);
    root->addWidget(m_pnHeader);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    m_gbVisualizar = KVWidgets::Named(new QGroupBox(u" Visualizar "_s, this), u"gbVisualizar"_s);
    auto *filtros = new QHBoxLayout(m_gbVisualizar);
    m_rdgTudo = KVWidgets::Named(new QRadioButton(u"Tudo"_s, m_gbVisualizar), u"rdgTudo"_s);
    m_rdgErro = KVWidgets::Named(new QRadioButton(u"Somente Erros"_s, m_gbVisualizar), u"rdgErro"_s);
    m_rdgAviso = KVWidgets::Named(new QRadioButton(u"Somente Avisos"_s, m_gbVisualizar), u"rdgAviso"_s);
    // Checked before the signals are connected: AplicarFiltro uses the grid, which is created
    // further down.
    m_rdgTudo->setChecked(true);
    // btnValidarClick and manterLista enable these two, so an automatic run and a plain list of
    // findings stay on Tudo.
    m_rdgErro->setEnabled(false);
    m_rdgAviso->setEnabled(false);
    for (QRadioButton *r : {m_rdgTudo, m_rdgErro, m_rdgAviso}) {
        filtros->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                AplicarFiltro();
        });
    }
    filtros->addStretch(1);
    corpo->addWidget(m_gbVisualizar);

    m_cxGridValida = KVWidgets::Named(new TKVGridView(this), u"cxGridValida"_s);
    m_modelo = new TKVDataSetModel(this);
    m_cxGridValida->SetDataModel(m_modelo);
    m_cxGridValida->installEventFilter(this);
    corpo->addWidget(m_cxGridValida, 1);
    m_mmErro = KVWidgets::Named(new QPlainTextEdit(this), u"mmErro"_s);
    m_mmErro->setReadOnly(true);
    m_mmErro->setFixedHeight(90);
    corpo->addWidget(m_mmErro);
    root->addLayout(corpo, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 0, 8, 0);
    m_btnPrint = KVWidgets::Named(new QPushButton(u"Imprimir"_s, this), u"btnPrint"_s);
    rodape->addWidget(m_btnPrint);
    rodape->addStretch(1);
    m_btnValidar = KVWidgets::Named(new QPushButton(u"&Validar"_s, this), u"btnValidar"_s);
    m_btnContinuar = KVWidgets::Named(new QPushButton(u"Continuar >>"_s, this), u"btnContinuar"_s);
    m_btnContinuar->setVisible(false);
    m_btnFechar = KVWidgets::Named(new QPushButton(u"&Cancelar"_s, this), u"btnFechar"_s);
    rodape->addWidget(m_btnValidar);
    rodape->addWidget(m_btnContinuar);
    rodape->addWidget(m_btnFechar);
    root->addLayout(rodape);

    m_dxStatusBar = KVWidgets::Named(new QStatusBar(this), u"dxStatusBar"_s);
    m_dxStatusBar->setSizeGripEnabled(false);
    // Panels 0 and 2 carry the picture of their kind before their caption.
    const auto painelComFigura = [this](QLabel *&figura, QLabel *&legenda, const QString &texto) {
        auto *painel = new QWidget(m_dxStatusBar);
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
    QWidget *painelErros = painelComFigura(m_imgErros, m_pnErros, u"Erros:"_s);
    m_imgErros->setObjectName(u"imgErros"_s);
    m_pnErros->setObjectName(u"pnErros"_s);
    m_pnQtdErros = KVWidgets::Named(new QLabel(textoContador(0), m_dxStatusBar), u"pnQtdErros"_s);
    QWidget *painelAvisos = painelComFigura(m_imgAvisos, m_pnAvisos, u"Avisos:"_s);
    m_imgAvisos->setObjectName(u"imgAvisos"_s);
    m_pnAvisos->setObjectName(u"pnAvisos"_s);
    m_pnQtdAvisos = KVWidgets::Named(new QLabel(textoContador(0), m_dxStatusBar), u"pnQtdAvisos"_s);
    for (QLabel *contador : {m_pnQtdErros, m_pnQtdAvisos}) {
        TKVUI::SetPanelColor(contador, QColor(0xC0, 0xC0, 0xC0));
        contador->setMinimumWidth(60);
        contador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QWidget *painel :
         {painelErros, static_cast<QWidget *>(m_pnQtdErros), painelAvisos, static_cast<QWidget *>(m_pnQtdAvisos)})
        m_dxStatusBar->addWidget(painel);
    root->addWidget(m_dxStatusBar);

    connect(m_btnValidar, &QPushButton::clicked, this, &TValidaDadosView::btnValidarClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &TValidaDadosView::reject);
    connect(m_btnContinuar, &QPushButton::clicked, this, [this] {
        // Set before done() ends the modal loop: MostrarAchados asks for this flag as well as
        // mrOk, so an accept by another path does not let the send go on.
        m_continuar = true;
        done(KVModalResult::mrOk);
    });
    connect(m_btnPrint, &QPushButton::clicked, this, &TValidaDadosView::btnPrintClick);
    // Qt gives a view a new selection model together with a new model, so this connection belongs
    // after SetDataModel.
    connect(m_cxGridValida->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [this](const QModelIndex &, const QModelIndex &) { mostrarMensagemAtual(); });
    connect(m_cxGridValida, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &indice) {
        AbrirQuadroDaLinha(indice.row());
    });

    ShowReport = [](const TKVReportDocument &documento) { TFOLTRALib::ReportPreview(documento, QString()); };

    ConfigurarGrade();
    CarregarImagens();
}

TValidaDadosView::~TValidaDadosView() = default;

QString TValidaDadosView::TituloRelatorio() { return u"ERROS E/OU AVISOS - VALIDAÇÃO DE DADOS"_s; }

void TValidaDadosView::ConfigurarGrade()
{
    m_cxGridValida->setUpdatesEnabled(false);
    KVWindows::SetDefaultGridLayout(m_cxGridValida);
    m_cxGridValida->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridValida->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridValida->setWordWrap(false);
    m_cxGridValida->verticalHeader()->setVisible(false);
    TKVGridColumn imagem;
    imagem.fieldName = u"Imagem"_s;
    TKVGridColumn quadro;
    quadro.caption = u"Quadro"_s;
    quadro.fieldName = u"Quadro"_s;
    TKVGridColumn erro;
    erro.caption = u"Descrição"_s;
    erro.fieldName = u"erro"_s;
    // The order must match ColunaGradeValida, whose values are used below for the widths and
    // elsewhere to choose the current cell.
    m_cxGridValida->ColumnsModel()->SetColumns({imagem, quadro, erro});
    m_cxGridValida->setColumnWidth(cgvImagem, 40);
    m_cxGridValida->setColumnWidth(cgvQuadro, 150);
    m_cxGridValida->setColumnWidth(cgvErro, 550);
    m_cxGridValida->horizontalHeader()->setStretchLastSection(true);
    m_cxGridValida->setUpdatesEnabled(true);
}

void TValidaDadosView::CarregarImagens()
{
    KVRes::GetImage32(m_imgValidaDados, u"ZQ_VALIDADADOS32"_s);
    // Picture 0 shows error rows, picture 1 warning rows: the values of column Imagem.
    ImgList.Clear();
    ImgList.Add(KVRes::LoadIcon(u"KV_TICKERROR16"_s).pixmap(16, 16));
    ImgList.Add(KVRes::LoadIcon(u"KV_TICKWARNING16"_s).pixmap(16, 16));
    m_imgErros->setPixmap(ImgList.Pixmap(0));
    m_imgAvisos->setPixmap(ImgList.Pixmap(1));
    m_btnPrint->setIcon(KVRes::LoadIcon(u"KV_PRINT16"_s));
}

// Does its own work at the first show alone; Qt sends this event again whenever the window is
// hidden and shown once more. Operator and quarter are read here and not reread, so a later change
// of the application variables does not reach a run of this window.
void TValidaDadosView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    idOperadora = variavelApp(KVAppVars::IdOperadora);
    idTrimestre = variavelApp(KVAppVars::IdTrimestre);
    // MostrarAchados has already placed the findings and set m_automatico; going on would
    // overwrite that flag with the FAutomatico that MostrarContadores has reset to false.
    if (m_achadosDoChamador)
        return;
    // Kept apart because MostrarContadores clears FAutomatico at the end of the run, while
    // AbrirQuadroDaLinha still has to know that a caller is waiting.
    m_automatico = FAutomatico;
    if (FAutomatico && !m_lista) {
        m_btnValidar->setEnabled(false);
        // Shown from the start, pressed only once the run let the caller go on.
        m_btnContinuar->setVisible(true);
        m_btnContinuar->setEnabled(false);
        // The zero delay lets showEvent return before the run starts; calling the run directly
        // could hold back the window until it ended.
        QTimer::singleShot(0, this, &TValidaDadosView::ExecutarValidacao);
    }
}

bool TValidaDadosView::eventFilter(QObject *watched, QEvent *event)
{
    // Enter inside the grid is the grid's, not a move to the next control.
    if (watched == m_cxGridValida) {
        if (event->type() == QEvent::FocusIn)
            SetKeyEnter(false);
        else if (event->type() == QEvent::FocusOut)
            SetKeyEnter(true);
    }
    return TKVfrmForm::eventFilter(watched, event);
}

void TValidaDadosView::liberarLinhas()
{
    // The empty table dies with this statement, which relies on Load keeping no reference to it.
    // The model is emptied before m_linhas is released, so the grid is not left showing rows whose
    // table is gone.
    m_modelo->Load(*std::make_unique<TKVMemTable>());
    m_linhas.reset();
    m_mmErro->clear();
}

void TValidaDadosView::mostrarLinhas(TAchadosValidacao achados)
{
    m_linhas = std::make_unique<TKVMemTable>(std::move(achados.Linhas));
    m_modelo->Load(*m_linhas);
    const int imagem = m_linhas->FieldIndex(u"Imagem"_s);
    if (imagem >= 0)
        for (int r = 0; r < m_modelo->rowCount(); ++r) {
            QStandardItem *item = m_modelo->item(r, imagem);
            // The number must be read before the next line blanks it. A warning's 1 turned into
            // empty text would give toInt() 0, and the row would get the error picture.
            item->setData(ImgList.Icon(item->data(Qt::DisplayRole).toInt()), Qt::DecorationRole);
            item->setData(QString(), Qt::DisplayRole);
        }
    m_linhas->First();
}

void TValidaDadosView::ExecutarValidacao()
{
    comecarExecucao();
    terminarExecucao(Validar());
}

bool TValidaDadosView::MostrarAchados(std::optional<TAchadosValidacao> achados)
{
    // The send waits on these findings: automatic mode, whose buttons alone end it.
    FAutomatico = true;
    m_automatico = true;
    m_achadosDoChamador = true;
    m_btnValidar->setEnabled(false);
    comecarExecucao();
    terminarExecucao(std::move(achados));
    return exec() == KVModalResult::mrOk && m_continuar;
}

void TValidaDadosView::comecarExecucao()
{
    // A new run's findings take the place of the ones kept from an earlier run.
    if (TValidaDadosView *anterior = Mantida(); anterior && anterior != this)
        anterior->close();
    liberarLinhas();
    Erro = 0;
    Aviso = 0;
    // Stays false when no findings arrive, which is how a run that did not complete, with Erro at
    // 0, is told from one that found no errors.
    m_concluida = false;
    m_continuar = false;
    m_pnQtdErros->setText(textoContador(0));
    m_pnQtdAvisos->setText(textoContador(0));
}

// Without findings the grid stays empty, but the counters, buttons and signal are still brought up
// to date, so a listener to ValidacaoTerminada hears of an incomplete run too.
void TValidaDadosView::terminarExecucao(std::optional<TAchadosValidacao> achados)
{
    if (achados) {
        Erro = achados->Erros;
        Aviso = achados->Avisos;
        m_concluida = true;
        mostrarLinhas(std::move(*achados));
    }
    MostrarContadores();
    if (m_cxGridValida->model()->rowCount() > 0)
        m_cxGridValida->setCurrentIndex(m_cxGridValida->model()->index(0, cgvErro));
    // Called even after a row was chosen: selecting may not change the current row, and with no
    // rows there may be no signal to clear the message.
    mostrarMensagemAtual();
    Q_EMIT ValidacaoTerminada();
}

void TValidaDadosView::MostrarContadores()
{
    m_pnQtdErros->setText(textoContador(Erro));
    m_pnQtdAvisos->setText(textoContador(Aviso));
    if (!FAutomatico)
        return;
    FAutomatico = false;
    // Cancelar, Esc and the close box stop the caller; only this button lets it go on.
    const bool podeContinuar = m_concluida && Erro == 0;
    // Two warnings and no errors show Continuar after a completed run; one error, or a run that
    // did not complete, hides it.
    m_btnFechar->setEnabled(true);
    m_btnFechar->setText(u"&Cancelar"_s);
    m_btnContinuar->setVisible(podeContinuar);
    m_btnContinuar->setEnabled(podeContinuar);
}

void TValidaDadosView::MostrarLista(TZQTBValidaErro &Resultado)
{
    // Must be set before the window is shown: showEvent then starts no automatic run, and
    // AbrirQuadroDaLinha opens no section from a list. comecarExecucao is not used here, so a kept
    // list of an earlier run stays open.
    m_lista = true;
    liberarLinhas();
    TAchadosValidacao achados = TAchadosValidacao::Tomar(Resultado);
    Erro = achados.Erros;
    Aviso = achados.Avisos;
    mostrarLinhas(std::move(achados));
    m_btnValidar->setVisible(false);
    MostrarContadores();
    if (m_cxGridValida->model()->rowCount() > 0)
        m_cxGridValida->setCurrentIndex(m_cxGridValida->model()->index(0, cgvErro));
    mostrarMensagemAtual();
}

void TValidaDadosView::btnValidarClick()
{
    m_cxGridValida->setUpdatesEnabled(false);
    ExecutarValidacao();
    m_cxGridValida->setUpdatesEnabled(true);
    m_rdgErro->setEnabled(true);
    m_rdgAviso->setEnabled(true);
}

// Filters on the lower-cased Tipo stored in the rows; Tudo leaves the condition list empty. The
// filter acts on the grid and leaves m_linhas whole, so the counters keep the totals of the run.
void TValidaDadosView::AplicarFiltro()
{
    std::vector<TKVLikeCondition> condicoes;
    if (m_rdgErro->isChecked())
        condicoes.push_back({u"Tipo"_s, u"erro"_s});
    else if (m_rdgAviso->isChecked())
        condicoes.push_back({u"Tipo"_s, u"aviso"_s});
    m_cxGridValida->RowFilter()->SetConditions(std::move(condicoes), false);
    if (m_cxGridValida->model()->rowCount() > 0)
        m_cxGridValida->setCurrentIndex(m_cxGridValida->model()->index(0, cgvErro));
    mostrarMensagemAtual();
}

void TValidaDadosView::AbrirQuadroDaLinha(int linha)
{
    // A list of findings is shown by the section window they are about, which is still
    // waiting for this window: replacing it in the main window would free it under itself.
    if (m_lista)
        return;
    // Read in grid order, so linha, the row double-clicked in the grid, is also the position in
    // this list.
    const QList<TLinhaMostrada> linhas = LinhasMostradas();
    if (linha < 0 || linha >= linhas.size())
        return;
    const QString &quadro = linhas.at(linha).Quadro;
    const QStringList views = TSecaoDoAchado::Views(quadro);
    // Outside the main window (or for a finding of no section) there is nothing to open.
    if (views.isEmpty() || !KVServiceRegistry::IsRegistered(ShellServices::AbrirQuadro))
        return;
    // The timer checks about twice a second, so a changed operator or quarter may not have been
    // noticed yet. verificarContexto then closes this window, and the visibility test below stops
    // a finding of the old context from opening a section of the new one.
    if (m_mantida)
        verificarContexto();
    if (!isVisible())
        return;
    if (!KVServiceRegistry::Get(ShellServices::AbrirQuadro)(views, linhas.at(linha).Chave)) {
        KVWindows::MessageBox(u"O quadro \""_s + quadro + u"\" não está disponível no menu deste trimestre."_s,
                              u"Atenção"_s);
        return;
    }
    // A send waiting for this run (automatic mode) goes on only through its buttons.
    if (m_automatico)
        return;
    // The section is docked behind this modal window: the findings move to a list
    // beside the main window, which takes the front.
    if (!m_mantida)
        manterLista(linha);
    trazerQuadroAFrente();
}

TValidaDadosView *TValidaDadosView::Mantida() const
{
    // A kept list is of a different class from the window it came from, so it looks itself up
    // under the remembered name.
    const QString tipo = m_mantida ? m_tipoMantido : QString::fromLatin1(metaObject()->className());
    return listasMantidas().value(tipo).data();
}

// Identifies what the findings belong to as database, operator and quarter joined by bars, such as
// "base|12|34". Without a connection or without the service that opens sections it is empty, which
// differs from a context stored while both were there and so closes the kept list.
QString TValidaDadosView::contexto() const
{
    TKVApplication *app = TKVApplication::GetInstance();
    TKVConnection *conexao = TKVDBConnection::GetInstance()->GetConnection();
    if (!conexao || !conexao->Connected() || !KVServiceRegistry::IsRegistered(ShellServices::AbrirQuadro))
        return QString();
    const auto valor = [app](QLatin1StringView nome) {
        return app->HasVar(nome) ? app->GetVar(nome).toString() : QString();
    };
    return valor(KVAppVars::NomeBancoDados) + u'|' + valor(KVAppVars::IdOperadora) + u'|' +
           valor(KVAppVars::IdTrimestre);
}

void TValidaDadosView::verificarContexto()
{
    if (m_mantida && isVisible() && contexto() != m_contexto)
        close();
}

// Moves the findings to a new window that outlives this modal one. The new list is set up,
// registered and shown before reject() ends this window, since its caption, filter, size and rows
// are read from here.
void TValidaDadosView::manterLista(int linhaAtual)
{
    const QString tipo = QString::fromLatin1(metaObject()->className());
    if (TValidaDadosView *anterior = Mantida())
        anterior->close();
    // A plain window holds the list, placed by the window manager: a window the program
    // placed itself (a dialog centres itself) left beside the main window kept the
    // modal dialogs opened after it from drawing their contents.
    auto *janela = KVWidgets::Named(new QWidget(nullptr, Qt::Window), objectName() + u"Janela"_s);
    janela->setWindowTitle(windowTitle());
    janela->setWindowIcon(windowIcon());
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program with the list open.
    janela->setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 0);
    TValidaDadosView *lista = new TListaAchadosMantida(windowTitle());
    lista->setParent(janela, Qt::Widget);
    layout->addWidget(lista);
    // Fechar, Esc or a change of context closes the list, and its window with it.
    connect(lista, &QDialog::finished, janela, &QWidget::close);
    lista->setObjectName(objectName() + u"Mantida"_s);
    lista->m_mantida = true;
    lista->m_tipoMantido = tipo;
    lista->idOperadora = idOperadora;
    lista->idTrimestre = idTrimestre;
    lista->m_contexto = contexto();
    // Marks the first show as done, so showEvent neither rereads operator and quarter nor starts a
    // run.
    lista->m_mostrada = true;

    // The rows are moved, not copied. What is left in *m_linhas must not be used again, and
    // liberarLinhas then empties this window's grid and drops the table.
    TAchadosValidacao achados;
    achados.Erros = Erro;
    achados.Avisos = Aviso;
    if (m_linhas)
        achados.Linhas = std::move(*m_linhas);
    const bool tudo = m_rdgTudo->isChecked(), erros = m_rdgErro->isChecked();
    liberarLinhas();
    lista->Erro = achados.Erros;
    lista->Aviso = achados.Avisos;
    lista->m_concluida = true;
    // The table still holds the 0 and 1 of Imagem, since mostrarLinhas swaps them for pictures in
    // the model alone; the new list can therefore make its own icons.
    lista->mostrarLinhas(std::move(achados));
    lista->MostrarContadores();
    lista->m_btnValidar->setVisible(false);
    lista->m_btnFechar->setText(u"&Fechar"_s);
    lista->m_rdgErro->setEnabled(true);
    lista->m_rdgAviso->setEnabled(true);
    (tudo ? lista->m_rdgTudo : erros ? lista->m_rdgErro : lista->m_rdgAviso)->setChecked(true);
    // Tudo is already checked in a new window, so checking it sends no signal; this call applies
    // the filter whichever button was carried over.
    lista->AplicarFiltro();
    // linhaAtual counts filtered grid rows, so it fits only once the same filter is in force; the
    // bounds test covers a position the new grid does not have.
    if (linhaAtual >= 0 && linhaAtual < lista->m_cxGridValida->model()->rowCount())
        lista->m_cxGridValida->setCurrentIndex(lista->m_cxGridValida->model()->index(linhaAtual, cgvErro));
    lista->mostrarMensagemAtual();
    listasMantidas().insert(tipo, lista);

    // Until the operator, the quarter or the database changes, or the main window goes.
    auto *vigia = new QTimer(lista);
    vigia->setInterval(500);
    connect(vigia, &QTimer::timeout, lista, &TValidaDadosView::verificarContexto);
    vigia->start();

    janela->resize(size());
    // Shown behind the main window, where the section opens.
    janela->setAttribute(Qt::WA_ShowWithoutActivating);
    janela->show();
    janela->lower();
    // Ends the modal loop with a result other than mrOk. Windows a send waits on do not come this
    // far, because AbrirQuadroDaLinha returns for them before manterLista.
    reject();
}

// Fills the box below the grid with the full message of the current row. SourceRow turns the grid
// row into the model row: with three warnings ahead of the errors and only errors shown, grid row
// 0 is model row 3. With no current row or no table the box is cleared.
void TValidaDadosView::mostrarMensagemAtual()
{
    const int linha = m_cxGridValida->SourceRow(m_cxGridValida->currentIndex().row());
    const int coluna = m_linhas ? m_linhas->FieldIndex(u"Erro"_s) : -1;
    if (linha < 0 || coluna < 0) {
        m_mmErro->clear();
        return;
    }
    m_mmErro->setPlainText(m_modelo->item(linha, coluna)->data(Qt::DisplayRole).toString());
}

// Returns what the user sees, in the grid's order and after its filter, so double click and
// printing work on the same rows. The text comes from the model, which leaves the table's cursor
// alone; a field the table lacks reads as empty text.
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
    for (int r = 0; r < m_cxGridValida->model()->rowCount(); ++r) {
        const int linha = m_cxGridValida->SourceRow(r);
        out.append({texto(linha, tipo), texto(linha, quadro), texto(linha, erro), texto(linha, chave)});
    }
    return out;
}

// The rows are taken first and captured by value, so the table is built from the list as it was at
// the call, whenever the report runs the function.
TKVReportDocument TValidaDadosView::Relatorio() const
{
    const QList<TLinhaMostrada> linhas = LinhasMostradas();
    TRptReport frxReport(
        u"frxReport"_s,
        QPageLayout::Portrait,
        TRptHeaderLayout::Base,
        [linhas](const TRptReport &, TKVReportDocument &documento) {
            TKVReportTable tabela;
            tabela.Columns = {TKVReportColumn::Text(u"Tipo"_s, 0.7),
                              TKVReportColumn::Text(u"Quadro"_s, 1.8, true),
                              TKVReportColumn::Text(u"Erro"_s, 6, true)};
            for (const TLinhaMostrada &l : linhas)
                tabela.AddRow(
                    {l.Tipo.compare(u"erro"_s, Qt::CaseInsensitive) == 0 ? u"Erro"_s : u"Aviso"_s, l.Quadro, l.Erro});
            documento.AddPart().Items.push_back(std::move(tabela));
        });
    TCabecalhoRelatorio().Preencher(frxReport, TituloRelatorio());
    return frxReport.Document();
}

void TValidaDadosView::btnPrintClick()
{
    // Counts the filtered rows, so a filter that leaves none gives this message even when the run
    // has findings.
    if (m_cxGridValida->model()->rowCount() == 0) {
        KVWindows::MessageBox(u"Não existem dados para imprimir"_s, u"Atenção"_s);
        return;
    }
    // Qt does not support exceptions leaving a slot, so a failure to build or preview the report
    // ends in a message here.
    try {
        if (ShowReport)
            ShowReport(Relatorio());
    } catch (const std::exception &e) {
        const auto *kv = dynamic_cast<const EKVError *>(&e);
        KVUserInterface::Current().ShowGlobalError(u"Erro ao gerar o relatório. "_s +
                                                   (kv ? kv->message() : QString::fromUtf8(e.what())));
    }
}
