#pragma once
// What the monthly main window asks of others: each window it opens (shown modally,
// freed, its modal result returned; windows of other parts through the view router
// by class name), the help page, and the last period and period count of the store.
#include <QString>

class QWidget;

class TMainMensalController {
public:
    int EnviaAnsView();
    int ImportaXmlView();
    int OpcaoMensalView();
    int ValidaCompetenciaView();
    int DemonstrativoPeriodoRelatorioView();
    int FeedBackView(QWidget *parent);
    int SuporteRemotoView(QWidget *parent);
    // The help page of the setting AjudaURL in the browser; a message naming the
    // setting when it is empty.
    void AjudaView();

    QString GetUltimaCompetenciaID();
    void SetUltimaCompetenciaID(const QString &CompetenciaMensalID);
    int GetQuantidadeCompetenciasCadastradas();
    QString GetTemaAtual();

    // The installation setting of the monthly help page.
    static constexpr const char *AjudaURL = "Mensal/AjudaURL";
};
