#pragma once
// "Solvência": the solvency quadro of the current operator and quarter. The
// operator page always shows; the insurer page only up to 200904 for an insurer
// (modality SEGUR or SGSAU), and up to 200904 any other operator is told that the
// insurer part is not for it. Each page edits its equity values in place and its
// participations through the dialog, and prints its own report.
#include "financial/solvency/solvencia_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class TKVGridView;
class TSolvenciaParticipacaoGradeModel;
class TSolvenciaPatrimonioGradeModel;

// The widgets and actions of one page.
struct TSolvenciaPagina {
    std::unique_ptr<TSolvenciaQuadro> Quadro;
    QWidget *Pagina = nullptr;
    TKVGridView *GridPatrimonio = nullptr;
    TKVGridView *GridParticipacao = nullptr;
    TSolvenciaPatrimonioGradeModel *ModeloPatrimonio = nullptr;
    TSolvenciaParticipacaoGradeModel *ModeloParticipacao = nullptr;
    QAction *alNovo = nullptr;
    QAction *alEditar = nullptr;
    QAction *alExcluir = nullptr;
    QAction *alImprimir = nullptr;
};

class TFrmSolvenciaView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmSolvenciaView(QWidget *parent = nullptr);
    ~TFrmSolvenciaView() override;

    // The insurer page belongs to this quarter and operator.
    bool ComSeguradora() const { return m_comSeguradora; }
    TSolvenciaPagina &Operadora() { return m_operadora; }
    TSolvenciaPagina &Seguradora() { return m_seguradora; }

    void alNovoExecute(TSolvenciaPagina &pagina);
    void alEditarExecute(TSolvenciaPagina &pagina);
    void alExcluirExecute(TSolvenciaPagina &pagina);
    void alImprimirExecute(TSolvenciaPagina &pagina);

    static QString AvisoSeguradora();

    QTabWidget *pcSolvencia = nullptr;
    QWidget *pnlAviso = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;
    void AntesDeMostrar() override;

private:
    void montarPagina(TSolvenciaPagina &pagina, const QString &participacoes);
    void atualizarAcoes(TSolvenciaPagina &pagina);
    QString participacaoAtual(const TSolvenciaPagina &pagina) const;

    bool m_trimestreComSeguradora = false;
    bool m_comSeguradora = false;
    TSolvenciaPagina m_operadora;
    TSolvenciaPagina m_seguradora;
};
