#pragma once
// The service behind the PESL movement view: one value column per month of the
// movement, the movement lines with their descriptions from the movement-code
// catalogue, the values of MovPESLLancamento (quarters before 201701) or
// MovEventoIndenizavel loaded and saved, the rows of months that have none, the sign
// rule of payments, the automatic formulas, and three warnings about validation
// settings that the regulator rejects. It describes the view's banded grid and leaves
// drawing it to the view. The current operator is the application variable id_operadora.
#include "framework/files/kv_patterns.h"

#include <QList>
#include <QString>
#include <QStringList>

class TKVDataSet;
class TKVMemTable;

// What the view's banded grid shows, band by band; the view applies it to its grid.
struct TMovimentacaoPESLGrid {
    struct Band {
        QString Caption;
        bool Visible = true;
    };
    struct Column {
        QString Caption;
        QString FieldName;
        int BandIndex = 0;
        // 0: the grid's own width.
        int Width = 0;
        Qt::Alignment HeaderAlignment = Qt::AlignLeft;
    };
    QList<Band> Bands;
    QList<Column> Columns;
    bool BandHeadersVisible = true;

    // The grid of a movement by month: a hidden band with the identifier, a band with code
    // and description (larguraDescricao wide), a band with one column per month of meses
    // (captioned with its year and month name, bound to campoDoMes followed by the month's
    // position from 1, 100 wide, header centred); band headers hidden.
    static TMovimentacaoPESLGrid PorMes(const QStringList &meses, int larguraDescricao, const QString &campoDoMes);
    // Index of the column bound to that field (case ignored), -1 when none; raises
    // "A grid não possui colunas" while the grid has no column.
    int IndiceDaColuna(const QString &campo) const;
};

class TMovimentacaoPESL : public TSubject {
public:
    // The installation setting with the regulator's support e-mail address of the warnings.
    static constexpr const char *SuporteANSSetting = "Regulator/SupportMailbox";

    // Blank: quarter 201601.
    explicit TMovimentacaoPESL(const QString &TrimestreID);

    const QString &TrimestreID() const { return m_trimestreID; }
    // "MovPESLLancamento" before 201701, else "MovEventoIndenizavel".
    const QString &NomeTabela() const { return FNomeTabela; }
    // The months of the movement, newest first (filled by VerificarSeExisteAnoMes).
    const QStringList &Meses() const { return FslMeses; }
    const TMovimentacaoPESLGrid &Grid() const { return m_grid; }

    // The view's in-memory table, kept by the view.
    TKVMemTable *DataSet() const { return m_dataSet; }
    void SetDataSet(TKVMemTable *DataSet) { m_dataSet = DataSet; }
    // Adds to a closed table the fields the grid lines use: Codigo (integer), Descricao
    // (text of 180), Identificador (50), AnoMes (6) and valor1 to valorN (amounts), valorK
    // holding month K of the list.
    void CriarCampos(TKVMemTable &DataSet) const;
    // The same fields for a list of meses months.
    static void CriarCamposDosMeses(TKVMemTable &DataSet, qsizetype meses);

    // Refreshes the month list and creates, for every month of it without any row, one
    // row per movement code of the quarter's year. One transaction.
    void VerificarSeExisteAnoMes();
    // Describes the grid again: a hidden band with the identifier, a band with code and
    // description (600 wide), a band with one column per month (100 wide, header centred);
    // band headers hidden.
    void MontarGrid();
    // Index of the grid column bound to that field (case ignored), -1 when none; raises
    // "A grid não possui colunas" while the grid has no column.
    int GetIndexColumn(const QString &ColumnName) const;
    // Replaces the table's records by the grid lines: one per catalogue code of the year
    // (years after 2019 read 2019's), a group-total line before each group and separator
    // lines, without values.
    void CarregarDescricao();
    // CarregarDescricao, then the stored values of each month; ends on the first line.
    void CarregarDados();
    // Every value of every line to 0.
    void ZerarValores();
    static QString GetComplementoDescricao(int Codigo, const QString &Descricao);
    // A payment (codes 29 to 32) above zero in FieldName of the current record becomes negative.
    static void ConfigurarSinal(TKVDataSet &DataSet, const QString &FieldName);
    // The final balance SL_PSL of the month column FieldName from its opening balance,
    // the first three group totals and SF_PSL_POS-PAGAMENTO; then the opening balance of
    // every month but the oldest from the month before it. The record position is kept.
    void AplicarFormula(const QString &FieldName, TKVMemTable &DataSet);
    // Writes every line of every month back (group totals and separators too), creating
    // the rows that are missing; nothing when the table is not open. One transaction.
    bool SalvarDados();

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
    TMovimentacaoPESLGrid m_grid;
};
