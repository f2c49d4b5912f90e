#pragma once
// The window that lists the findings of a validation run, shared by the financial and
// the registration validation: a header, the filter " Visualizar " (all, errors only,
// warnings only), the grid of the rows with the whole message of the current row below
// it, the counters of errors and warnings, and the buttons Validar, Cancelar and
// Imprimir, with "Continuar >>" beside Cancelar in automatic mode.
//
// A descendant supplies the run (Validar). Each run starts from nothing: the rows of
// the previous one are freed and the counters and the completed flag go back to 0;
// they are set again only by a run that completes. In automatic mode (FAutomatico, set
// by the creator before showing) the window validates as soon as it is shown, and the
// caller reads Erro, Aviso, Concluida and Continuar after it closed
// (shell/core/diops_validacao_view.h): the caller goes on only when the user pressed
// "Continuar >>"; closing the window any other way (Cancelar, Esc, the close box)
// stops it.
// A caller with a result table of its own lists it through IListaValidacao; a caller
// that ran the validation itself (the send of a filing) shows its findings, in
// automatic mode and modally, through IAchadosValidacao.
#include "framework/report/kv_report_model.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_resource_manager.h"
#include "validation/result/lista_validacao.h"

#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TKVDataSetModel;
class TKVGridView;

class TValidaDadosView : public TKVfrmForm, public IListaValidacao, public IAchadosValidacao {
    Q_OBJECT
    Q_PROPERTY(bool FAutomatico MEMBER FAutomatico)
    Q_PROPERTY(int Erro MEMBER Erro)
    Q_PROPERTY(int Aviso MEMBER Aviso)
    Q_PROPERTY(bool Concluida READ Concluida)
    Q_PROPERTY(bool Continuar READ Continuar)
public:
    ~TValidaDadosView() override;

    QString idOperadora;
    QString idTrimestre;
    int Erro = 0;
    int Aviso = 0;
    bool FAutomatico = false;
    // The last run reached the end of the checks.
    bool Concluida() const { return m_concluida; }
    // The window was closed with "Continuar >>" (automatic mode only).
    bool Continuar() const { return m_continuar; }

    // The counters into the status bar; in automatic mode also ends the mode and
    // lets the user close the window: "&Cancelar" always, and "Continuar >>" beside it
    // only after a completed run without errors.
    void MostrarContadores();
    // IListaValidacao
    void MostrarLista(TZQTBValidaErro &Resultado) override;
    // IAchadosValidacao
    bool MostrarAchados(std::optional<TAchadosValidacao> achados) override;

    // The run behind the Validar button and the automatic mode.
    void ExecutarValidacao();
    void btnValidarClick();
    void btnPrintClick();
    // The printout of the rows the grid shows (the filter applies).
    TKVReportDocument Relatorio() const;
    // The rows the grid shows, each its kind ("erro", "aviso"), section and message.
    struct TLinhaMostrada {
        QString Tipo, Quadro, Erro;
        QString Chave; // the key of the finding's row in its section; empty when none
    };
    QList<TLinhaMostrada> LinhasMostradas() const;
    // A double click on a shown row: the main window brings the row's section
    // (TSecaoDoAchado) to the front on the finding's row when it carries a key. The
    // findings stay listed beside the main window (Mantida) until the operator, the
    // quarter or the database changes, the main window closes or the user closes
    // them; in automatic mode this window itself stays, waiting for its buttons.
    // Nothing for a list of findings (MostrarLista).
    void AbrirQuadroDaLinha(int linha);
    // The window that keeps listing this kind of window's findings beside the main
    // window after a double click opened a section; null when there is none.
    TValidaDadosView *Mantida() const;
    // This window is such a list: no Validar, no modal run, "&Fechar" closes it.
    bool EMantida() const { return m_mantida; }

    // Shows the printout; the program's preview unless replaced (tests).
    std::function<void(const TKVReportDocument &)> ShowReport;

    static QString TituloRelatorio();

Q_SIGNALS:
    // A run ended, completed or not; the counters and the flag are set.
    void ValidacaoTerminada();

protected:
    explicit TValidaDadosView(const QString &caption, QWidget *parent = nullptr);

    // One run: the findings when it completed, nothing when it stopped or failed (the
    // descendant has shown why).
    virtual std::optional<TAchadosValidacao> Validar() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConfigurarGrade();
    void CarregarImagens();
    void AplicarFiltro();
    void liberarLinhas();
    void mostrarLinhas(TAchadosValidacao achados);
    // A run from nothing: the kept list of an earlier run closed, no rows, counters 0.
    void comecarExecucao();
    // The end of a run: its findings (nothing: it did not complete), counters and row.
    void terminarExecucao(std::optional<TAchadosValidacao> achados);
    void mostrarMensagemAtual();
    // Hands the rows, counters, filter and current row to a new kept list, shown
    // beside the main window; this window then closes.
    void manterLista(int linhaAtual);
    // The kept list ends when the working context it was made in is gone.
    void verificarContexto();
    QString contexto() const;

    TKVDataSetModel *m_modelo = nullptr;
    std::unique_ptr<TKVMemTable> m_linhas;
    TKVImageList ImgList;
    bool m_concluida = false;
    bool m_continuar = false;
    bool m_lista = false;
    bool m_mostrada = false;
    // Shown in automatic mode (FAutomatico itself ends with the run).
    bool m_automatico = false;
    // The findings came from the caller's run: showing the window starts none.
    bool m_achadosDoChamador = false;
    bool m_mantida = false;
    // Of a kept list: the class of the window that made it, and the database, operator
    // and quarter of its findings.
    QString m_tipoMantido;
    QString m_contexto;
    QWidget *m_pnHeader = nullptr;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblDescricao = nullptr;
    QLabel *m_imgValidaDados = nullptr;
    QGroupBox *m_gbVisualizar = nullptr;
    QRadioButton *m_rdgTudo = nullptr;
    QRadioButton *m_rdgErro = nullptr;
    QRadioButton *m_rdgAviso = nullptr;
    TKVGridView *m_cxGridValida = nullptr;
    QPlainTextEdit *m_mmErro = nullptr;
    QStatusBar *m_dxStatusBar = nullptr;
    // The four panels: "Erros:", the error count, "Avisos:", the warning count.
    QLabel *m_imgErros = nullptr;
    QLabel *m_pnErros = nullptr;
    QLabel *m_pnQtdErros = nullptr;
    QLabel *m_imgAvisos = nullptr;
    QLabel *m_pnAvisos = nullptr;
    QLabel *m_pnQtdAvisos = nullptr;
    QPushButton *m_btnValidar = nullptr;
    QPushButton *m_btnFechar = nullptr;
    // Automatic mode: the one way on to the caller's next step.
    QPushButton *m_btnContinuar = nullptr;
    QPushButton *m_btnPrint = nullptr;
};
