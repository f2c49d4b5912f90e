#pragma once
// "Solvência": the solvency quadro of the current operator and quarter. The
// operator page always shows; the insurer page only up to 200904 for an insurer
// (modality SEGUR or SGSAU), and up to 200904 any other operator is told that the
// insurer part is not for it. Each page edits its equity values in place and its
// participations through the dialog, and prints its own report.
#include "financial/solvency/solvencia_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QTabWidget;

class TFrmSolvenciaView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmSolvenciaView(QWidget *parent = nullptr);
    ~TFrmSolvenciaView() override;

    // The insurer page belongs to this quarter and operator.
    bool ComSeguradora() const { return m_comSeguradora; }
    TSolvenciaQuadro &Quadro(TSolvenciaEmpresa empresa);
    // The page of the company (pagOperadora, pagSeguradora) with its grids and actions.
    QWidget *Pagina(TSolvenciaEmpresa empresa) const;

    static QString AvisoSeguradora();

protected:
    void LerQuadro() override;
    void AntesDeMostrar() override;
    // A participation by its key (TSolvenciaQuadro::ChaveParticipacao), on its page.
    bool SelecionarRegistro(const QString &chave) override;

private:
    struct TPagina;
    TPagina &pagina(TSolvenciaEmpresa empresa) const;
    void montarPagina(TPagina &pagina, const QString &participacoes);
    void atualizarAcoes(TPagina &pagina);
    QString participacaoAtual(const TPagina &pagina) const;
    void alNovoExecute(TPagina &pagina);
    void alEditarExecute(TPagina &pagina);
    void alExcluirExecute(TPagina &pagina);
    void alImprimirExecute(TPagina &pagina);

    bool m_trimestreComSeguradora = false;
    bool m_comSeguradora = false;
    std::unique_ptr<TPagina> m_operadora;
    std::unique_ptr<TPagina> m_seguradora;
    QTabWidget *m_pcSolvencia = nullptr;
    // The warning strip ("kvMessageAlert") of a quarter whose insurer page this operator does not fill.
    QWidget *m_pnlAviso = nullptr;
};
