#pragma once
// The list of an intercâmbio window: the rows of a query with declared columns, a
// footer with the sum of the balance column, the current row as field values, and
// the finder's and the reload's moves to a row.
#include "framework/system/kv_system_currency.h"
#include "framework/ui/kv_grid_view.h"

#include <QVariantMap>
#include <QWidget>
#include <vector>

class QLabel;
class QTableView;
class TKVDataSet;
class TKVDataSetModel;

class TIntercambioGrade : public QWidget {
    Q_OBJECT
public:
    explicit TIntercambioGrade(QWidget *parent = nullptr);

    // Columns and the field summed in the footer (empty: no footer).
    void SetColunas(std::vector<TKVGridColumn> colunas, const QString &campoSoma = QString());
    // Reads the rows, in the Portuguese alphabetic order of their field "nome" (the
    // operator's name); the current row stays on the row whose key fields keep their
    // values, else the first.
    void Carregar(TKVDataSet &dados, const QStringList &chave);
    int RowCount() const;
    QVariantMap LinhaAtual() const;
    QVariantMap Linha(int row) const;
    int LinhaAtualIndice() const;
    void SetLinhaAtual(int row);
    void FocarLinhas();
    TKVDataSetModel *Dados() const { return m_dados; }
    TKVCurrency Total() const { return m_total; }

Q_SIGNALS:
    void LinhaMudou();
    void LinhaDuploClique();

private:
    TKVDataSetModel *m_dados = nullptr;
    TKVGridColumnsModel *m_colunas = nullptr;
    QString m_campoSoma;
    TKVCurrency m_total;
    QTableView *m_cxGrid = nullptr;
    QLabel *m_lblTotal = nullptr;
};
