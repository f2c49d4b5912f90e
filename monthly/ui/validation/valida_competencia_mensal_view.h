#pragma once
// The window "Validar Competência Mensal": runs the validation of the current monthly
// period and lists its stored findings (all, errors only or warnings only), the detail
// of the selected one below the grid, and the counts and time of the run from the
// period's stored row. Opening it deletes the period's stored validation, so it always
// opens empty.
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_resource_manager.h"
#include "monthly/ui/validation/valida_competencia_mensal_controller.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class TKVDataSetModel;
class TKVGridView;

class TValidaCompetenciaMensalView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TValidaCompetenciaMensalView(QWidget *parent = nullptr);
    ~TValidaCompetenciaMensalView() override;

    // Validates right after the window opens.
    bool Automatico() const { return FAutomatico; }
    void SetAutomatico(bool value) { FAutomatico = value; }
    // False hides the quadro column.
    bool MostraQuadro() const { return FMostraQuadro; }
    void SetMostraQuadro(bool value);
    bool IsReady() const { return FIsReady; }

    // The findings of the current period through the filter, the counts and the time
    // of the run.
    void Refresh();
    // The rows the grid shows: code and title.
    QStringList LinhasMostradas() const;

    QToolBar *barMain = nullptr;
    QAction *actValidar = nullptr;
    QAction *actLimpar = nullptr;
    QAction *actExportar = nullptr;
    QAction *actImprimir = nullptr;
    QAction *actFechar = nullptr;
    QRadioButton *rbTudo = nullptr;
    QRadioButton *rbSomenteErros = nullptr;
    QRadioButton *rbSomenteAvisos = nullptr;
    TKVGridView *cxGridValida = nullptr;
    QSplitter *splitter = nullptr;
    QPlainTextEdit *mmDetalhe = nullptr;
    QStatusBar *dxStatusBar = nullptr;
    QLabel *imgErros = nullptr;
    QLabel *pnErros = nullptr;
    QLabel *imgAvisos = nullptr;
    QLabel *pnAvisos = nullptr;
    QLabel *pnUltimaValidacao = nullptr;

public Q_SLOTS:
    void Validar();
    void Imprimir();
    void Limpar();
    void Exportar() {}

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *acao(const QString &nome, const QString &caption, const QString &figura, void (TValidaCompetenciaMensalView::*slot)());
    void configurarGrade();
    void mostrarDetalhe();
    void mostrarContadores();
    QString competencia() const;

    QString FTipo;
    bool FAutomatico = false;
    bool FIsReady = false;
    bool FMostraQuadro = true;
    TValidaCompetenciaMensalController FController;
    TKVDataSetModel *m_modelo = nullptr;
    TKVImageList ImageList;
};
