/*
 * Adapts the general export dialog to the monthly trial balance by changing its texts and defaults
 * and filling its two callbacks, one for the proposed file name and one for the export.
 */
#include "monthly/ui/balance/balancete_mensal_exporta_view.h"

#include "monthly/balance/balancete_mensal_exporta.h"
#include "monthly/period/competencia_mensal_dao.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

TBalanceteMensalExportaView::TBalanceteMensalExportaView(QWidget *parent) : TFrmExportarBalancete(parent)
{
    setObjectName(u"TBalanceteMensalExportaView"_s);
    setWindowTitle(u"Exportar Balancete Mensal"_s);
    // The header of the dialog names the monthly trial balance.
    m_hTMLabel->setText(u"Esta opção permite exportar o Balancete Mensal para um arquivo no formato escolhido."_s);
    m_chkAbrir->setChecked(true);
    // The dialog stays open after an export, which is why the cancel button is relabelled as a
    // close button.
    FecharAposExportar = false;
    m_btnCancel->setText(u"&Fechar"_s);
    // Both callbacks look up the current period when they run, not when the dialog is built, and
    // capture nothing that could go out of scope.
    NomeProposto = [] { return TBalanceteMensalExporta(TCompetenciaMensalDAO::CompetenciaAtual()).NomeProposto(); };
    Exportar = [](TTipoExportacao tipo, const QString &arquivo) {
        TBalanceteMensalExporta(TCompetenciaMensalDAO::CompetenciaAtual()).Exportar(tipo, arquivo);
    };
}
