#pragma once
// The rows of the trial-balance view: the accounts of the group shown, their digit
// count and four amounts, the value cells that take input painted in the input colour,
// negative amounts in red; a typed value is posted at once through
// BalanceteTrimestral::Lancar and the rows are read again (the roll-up changed the
// synthetic accounts). In auditor mode the rows are the auditor read-out, read only.
// A text that is no amount is refused before anything is posted; refusals and errors of
// a post are shown once the grid has closed its editor.
#include "framework/ui/kv_cell_text_check.h"
#include "periods/quarterly/balancete_trimestral.h"

#include <QAbstractTableModel>
#include <functional>

class TBalanceteGradeModel : public QAbstractTableModel, public IKVCellTextCheck {
    Q_OBJECT
public:
    enum Coluna {
        cImageEdit,
        cQuantDigitos,
        cConta,
        cDescricao,
        cSaldoAnterior,
        cDebito,
        cCredito,
        cSaldoFinal,
        cModalidade,
        cCobertura,
        cSegmentacao,
        cColunas
    };

    explicit TBalanceteGradeModel(QObject *parent = nullptr);

    void Carregar(TGrupoBalancete grupo);
    void CarregarAuditor();
    bool ModoAuditor() const { return m_auditor; }
    // The row of the account; -1 when it is not shown.
    int LinhaDaConta(const QString &conta) const;
    const TLinhaBalancete &Linha(int row) const { return m_linhas.at(row); }
    int Linhas() const { return int(m_linhas.size()); }

    // Shows a refusal or an error of a post (the view's message boxes).
    std::function<void(const QString &)> MostrarRecusa;
    std::function<void(const QString &)> MostrarErro;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString RecusaDoTexto(const QModelIndex &index, const QString &texto) const override;

    static QString NomeCampo(int coluna);

private:
    TKVCurrency valor(int row, int coluna) const;
    QList<TLinhaBalancete> m_linhas;
    QList<TLinhaAuditor> m_auditorias;
    TGrupoBalancete m_grupo = TGrupoBalancete::Ativo;
    bool m_auditor = false;
};
