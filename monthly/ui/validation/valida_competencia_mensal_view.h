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
    bool Automatico() const { return m_automatico; }
    void SetAutomatico(bool value) { m_automatico = value; }
    // False hides the quadro column.
    bool MostraQuadro() const { return m_mostraQuadro; }
    void SetMostraQuadro(bool value);
    bool IsReady() const { return m_isReady; }

    // The findings of the current period through the filter, the counts and the time
    // of the run.
    void Refresh();
    // The rows the grid shows: code and title.
    QStringList LinhasMostradas() const;

public Q_SLOTS:
    void Validar();
    void Imprimir();
    void Limpar();
    void Exportar() {}

protected:
    void FirstShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *acao(const QString &nome,
                  const QString &caption,
                  const QString &figura,
                  void (TValidaCompetenciaMensalView::*slot)());
    void configurarGrade();
    void mostrarDetalhe();
    void mostrarContadores();
    QString competencia() const;

    QString m_tipo;
    bool m_automatico = false;
    bool m_isReady = false;
    bool m_mostraQuadro = true;
    TValidaCompetenciaMensalController m_controller;
    TKVDataSetModel *m_modelo = nullptr;
    TKVImageList m_imageList;
    QToolBar *m_barMain = nullptr;
    QAction *m_actValidar = nullptr;
    QAction *m_actLimpar = nullptr;
    QAction *m_actExportar = nullptr;
    QAction *m_actImprimir = nullptr;
    QAction *m_actFechar = nullptr;
    QRadioButton *m_rbTudo = nullptr;
    QRadioButton *m_rbSomenteErros = nullptr;
    QRadioButton *m_rbSomenteAvisos = nullptr;
    TKVGridView *m_cxGridValida = nullptr;
    QSplitter *m_splitter = nullptr;
    QPlainTextEdit *m_mmDetalhe = nullptr;
    QStatusBar *m_dxStatusBar = nullptr;
    QLabel *m_imgErros = nullptr;
    QLabel *m_pnErros = nullptr;
    QLabel *m_imgAvisos = nullptr;
    QLabel *m_pnAvisos = nullptr;
    QLabel *m_pnUltimaValidacao = nullptr;
};
