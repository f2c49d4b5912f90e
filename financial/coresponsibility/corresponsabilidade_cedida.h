#pragma once
// The service behind the ceded co-responsibility quadro (table CorrespCedida, one value
// per operator, month YYYYMM and movement identifier): the month list of the current
// quarter, the rows of months that have none, the description of the view's banded
// grid, the grid lines of the quarter's layout, loading, zeroing, the sign rule of
// payments, saving, and the three warnings about validation settings that the
// regulator rejects. The current operator is the application variable id_operadora;
// the month list ends with the last month of the current quarter (id_trimestre).
#include "framework/files/kv_patterns.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "periods/pesl/movimentacao_pesl.h"

#include <QString>
#include <QStringList>

class TKVDataSet;
class TKVMemTable;

// The grid description has the same shape as the PESL movement's.
using TCorresponsabilidadeCedidaGrid = TMovimentacaoPESLGrid;

class TCorresponsabilidadeCedida : public TSubject {
public:
    // Blank: quarter 201601.
    explicit TCorresponsabilidadeCedida(const QString &TrimestreID);

    const QString &TrimestreID() const { return m_trimestreID; }
    // Always "CorrespCedida".
    const QString &NomeTabela() const { return FNomeTabela; }
    // The months of the quadro, newest first (filled by VerificarSeExisteAnoMes).
    const QStringList &Meses() const { return FslMeses; }
    const TCorresponsabilidadeCedidaGrid &Grid() const { return m_grid; }

    // The view's in-memory table, kept by the view.
    TKVMemTable *DataSet() const { return m_dataSet; }
    void SetDataSet(TKVMemTable *DataSet) { m_dataSet = DataSet; }
    // Adds to a closed table the fields of the grid lines: Codigo (integer), Descricao
    // (text of 180), Identificador (50), AnoMes (6) and valor1 to valorN (numbers),
    // valorK holding month K of the list.
    void CriarCampos(TKVMemTable &DataSet) const;

    // Refreshes the month list and creates, for every month of it without any row, one
    // empty row per identifier of codes 0 and 29 to 79 of the quarter's own year. No
    // stored row is changed. One transaction, which joins the caller's.
    void VerificarSeExisteAnoMes();
    // Describes the grid again: a hidden band with the identifier, a band with code and
    // description (650 wide), a band with one column per month (100 wide, header
    // centred); band headers hidden.
    void MontarGrid();
    // Index of the grid column bound to that field (case ignored), -1 when none; raises
    // "A grid não possui colunas" while the grid has no column.
    int GetIndexColumn(const QString &ColumnName) const;
    // Appends to the table the lines of the layout year (2020 and 2021 read 2019's): a
    // group-total line before each group, the catalogue lines, separator lines.
    void CarregarTemplateDoAno();
    // Empties the table, CarregarTemplateDoAno, then the stored values of each month;
    // ends on the first line. Stored identifiers without a line are ignored.
    void CarregarDados();
    // Every month value of every line to 0.
    void ZerarValores();
    static QString GetComplementoDescricao(int Codigo, const QString &Descricao);
    // A payment (codes 29 to 32) above zero in FieldName of the current record becomes negative.
    static void ConfigurarSinal(TKVDataSet &DataSet, const QString &FieldName);
    // Writes each line's month values into the stored rows of the listed months; lines
    // without a stored row (group totals, separators) are skipped and no row is
    // inserted. Nothing when the table is not open. One transaction. Always 0.
    int SalvarDados();

    // The layout year of the grid lines of a quarter.
    static QString AnoLayout(const QString &TrimestreID);
    // The text of the group-total line before code Codigo.
    static QString DescricaoGrupo(int Codigo, const QString &TrimestreID);

    // True when the setting is on; else false with the warning in MsgErro.
    static bool ValidarOutrasFormasPagamento(bool OutrasFormasPagamento, QString &MsgErro);
    static bool ValidarOutrasRecCop(bool OutrasRecCop, QString &MsgErro);
    // True when the setting is off; else false with the warning.
    static bool ValidarRessarcimentoSUS(bool RessarcimentoSUS, QString &MsgErro);

private:
    TKVMemTable &dataSet() const;

    QString m_trimestreID;
    QString FNomeTabela;
    QStringList FslMeses;
    TKVMemTable *m_dataSet = nullptr;
    TCorresponsabilidadeCedidaGrid m_grid;
};

namespace CorrespCedida {

// The validation settings of the current operator as this quadro's checks read them;
// the same reading as the PESL movement's model, kept as a type of its own.
class TMovPESLParametrizacaoModel : public ::TMovPESLParametrizacaoModel {};

} // namespace CorrespCedida
