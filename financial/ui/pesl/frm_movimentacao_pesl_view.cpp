/*
 * Shows the movement grid of the current quarter and runs the actions on it. The figures live in
 * m_movimentacaoPESL; m_modelo presents them to the grid, so an action changes the first and then
 * refreshes the second. Before the view appears, the automatic calculation setting and the start
 * date are read, and a missing date opens the date dialog. LerQuadro assembles the movement only
 * while m_carregouDTRegistro is set, which passoDataInicio does once a date is confirmed. When
 * zeroing or copying fails, the view reloads instead of showing what is left in memory.
 */
#include "financial/ui/pesl/frm_movimentacao_pesl_view.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "financial/ui/pesl/frm_mov_pesl_validacao.h"
#include "financial/ui/pesl/frm_movimentacao_pesl_dt_registro.h"
#include "financial/ui/pesl/movimentacao_pesl_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_widgets.h"
#include "reports/pesl/rpt_mov_pesl.h"
#include "framework/system/diops_view_names.h"
#include "validation/result/lista_validacao.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmMovimentacaoPESLView::TfrmMovimentacaoPESLView(QWidget *parent)
    : TFrmQuadroView(parent), m_trimestreID(QuadroValor::TrimestreAtual()),
      m_movimentacaoPESL(std::make_unique<TMovimentacaoPESLQuadro>(m_trimestreID))
{
    KVWidgets::Identify(this,
                        DiopsViews::TfrmMovimentacaoPESLView,
                        u"Movimentação da Provisão de Eventos/Sinistros a Liquidar"_s,
                        {1240, 700});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);

    // Builds an action owned by the view and ties it to one of its methods. A null image name
    // gives an action without an icon.
    const auto acao =
        [this](const char *nome, const char *imagem, const QString &texto, void (TfrmMovimentacaoPESLView::*f)()) {
            auto *a = new QAction(imagem ? KVRes::LoadIcon(QString::fromLatin1(imagem)) : QIcon(), texto, this);
            a->setObjectName(QString::fromLatin1(nome));
            connect(a, &QAction::triggered, this, f);
            return a;
        };
    m_alZerar = acao("alZerar", "KV_CLEARALL16", u"Zerar Valores..."_s, &TfrmMovimentacaoPESLView::alZerarExecute);
    m_alImprimir = acao("alImprimir", "KV_PRINT16", u"Imprimir"_s, &TfrmMovimentacaoPESLView::alImprimirExecute);
    m_alEditarData = acao(
        "alEditarData", "KV_RECORDEDIT16", u"Editar Data"_s, &TfrmMovimentacaoPESLView::alEditarDataExecute);
    m_alParametrizacao = acao("alParametrizacao",
                              "KV_CONFIGURE16",
                              u"Parametrização Validação..."_s,
                              &TfrmMovimentacaoPESLView::alParametrizacaoExecute);
    m_alValidarTrimestres = acao("alValidarTrimestres",
                                 "ZQ_VALIDADADOS16",
                                 u"Validar Trimestre Anteriores"_s,
                                 &TfrmMovimentacaoPESLView::alValidarTrimestresExecute);
    m_alCopiarDados = acao("alCopiarDados",
                           "FOLTRA_COPIACADASTRAL16",
                           u"Copiar Dados Mov. PESL"_s,
                           &TfrmMovimentacaoPESLView::alCopiarDadosExecute);
    // Every change is saved as it is made: the action has no button.
    m_alSalvar = acao("alSalvar", "KV_FILESAVE16", u"Salvar Dados..."_s, &TfrmMovimentacaoPESLView::alSalvarExecute);

    m_barTools = QuadroGradeView::BarraDeFerramentas(this, {m_alZerar, m_alImprimir});
    m_barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_lblInicio = KVWidgets::Named(new QLabel(u"Início: "_s, m_barTools), u"lblInicio"_s);
    m_lblInicio->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches the mouse and makes the start date
    // work like a link to the date dialog.
    m_lblInicio->installEventFilter(this);
    m_barTools->addSeparator();
    m_barTools->addWidget(m_lblInicio);
    m_barTools->addAction(m_alEditarData);
    m_barTools->addSeparator();
    m_barTools->addAction(m_alParametrizacao);
    m_barTools->addAction(m_alValidarTrimestres);
    root->addWidget(m_barTools);
    // The bar goes on in a second row: in one row its last items would hide behind the
    // overflow button of a docked window.
    m_barOpcoes = QuadroGradeView::BarraDeFerramentas(this, {});
    m_barOpcoes->setObjectName(u"barOpcoes"_s);
    m_barOpcoes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_chkCalculoAutomatico = KVWidgets::Named(new QCheckBox(u"Cálculo Automático"_s, m_barOpcoes),
                                              u"chkCalculoAutomatico"_s);
    // clicked comes only from the user, unlike toggled, so the setChecked calls elsewhere in this
    // class do not start the confirmation again.
    connect(m_chkCalculoAutomatico, &QCheckBox::clicked, this, &TfrmMovimentacaoPESLView::chkCalculoAutomaticoClick);
    // A widget placed on a toolbar is shown and hidden through the action addWidget returns, not
    // through its own setVisible. That is why the actions of the check box and of the icon are
    // kept.
    m_acCalculoAutomatico = m_barOpcoes->addWidget(m_chkCalculoAutomatico);
    m_acCalculoAutomatico->setObjectName(u"acCalculoAutomatico"_s);
    m_imgInformacao = KVWidgets::Named(new QLabel(m_barOpcoes), u"imgInformacao"_s);
    m_imgInformacao->setPixmap(KVRes::LoadIcon(u"KV_FASTINFO16"_s).pixmap(16, 16));
    m_acInformacao = m_barOpcoes->addWidget(m_imgInformacao);
    m_acInformacao->setObjectName(u"acInformacao"_s);
    m_barOpcoes->addSeparator();
    m_barOpcoes->addAction(m_alCopiarDados);
    addAction(m_alSalvar);
    root->addWidget(m_barOpcoes);

    m_cxGrid = QuadroGradeView::Grade(this, u"cxGrid"_s, false, {m_alZerar, m_alImprimir});
    m_cxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cxGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_modelo = new TMovimentacaoPESLGradeModel(*m_movimentacaoPESL, this);
    AcompanharModelo(m_modelo);
    m_cxGrid->SetDataModel(m_modelo);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    root->addWidget(m_cxGrid, 1);

    // Automatic calculation, its information icon and the checking parameters are offered only
    // while De2017 is false. Copying the data and validating the earlier quarters stay available
    // in both cases.
    const bool antes2017 = !m_movimentacaoPESL->De2017();
    m_acCalculoAutomatico->setVisible(antes2017);
    m_acInformacao->setVisible(antes2017);
    m_alParametrizacao->setVisible(antes2017);
}

TfrmMovimentacaoPESLView::~TfrmMovimentacaoPESLView() = default;

QString TfrmMovimentacaoPESLView::DicaCalculoAutomatico()
{
    return u"Neste quadro, o usuário fará o preenchimento dos valores atuais e retroativos dos enventos que\n"
           u"já ocorreram e foram avisados e sua movimentação financeira na modalidade de pré e pós estabelecidos.\n"
           u"O preenchimento estará ligado à data incial especificada diretamente no quadro\n"
           u"e tem obrigatoriedade de no mínimo 3 meses (a partir de janeiro/2016) e no máximo 36 meses (até abril/2013)."_s;
}

void TfrmMovimentacaoPESLView::falha(const std::exception &e)
{
    KVUserInterface::Current().MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::OK | KVMsg::IconWarning);
}

// Each read has its own try, so a failure is reported and the next step still runs. If the date
// cannot be read, inicio stays invalid and the date dialog opens after the message, just as when
// no date is stored.
void TfrmMovimentacaoPESLView::AntesDeMostrar()
{
    m_imgInformacao->setToolTip(DicaCalculoAutomatico());
    try {
        m_movimentacaoPESL->LerCalculoAutomatico();
    } catch (const std::exception &e) {
        falha(e);
    }
    m_chkCalculoAutomatico->setChecked(m_movimentacaoPESL->CalculoAutomatico());
    QDate inicio;
    try {
        inicio = TOperadoraDAL().GetDataRegistro();
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(u"Erro ao carregar Data Inicial "_s + QString::fromUtf8(e.what()),
                                              windowTitle(),
                                              KVMsg::OK | KVMsg::IconWarning);
    }
    if (!inicio.isValid())
        passoDataInicio();
    else
        m_lblInicio->setText(u"Início: "_s + inicio.toString(u"dd/MM/yyyy"_s));
}

void TfrmMovimentacaoPESLView::LerQuadro()
{
    // Without a confirmed date nothing is assembled, but the columns are still brought into line
    // with the model.
    if (m_carregouDTRegistro)
        m_movimentacaoPESL->Montar();
    definirColunas();
}

void TfrmMovimentacaoPESLView::definirColunas()
{
    // When Definir answers false the grid keeps its present columns, and the month count on the
    // date action is left alone too.
    if (!m_modelo->Definir())
        return;
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : m_modelo->Colunas()) {
        const bool descricao = c.campo.compare(u"Descricao"_s, Qt::CaseInsensitive) == 0;
        // Widths in pixels: 100 for money columns, 600 for the description and 50 for the others.
        colunas.push_back({c.campo, c.caption, c.monetaria, c.monetaria ? 100 : (descricao ? 600 : 50)});
    }
    QuadroGradeView::DefinirColunas(m_cxGrid, colunas);
    TKVGridColumnsModel *definidas = m_cxGrid->ColumnsModel();
    // The headers are adjusted on the grid's own column model, which exists in its new form only
    // after DefinirColunas.
    for (int c = 0; c < definidas->columnCount(); ++c)
        if (definidas->Column(c).valueType == u"Float"_s)
            definidas->Column(c).headerAlignment = Qt::AlignCenter;
    m_cxGrid->BandedHeader()->SetColumnRowHeight(36);
    // The date action carries the number of months as its text: with 12 months it reads "(12)
    // meses". This replaces the "Editar Data" given in the constructor.
    m_alEditarData->setText(u"(%1) meses"_s.arg(m_movimentacaoPESL->Meses().size()));
}

void TfrmMovimentacaoPESLView::mostrarInicio()
{
    try {
        // Reads the date back from storage, so the label shows what was really saved and not what
        // was typed.
        const QDate inicio = TOperadoraDAL().GetDataRegistro();
        m_lblInicio->setText(u"Início: "_s + inicio.toString(u"dd/MM/yyyy"_s));
    } catch (const std::exception &e) {
        falha(e);
    }
}

// Runs the date dialog and, after OK, rebuilds the view around the new date. It serves the first
// opening without a date, the date action and the click on the label.
void TfrmMovimentacaoPESLView::passoDataInicio()
{
    TFrmMovimentacaoPESLDTRegistro dialogo(this);
    if (dialogo.exec() != KVModalResult::mrOk) {
        // A grid already shown stays; without one the view stays empty until a date is given.
        m_carregouDTRegistro = m_movimentacaoPESL->Montado();
        return;
    }
    // Has to be set before Recarregar, because LerQuadro assembles nothing while it is false. The
    // save comes last, so that it writes the movement as rebuilt for the new date.
    m_carregouDTRegistro = true;
    mostrarInicio();
    Recarregar();
    alSalvarExecute();
}

bool TfrmMovimentacaoPESLView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblInicio && event->type() == QEvent::MouseButtonRelease) {
        alEditarDataExecute();
        // The release is used up here and does not reach the label; all other events go on to the
        // base class.
        return true;
    }
    return TFrmQuadroView::eventFilter(watched, event);
}

void TfrmMovimentacaoPESLView::alEditarDataExecute() { passoDataInicio(); }

void TfrmMovimentacaoPESLView::alSalvarExecute()
{
    try {
        m_movimentacaoPESL->Salvar();
    } catch (const std::exception &e) {
        falha(e);
    }
}

void TfrmMovimentacaoPESLView::alZerarExecute()
{
    if (KVUserInterface::Current().MessageBox(
            u"Deseja zerar todo o movimento?"_s, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdNo)
        return;
    try {
        m_movimentacaoPESL->ZerarValores();
    } catch (const std::exception &e) {
        falha(e);
        // A failure may come when only part of the values has been zeroed, so the whole view is
        // reloaded; after success a refresh of the model is enough.
        Recarregar();
        return;
    }
    m_modelo->Atualizar();
}

void TfrmMovimentacaoPESLView::alImprimirExecute()
{
    try {
        // The report is also created inside the try, so a failure while preparing it is shown like
        // one while printing.
        TRptMovPESL relatorio;
        relatorio.imprimir();
    } catch (const std::exception &e) {
        falha(e);
    }
}

void TfrmMovimentacaoPESLView::alParametrizacaoExecute()
{
    // The dialog lives on the stack and is destroyed when this method ends. Its destructor is what
    // stores the answers after a close by the close box, so nothing has to be done with the result
    // of exec.
    TFrmMovPESLValidacao dialogo(this);
    dialogo.exec();
}

void TfrmMovimentacaoPESLView::chkCalculoAutomaticoClick()
{
    // The box has already changed when clicked arrives, so this is the state the user wants. Only
    // switching on asks for confirmation, because it recalculates the balances typed in; a refusal
    // puts the tick back to off.
    const bool ligar = m_chkCalculoAutomatico->isChecked();
    if (ligar && KVUserInterface::Current().MessageBox(
                     u"Atenção! Ao marcar a opção para calcular automaticamente\r\nos valores "
                     u"digitados no Saldo Inicial e Saldo Final\r\nserão recalculados, e os dados "
                     u"anteriores serão perdidos.\r\n\r\nConfirma?"_s,
                     u"Cálculo Automático"_s,
                     KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes) {
        m_chkCalculoAutomatico->setChecked(false);
        return;
    }
    try {
        // The setting is written only with an assembled movement. Otherwise it is read again, and
        // the click has no lasting effect.
        if (m_carregouDTRegistro && m_movimentacaoPESL->Montado())
            m_movimentacaoPESL->GravarCalculoAutomatico(ligar);
        else
            m_movimentacaoPESL->LerCalculoAutomatico();
    } catch (const std::exception &e) {
        falha(e);
    }
    // The box takes its state from the movement and not from the click, so after a failed write it
    // shows the setting the movement really holds.
    m_chkCalculoAutomatico->setChecked(m_movimentacaoPESL->CalculoAutomatico());
    m_modelo->Atualizar();
}

void TfrmMovimentacaoPESLView::alCopiarDadosExecute()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    if (ui.MessageBox(
            u"Atenção! Ao realizar a copia dos dados da Mov. PESL todos os\r\nvalores lançados nos anos/meses "
            u"anteriores a 2017/01 serão substituidos pelos valores do quadro de Movimentação da PESL, referente "
            u"ao ano de 2016.\r\n\r\nDeseja copiar os dados ?"_s,
            u"Copiar Dados"_s,
            KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        m_movimentacaoPESL->CopiarDadosMovPESL();
    } catch (const std::exception &e) {
        falha(e);
        Recarregar();
        return;
    }
    // The columns are checked before the values are refreshed, because the copy may leave the
    // movement with other months than the grid shows.
    definirColunas();
    m_modelo->Atualizar();
    ui.MessageBox(u"Os saldos dos meses anteriores foram copiados com sucesso"_s,
                  u"Dados Copiados"_s,
                  KVMsg::OK | KVMsg::IconInformation);
}

void TfrmMovimentacaoPESLView::alValidarTrimestresExecute()
{
    TKVFrmProgress progresso;
    progresso.TitleText = u"Validando..."_s;
    progresso.CanCancel = false;
    progresso.ShowProgress = false;
    progresso.ShowAnimateImage = true;
    progresso.EnableModalMode();
    progresso.show();
    // The validation below holds the event loop, so the progress window needs this chance to paint
    // itself first.
    QApplication::processEvents();
    // Declared outside the try and filled from the alerts; it has to outlive the list window,
    // which works on it by reference until it closes.
    TZQTBValidaErro resultado;
    try {
        TKVAlertList alertas;
        const bool comTrimestres = m_movimentacaoPESL->ValidarTrimestresAnteriores(alertas);
        // The progress window is modal and would block input to the list or the message that
        // follows, so both the normal path and the catch release and hide it first.
        progresso.DisableModalMode();
        progresso.hide();
        // A false answer ends the action quietly, with neither a list nor a message.
        if (!comTrimestres)
            return;
        // Only atError becomes "Erro"; an alert of any other type is listed as "Aviso".
        for (const auto &alerta : alertas.GetAlertList())
            resultado.AdicionarErro(
                alerta->AlertType == TAlertType::atError ? u"Erro"_s : u"Aviso"_s, alerta->Moviment, alerta->Text);
        // Without findings no window opens. An exception from mostrarLista also lands in the catch
        // below, where the progress window is simply hidden once more.
        if (resultado.GetQtdErros() + resultado.GetQtdAvisos() > 0)
            mostrarLista(resultado);
    } catch (const std::exception &e) {
        progresso.DisableModalMode();
        progresso.hide();
        falha(e);
    }
}

void TfrmMovimentacaoPESLView::mostrarLista(TZQTBValidaErro &resultado)
{
    // Orders the rows by the erro field before they are handed over, so the entries of one type
    // stand together.
    resultado.Dataset().SetIndexFieldNames(u"erro"_s);
    // The window lives in a later library: reached by name, given the rows through the
    // list interface of the validation core.
    std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(DiopsViews::TValidaFinanceiroView);
    auto *lista = dynamic_cast<IListaValidacao *>(janela.get());
    // A window that cannot take the rows over would show an empty list.
    if (!lista)
        throw EKVError(u"A janela de validação financeira desta versão do programa não lista os achados da "
                       u"movimentação PESL."_s);
    lista->MostrarLista(resultado);
    // exec returns only when the window is closed, which keeps resultado valid for as long as the
    // list is on screen.
    janela->exec();
}
