#pragma once
// What the lookups of the reference tables show: for each, the caption, the statement
// with its bound parameters, the key column returned, the column searched first, the
// columns shown and the reference list behind it. The window that shows them is the
// entities' window library's (TFOLTRAPesquisa::Pesquisar). Every value in the
// statements is a bound parameter.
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
    // The column of names whose Portuguese alphabetic order orders the rows; empty
    // for a list kept in the statement's order (by code).
    QString OrdemNome;
    bool ApplyBestFit = false;
    // "field;label;mask;width" (mask and width optional).
    QStringList Columns;
    // The reference list the lookup shows (such as "TB_CARGO"), loaded from the
    // reference folder when the table is empty; empty for other tables.
    QString ReferenceTable;
};

namespace TFOLTRAPesquisa {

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

} // namespace TFOLTRAPesquisa
