#pragma once
// Considerations to pass on: the five movement lines of an operator's quarter with the
// values of its three months, in an in-memory table the caller owns, and their total.
#include <QString>
#include <QStringList>

class TKVMemTable;

class TCPRepassar {
public:
    // The current operator and quarter.
    TCPRepassar();
    TCPRepassar(const QString &operadora, const QString &trimestre);

    // The table the service fills; set by the caller, who owns it.
    TKVMemTable *Dataset = nullptr;

    // Clears the table and gives it the fields Descricao, Identificador, VALORMES1,
    // VALORMES2 and VALORMES3 (amounts held as decimal text).
    static void CriarCampos(TKVMemTable &tabela);
    // The quarter's months of VALORMES1, 2 and 3: the last month first.
    QStringList Meses() const;

    // Appends the five lines (codes 1, 2, 3, 4 and 7 of the 2016 layout).
    void CarregarDescricao();
    // The lines, the stored values of the three months and the "TOTAL" row; leaves the
    // table on its first row.
    void CarregarTabela();
    // Recomputes the "TOTAL" row; the current row stays current.
    void TotalizarGrid();
    // Stores each line's three values into the operator's rows of those months; a line
    // or month without a stored row is not stored. One transaction that joins the
    // caller's; a refused write raises EKVError naming the operator, line and month,
    // and nothing is stored.
    void Salvar();

    static bool LinhaTotal(const QString &descricao);

private:
    QString m_operadora;
    QString m_trimestre;
};
