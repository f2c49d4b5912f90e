#pragma once
// The lookups of the reference tables: each opens the search window over its
// rows and returns the key of the chosen row, or an empty text when the user
// cancels. Every value in the statements is a bound parameter.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// What one lookup shows and returns.
struct TFOLTRAPesquisaDef {
    QString Caption;
    QString SQL;
    QMap<QString, QVariant> Params;
    QString KeyField;
    QString DefaultSearchField;
    bool ApplyBestFit = false;
    // "field;label;mask;width" (mask and width optional).
    QStringList Columns;
    // The reference list the lookup shows (such as "TB_CARGO"), loaded from the
    // reference folder when the table is empty; empty for other tables.
    QString ReferenceTable;
};

namespace TFOLTRAPesquisa {

// The shared routine: runs the statement, shows the window, returns the key
// column of the chosen row. Query errors reach the caller unchanged.
QString Pesquisar(const TFOLTRAPesquisaDef &def);

// The definitions behind the lookups (current operator and quarter from the
// application variables).
TFOLTRAPesquisaDef DefModalidade();
TFOLTRAPesquisaDef DefMunicipio();
TFOLTRAPesquisaDef DefNaturezaJuridica();
TFOLTRAPesquisaDef DefOperadora();
TFOLTRAPesquisaDef DefCompetenciaMensal();
TFOLTRAPesquisaDef DefOperadoraANS();
TFOLTRAPesquisaDef DefOperadoraANS2();
TFOLTRAPesquisaDef DefPais();
TFOLTRAPesquisaDef DefContaBalancete();
TFOLTRAPesquisaDef DefContaTributo();
TFOLTRAPesquisaDef DefContaTributoRN390();
TFOLTRAPesquisaDef DefCargo();
TFOLTRAPesquisaDef DefTipoBemImobiliario();
TFOLTRAPesquisaDef DefTipoBemInvestimento();
// Without a modality every segmentation; with one only those the
// classification rules allow for it (none when it allows none).
TFOLTRAPesquisaDef DefSegmentacao(const QString &idModalidade);
TFOLTRAPesquisaDef DefSolvenciaParticipacao();

QString Modalidade();
QString Municipio();
QString NaturezaJuridica();
QString Operadora();
QString CompetenciaMensal();
QString OperadoraANS();
QString OperadoraANS2();
QString Pais();
QString ContaBalancete();
QString ContaTributo();
QString ContaTributoRN390();
QString Cargo();
QString TipoBemImobiliario();
QString TipoBemInvestimento();
QString Segmentacao(const QString &idModalidade);
QString SolvenciaParticipacao();

} // namespace TFOLTRAPesquisa
